/*
 * Keeps the bookmarks' 1-based line numbers, held in the project settings, in step with the source
 * text. TrackLines compares the page's line count with the one remembered from the previous call
 * and shifts bookmarks by the difference, judged from the caret's line. Initialize has to record
 * the first count before that, or the whole text would pass for added lines.
 */
#include "editor/bookmarks.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace bramble::editor {

int32_t MovedBookmark(int32_t bookmark, int32_t last_count, int32_t line_count, int caret_line) {
  const bool removed = line_count < last_count && caret_line + int64_t{1} < bookmark;
  const bool added = line_count > last_count && caret_line <= bookmark;
  if (!removed && !added) return bookmark;
  const int64_t moved = int64_t{bookmark} + (int64_t{line_count} - last_count);
  return static_cast<int32_t>(std::clamp<int64_t>(moved, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

CommandRows Bookmarks::Commands() {
  // The toolbar's "About" button runs this row too.
  return {Row("Bookmarks1", this, &Bookmarks::Bookmarks1Click)};
}

void Bookmarks::Initialize() {
  last_line_count_ = pages_.Page(PageId::kSource).LineCount();
  ShowMarks();
}

void Bookmarks::SourceTextLoaded() { Initialize(); }

void Bookmarks::TrackLines() {
  const TextPage& page = pages_.Page(PageId::kSource);
  const int32_t line_count = page.LineCount();
  if (line_count != last_line_count_) {
    const int caret_line = page.LineFromPosition(page.SelStart());
    for (int digit = 0; digit < kBookmarkCount; ++digit) {
      const int32_t bookmark = settings_.Bookmark(digit);
      const int32_t moved = MovedBookmark(bookmark, last_line_count_, line_count, caret_line);
      if (moved != bookmark) settings_.SetBookmark(digit, moved);
    }
  }
  // Stored after the loop, since each digit must be measured against the same old count.
  last_line_count_ = line_count;
  feedback_.UpdateCaretPanel();
}

void Bookmarks::SetBookmark(int digit) {
  const TextPage& page = pages_.Page(PageId::kSource);
  settings_.SetBookmark(digit, page.LineFromPosition(page.SelStart()) + 1);
}

void Bookmarks::JumpToBookmark(int digit) {
  TextPage& page = pages_.Page(PageId::kSource);
  // Bookmark 50 on a 20-line page becomes 20, which starts at LineStart(19); -1 stays negative and
  // returns below.
  const int32_t line = std::min(settings_.Bookmark(digit), page.LineCount());
  if (line < 0) return;
  page.SetFocus();
  // The start of a line counts each line above it with its CR LF; line 0
  // (a bookmark moved up to 0, or an empty page) is the start of the text.
  page.SetSelection(line <= 1 ? 0 : page.LineStart(line - 1), 0);
  page.ScrollCaretIntoView();
}

void Bookmarks::ShowMarks() {
  LineMarks marks;
  for (int digit = 0; digit < kBookmarkCount; ++digit) {
    const int32_t line = settings_.Bookmark(digit);
    // Marks are 0-based, so a bookmark of 0 would land on line -1.
    if (line >= 1) marks.push_back({line - 1, MarkKind::kBookmark, digit});
  }
  pages_.Page(PageId::kSource).SetLineMarks(MarkLayer::kBookmarks, std::move(marks));
}

void Bookmarks::Bookmarks1Click() { ports_.CommandForms().Show(BookmarkHelpRequest{}); }

}  // namespace bramble::editor
