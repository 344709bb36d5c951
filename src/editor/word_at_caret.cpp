/*
 * Finds the word at a caret: the column becomes a byte offset, which then widens both ways over
 * word characters into a view of line's own bytes.
 */
#include "editor/word_at_caret.hpp"

#include <algorithm>

namespace bramble::editor {
namespace {

bool ContinuesSequence(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

size_t ByteOffsetOfColumn(std::string_view line, int64_t column, LineCharacters characters) {
  if (column <= 1) return 0;
  const auto before = static_cast<uint64_t>(column - 1);  // characters before the caret
  if (characters == LineCharacters::kBytes) return std::min<uint64_t>(before, line.size());
  uint64_t seen = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (ContinuesSequence(line[i])) continue;
    // Counts character starts passed. For bytes 61 C3 A9 62 and column 3, before is 2: offsets 0
    // and 1 raise seen to 2, offset 2 is skipped, offset 3 is returned.
    if (seen == before) return i;
    ++seen;
  }
  return line.size();
}

std::string_view WordAtCaret(std::string_view line, int64_t column, LineCharacters characters) {
  const size_t caret = ByteOffsetOfColumn(line, column, characters);
  size_t start = caret;
  while (start > 0 && IsWordCharacter(line[start - 1])) --start;
  size_t end = caret;
  while (end < line.size() && IsWordCharacter(line[end])) ++end;
  return line.substr(start, end - start);
}

}  // namespace bramble::editor
