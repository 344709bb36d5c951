#pragma once
// Marks drawn in a page's margin beside whole lines: the lines a compiler
// reported, each in the colour of what it said there.
#include <vector>

namespace bramble {

enum class MarkKind { kError, kWarning };

struct LineMark {
  int line = 0;  // 0-based
  MarkKind kind = MarkKind::kError;
  friend bool operator==(const LineMark&, const LineMark&) = default;
};

using LineMarks = std::vector<LineMark>;

}  // namespace bramble
