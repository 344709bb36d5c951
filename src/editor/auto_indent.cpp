#include "editor/auto_indent.hpp"

#include <algorithm>

namespace bramble::editor {

std::string_view IndentationToCopy(std::string_view text, int64_t caret) {
  // The caret stands after the CR LF Enter inserted, so the line above ends
  // at caret - 3; at caret - 2 <= 0 there is nothing above it.
  const int64_t size = static_cast<int64_t>(text.size());
  const int64_t last = std::min(caret, size) - 3;
  if (last < 0) return {};
  int64_t first = last + 1;
  while (first > 0 && text[first - 1] != '\r' && text[first - 1] != '\n') --first;
  const std::string_view above = text.substr(first, last + 1 - first);
  return above.substr(0, std::min(above.find_first_not_of(" \t"), above.size()));
}

}  // namespace bramble::editor
