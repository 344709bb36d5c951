/*
 * Implements TextPage over one string of bytes, in which positions, lengths and the selection are
 * byte offsets. An edit saves a whole copy of the text, and Undo takes these back newest first.
 * Settings such as colours, word wrap and keywords are merely recorded, and focus and repaint
 * calls counted, so that a test can read them back; none of them affects the text.
 */
#pragma once
// A text page held in memory: the page of tests and headless runs. It keeps
// a line-start index, rebuilt lazily after an edit.
#include <array>
#include <string>
#include <vector>

#include "common/text_page.hpp"

namespace bramble {

class MemoryPage : public TextPage {
 public:
  std::string Text() const override { return text_; }
  // A view into text_: an edit, undo or load can leave it dangling, unlike the copy Text gives.
  std::string_view TextView() const override { return text_; }
  std::string_view RangeView(int64_t from, int64_t to) const override;
  void Load(std::string_view page_bytes) override;
  int64_t Length() const override { return static_cast<int64_t>(text_.size()); }

  int64_t SelStart() const override { return sel_start_; }
  int64_t SelLength() const override { return sel_length_; }
  void SetSelection(int64_t start, int64_t length) override;
  std::string SelText() const override;
  void ReplaceSelection(std::string_view text) override;

  int LineCount() const override;
  int64_t LineStart(int line) const override;
  int64_t LineLength(int line) const override;
  int LineFromPosition(int64_t position) const override;
  int64_t CharacterCount(int64_t from, int64_t to) const override;

  bool CanUndo() const override { return !undo_.empty(); }
  void Undo() override;
  void CutToClipboard() override;
  void CopyToClipboard() override;
  void PasteFromClipboard() override;
  void ClearSelection() override;

  void ScrollCaretIntoView() override {}
  void SetFocus() override { ++focus_count_; }
  void Repaint() override { ++repaint_count_; }
  void SetWordWrap(bool wrap) override { word_wrap_ = wrap; }
  void SetColors(Rgb foreground, Rgb background) override {
    foreground_ = foreground;
    background_ = background;
  }
  void SetSyntaxColors(bool on) override { syntax_colors_ = on; }
  void SetKeywords(const std::vector<std::string>& words) override { keywords_ = words; }
  void SetLineMarks(MarkLayer layer, LineMarks marks) override;
  LineMarks LineMarksShown(MarkLayer layer) const override;

  // What a test inspects.
  bool WordWrap() const { return word_wrap_; }
  Rgb Foreground() const { return foreground_; }
  Rgb Background() const { return background_; }
  bool SyntaxColors() const { return syntax_colors_; }
  const std::vector<std::string>& Keywords() const { return keywords_; }
  int FocusCount() const { return focus_count_; }
  int RepaintCount() const { return repaint_count_; }
  // The clipboard shared by every MemoryPage of the process.
  static std::string& Clipboard();

 protected:
  void RunAsOneEdit(const RewriteSteps& steps) override;

 private:
  struct Snapshot {
    std::string text;
    int64_t sel_start, sel_length;
  };
  // Undo restores the text and puts the caret behind the before-selection.
  void Edit(std::string text, int64_t caret);
  // For callers whose undo caret differs from the present selection, as RunAsOneEdit's does.
  void Edit(std::string text, int64_t caret, Snapshot before);
  const std::vector<int64_t>& LineStarts() const;

  std::string text_;
  // In bytes. The start must stay within text_, or the substr in SelText throws.
  int64_t sel_start_ = 0, sel_length_ = 0;
  // Newest last; Load empties it.
  std::vector<Snapshot> undo_;
  // Mutable so that const line queries can rebuild it; its offsets fit text_ only while
  // index_valid_ is set.
  mutable std::vector<int64_t> line_starts_;
  mutable bool index_valid_ = false;
  // Decides whether CharacterCount counts UTF-8 characters or plain bytes; set by Load alone.
  bool utf8_ = true;
  bool word_wrap_ = false;
  Rgb foreground_{0, 0, 0}, background_{255, 255, 255};
  bool syntax_colors_ = false;
  std::vector<std::string> keywords_;
  // Indexed by MarkLayer's value, so a new layer needs kMarkLayerCount raised with it, or at()
  // throws.
  std::array<LineMarks, kMarkLayerCount> line_marks_;
  int focus_count_ = 0;
  int repaint_count_ = 0;
};

}  // namespace bramble
