/*
 * Edits funnel through Edit: ReplaceSelection and RunAsOneEdit build the complete new text and
 * hand it over, and Edit keeps the old state for Undo. Load and Undo set the text directly. All
 * three drop the line index, which LineStarts rebuilds at the next line query, and then notify of
 * the text before the selection.
 */
#include "common/memory_page.hpp"

#include <algorithm>
#include <vector>

#include "common/line_breaks.hpp"

namespace bramble {

std::string& MemoryPage::Clipboard() {
  static std::string clipboard;
  return clipboard;
}

// page_bytes must already have CR LF breaks, since LineStarts sees no other kind. The UTF-8
// verdict is taken here alone and holds through later edits.
void MemoryPage::Load(std::string_view page_bytes) {
  text_.assign(page_bytes);
  utf8_ = IsValidUtf8(text_);
  undo_.clear();
  index_valid_ = false;
  sel_start_ = sel_length_ = 0;
  NotifyTextChanged();
  NotifySelectionChanged();
}

void MemoryPage::SetLineMarks(MarkLayer layer, LineMarks marks) {
  line_marks_.at(static_cast<size_t>(layer)) = std::move(marks);
}

LineMarks MemoryPage::LineMarksShown(MarkLayer layer) const {
  LineMarks shown = line_marks_.at(static_cast<size_t>(layer));
  const int line_count = LineCount();
  std::erase_if(shown, [line_count](const LineMark& mark) {
    return mark.line < 0 || mark.line >= line_count;
  });
  std::sort(shown.begin(), shown.end());
  return shown;
}

std::string_view MemoryPage::RangeView(int64_t from, int64_t to) const {
  from = std::clamp<int64_t>(from, 0, Length());
  // Clamping against the already clamped from turns a reversed range into an empty one: from 8, to
  // 3 gives the empty view at 8.
  to = std::clamp<int64_t>(to, from, Length());
  return std::string_view(text_).substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

void MemoryPage::SetSelection(int64_t start, int64_t length) {
  const int64_t size = Length();
  start = std::clamp<int64_t>(start, 0, size);
  length = std::clamp<int64_t>(length, 0, size - start);
  if (start == sel_start_ && length == sel_length_) return;
  sel_start_ = start;
  sel_length_ = length;
  NotifySelectionChanged();
}

std::string MemoryPage::SelText() const { return text_.substr(sel_start_, sel_length_); }

void MemoryPage::Edit(std::string text, int64_t caret) {
  Edit(std::move(text), caret, {text_, sel_start_, sel_length_});
}

void MemoryPage::Edit(std::string text, int64_t caret, Snapshot before) {
  undo_.push_back(std::move(before));
  text_ = std::move(text);
  // The index must be stale before the notifications, because a listener may ask for line numbers
  // at once.
  index_valid_ = false;
  sel_start_ = caret;
  sel_length_ = 0;
  NotifyTextChanged();
  NotifySelectionChanged();
}

void MemoryPage::ReplaceSelection(std::string_view text) {
  // Replacing nothing by nothing is no edit, as in the window's editor.
  if (sel_length_ == 0 && text.empty()) return;
  std::string next = text_;
  next.replace(sel_start_, sel_length_, text);
  Edit(std::move(next), sel_start_ + static_cast<int64_t>(text.size()));
}

void MemoryPage::RunAsOneEdit(const RewriteSteps& steps) {
  // The parts are gathered and put in at the end, so the text the steps
  // read stays as it was.
  struct Part {
    int64_t at, length;
    std::string text;
  };
  std::vector<Part> parts;  // from the last in the text to the first
  // The steps must report parts back to front and without overlap, as the copying loop relies on
  // it. No caret drops the whole rewrite; a caret needs at least one part.
  const std::optional<int64_t> caret =
      steps([&](int64_t at, int64_t length, std::string_view text) {
        parts.push_back({at, length, std::string(text)});
      });
  if (!caret) return;
  std::string next;
  size_t kept = 0;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    // Copies the untouched bytes before a part. With text "aXbX" and each X becoming "YY", the
    // first round appends "a" and sets kept to 2, the second appends "b" and sets it to 4.
    next.append(text_, kept, static_cast<size_t>(part->at) - kept);
    next += part->text;
    kept = static_cast<size_t>(part->at + part->length);
  }
  next.append(text_, kept);
  // Undo leaves the caret where it leaves the editor's: behind the first
  // replaced part's old bytes.
  Edit(std::move(next), *caret, {text_, parts.front().at + parts.front().length, 0});
}

void MemoryPage::ClearSelection() {
  if (sel_length_ > 0) ReplaceSelection("");
}

void MemoryPage::Undo() {
  if (undo_.empty()) return;
  Snapshot last = std::move(undo_.back());
  undo_.pop_back();
  text_ = std::move(last.text);
  index_valid_ = false;
  // As in the window's editor: nothing selected, the caret behind the
  // restored text.
  sel_start_ = last.sel_start + last.sel_length;
  sel_length_ = 0;
  NotifyTextChanged();
  NotifySelectionChanged();
}

void MemoryPage::CutToClipboard() {
  if (sel_length_ == 0) return;
  Clipboard() = SelText();
  ReplaceSelection("");
}

void MemoryPage::CopyToClipboard() {
  if (sel_length_ > 0) Clipboard() = SelText();
}

void MemoryPage::PasteFromClipboard() {
  // A page holds CR LF only; text from other programs often has LF.
  if (!Clipboard().empty()) ReplaceSelection(ToPageText(Clipboard()));
}

// The text a CR LF b CR LF gives 0, 3, 6. An empty text gives just 0, so callers may use back()
// without a check.
const std::vector<int64_t>& MemoryPage::LineStarts() const {
  if (!index_valid_) {
    line_starts_.assign(1, 0);
    for (size_t i = 0; i + 1 < text_.size(); ++i) {
      if (text_[i] == '\r' && text_[i + 1] == '\n')
        line_starts_.push_back(static_cast<int64_t>(i + 2));
    }
    index_valid_ = true;
  }
  return line_starts_;
}

int MemoryPage::LineCount() const {
  const auto& starts = LineStarts();
  // The last start opens an empty line when the text ends in a line break.
  int count = static_cast<int>(starts.size());
  // Starts 0, 3, 6 in a text of 6 bytes count as two lines, and an empty page has none.
  if (starts.back() == Length()) --count;
  return count;
}

int64_t MemoryPage::LineStart(int line) const {
  const auto& starts = LineStarts();
  if (line < 0) return 0;
  if (line >= static_cast<int>(starts.size())) return Length();
  return starts[line];
}

int64_t MemoryPage::LineLength(int line) const {
  const auto& starts = LineStarts();
  if (line < 0 || line >= static_cast<int>(starts.size())) return 0;
  const bool last = line + 1 == static_cast<int>(starts.size());
  return (last ? Length() : starts[line + 1] - 2) - starts[line];
}

int MemoryPage::LineFromPosition(int64_t position) const {
  const auto& starts = LineStarts();
  auto it = std::upper_bound(starts.begin(), starts.end(), position);
  return static_cast<int>(std::max<std::ptrdiff_t>(0, (it - starts.begin()) - 1));
}

int64_t MemoryPage::CharacterCount(int64_t from, int64_t to) const {
  from = std::clamp<int64_t>(from, 0, Length());
  to = std::clamp<int64_t>(to, from, Length());
  if (!utf8_) return to - from;
  int64_t count = 0;
  for (int64_t i = from; i < to; ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts a character at its
    // first byte, so a two-byte one counts once.
    if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace bramble
