#pragma once
// Marks drawn in a page's margin beside whole lines: the lines a compiler
// reported, each in the colour of what it said there, and the bookmarks,
// each showing its digit. Each owner of marks sets its own layer, so that
// one never wipes out the other's.
#include <algorithm>
#include <vector>

namespace bramble {

enum class MarkKind { kError, kWarning, kBookmark };

// Who set a page's marks: each layer replaces only its own.
enum class MarkLayer { kReport, kBookmarks };
constexpr int kMarkLayerCount = 2;

struct LineMark {
  int line = 0;  // 0-based
  MarkKind kind = MarkKind::kError;
  int digit = 0;  // a bookmark's digit, 0 to 9; 0 for a report mark
  friend bool operator==(const LineMark&, const LineMark&) = default;
  friend auto operator<=>(const LineMark&, const LineMark&) = default;
};

using LineMarks = std::vector<LineMark>;

// The line of digit's bookmark among marks; -1 when it is not there.
inline int BookmarkLine(const LineMarks& marks, int digit) {
  const auto found = std::find_if(marks.begin(), marks.end(), [digit](const LineMark& mark) {
    return mark.kind == MarkKind::kBookmark && mark.digit == digit;
  });
  return found == marks.end() ? -1 : found->line;
}

}  // namespace bramble
