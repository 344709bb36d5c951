#pragma once
// One text page of the main window, as the logic sees it. A page holds bytes
// whose line breaks are CR LF; positions are byte offsets in which a line
// break counts two. The line list leaves out an empty last line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_marks.hpp"

namespace bramble {

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Told by a page when its text or its selection changed, whoever changed it.
class TextPageListener {
 public:
  virtual ~TextPageListener() = default;
  virtual void PageTextChanged() = 0;
  virtual void PageSelectionChanged() = 0;
};

class TextPage {
 public:
  virtual ~TextPage() = default;

  void SetListener(TextPageListener* listener) { listener_ = listener; }

  // Whole content. Text() copies; TextView() does not, and stays valid only
  // until the page next changes. Neither belongs on a per-keystroke path.
  virtual std::string Text() const = 0;
  virtual std::string_view TextView() const = 0;
  // The bytes [from, to), clamped to the text, without a copy; valid only
  // until the page next changes. Cheap for a short range anywhere in the
  // text, so it suits per-keystroke work on the caret's line.
  virtual std::string_view RangeView(int64_t from, int64_t to) const = 0;
  // Replaces the whole content (a load), leaves the caret at the start and
  // clears the undo history so that Undo never empties a loaded page.
  // Raises one text change.
  virtual void Load(std::string_view page_bytes) = 0;
  // The same load with the page bytes arriving in pieces: next gives each
  // piece in order (valid until it is called again) and nullopt after the
  // last, so a large file is never held whole beside the page. size_hint is
  // about how many bytes will come, so the page can make room once. A page
  // that cannot take pieces joins them first.
  using PieceSource = std::function<std::optional<std::string_view>()>;
  virtual void LoadPieces(const PieceSource& next, size_t size_hint) {
    std::string joined;
    joined.reserve(size_hint);
    while (const auto piece = next()) joined.append(*piece);
    Load(joined);
  }
  virtual int64_t Length() const = 0;

  virtual int64_t SelStart() const = 0;
  virtual int64_t SelLength() const = 0;
  // Selects length bytes from start (clamped to the text); raises a
  // selection change when the selection moved.
  virtual void SetSelection(int64_t start, int64_t length) = 0;
  virtual std::string SelText() const = 0;
  // Replaces the selection by text; the caret ends behind it.
  virtual void ReplaceSelection(std::string_view text) = 0;

  // Rewrites the bytes [from, to) step by step, as one edit that one Undo
  // takes back, so that a large rewrite never holds its new text whole.
  // The steps run from the end of the range towards its start. Each calls
  // rewrite(old, out) with the old bytes not yet rewritten (the last
  // kRewriteWindow of them at most; a view valid for that call only) and an
  // empty out. It returns the length of a trailing part of the old bytes:
  // at least 1, and no more than the old bytes left (which may be more
  // than old holds). Either it appended the new text for that part to out,
  // which then takes the part's place, or it says keep, and the part stays
  // as it is, which costs nothing however long it is. Afterwards nothing is
  // selected and the caret stands behind the new text; after the Undo it
  // stands behind the old bytes of the first step that kept nothing,
  // nothing selected. When from == to, or every step keeps, nothing
  // happens.
  struct RewriteStep {
    size_t length = 0;
    bool keep = false;
  };
  using Rewriter = std::function<RewriteStep(std::string_view old, std::string& out)>;
  static constexpr size_t kRewriteWindow = 256 * 1024;
  void RewriteRange(int64_t from, int64_t to, const Rewriter& rewrite);

  // Lines: count without an empty last line; index is 0-based.
  virtual int LineCount() const = 0;
  virtual int64_t LineStart(int line) const = 0;   // beyond the end: Length()
  virtual int64_t LineLength(int line) const = 0;  // without its line break
  virtual int LineFromPosition(int64_t position) const = 0;
  // Characters (not bytes) in [from, to), as a person counts columns.
  virtual int64_t CharacterCount(int64_t from, int64_t to) const = 0;

  virtual bool CanUndo() const = 0;
  virtual void Undo() = 0;
  virtual void CutToClipboard() = 0;
  virtual void CopyToClipboard() = 0;
  virtual void PasteFromClipboard() = 0;  // only when the clipboard holds text
  virtual void ClearSelection() = 0;      // removes the selected text

  virtual void ScrollCaretIntoView() = 0;
  virtual void SetFocus() = 0;
  virtual void Repaint() = 0;
  virtual void SetWordWrap(bool wrap) = 0;
  // nullopt-free colours: the logic resolves "button face" before calling.
  virtual void SetColors(Rgb foreground, Rgb background) = 0;
  // On: the page colours the syntax of its language (the page table's
  // syntax column) in styles derived from its two colours. Off, or on a
  // page of no language, all its text shows in the foreground.
  virtual void SetSyntaxColors(bool on) = 0;
  // The words a page of Java shows as keywords, one a line as the keyword
  // list holds them; a page of another language keeps none.
  virtual void SetKeywords(const std::vector<std::string>& words) = 0;
  // The marks beside whole lines (line_marks.hpp): marks replace the
  // layer's earlier ones and leave the other layers' as they are. The page
  // keeps them across a load, so a new text shows those on lines it has.
  virtual void SetLineMarks(MarkLayer layer, LineMarks marks) = 0;
  // The layer's marks the page shows now, by line: those on lines of the
  // text; none on a page without a margin for them.
  virtual LineMarks LineMarksShown(MarkLayer layer) const = 0;

 protected:
  // A page's part of RewriteRange. steps(replace) calls replace(at, length,
  // text) for each rewritten step, each one before the one before it, and
  // returns where the caret goes, or nullopt when it replaced nothing. The
  // page makes it one edit that one Undo takes back, the caret then behind
  // the first replaced part's old bytes; with nothing replaced, no edit at
  // all. During steps, the bytes before the last replaced part are still
  // the old ones, at their old positions.
  using StepReplacer = std::function<void(int64_t at, int64_t length, std::string_view text)>;
  using RewriteSteps = std::function<std::optional<int64_t>(const StepReplacer& replace)>;
  virtual void RunAsOneEdit(const RewriteSteps& steps) = 0;

  void NotifyTextChanged() {
    if (listener_) listener_->PageTextChanged();
  }
  void NotifySelectionChanged() {
    if (listener_) listener_->PageSelectionChanged();
  }

 private:
  TextPageListener* listener_ = nullptr;
};

}  // namespace bramble
