#pragma once
// The word SmartRef looks up: the longest run of word characters that
// touches the caret on either side.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/ascii.hpp"

namespace bramble::editor {

// Word characters are the ASCII letters and digits only; the underscore,
// the dollar sign and every character above 127 separate words.
constexpr bool IsWordCharacter(char c) { return IsAsciiAlphanumeric(c); }

// How the bytes of a line make characters: on a page of valid UTF-8 a
// character starts at every byte that does not continue a sequence; on any
// other page each byte is one character, as the caret panel counts them.
enum class LineCharacters { kBytes, kUtf8 };

// The byte offset in line at which the caret stands when it stands before
// character column (1-based, as the caret panel shows it). A column beyond
// the line gives the line's end, one below 1 its start.
size_t ByteOffsetOfColumn(std::string_view line, int64_t column, LineCharacters characters);

// The word of line (the caret line's bytes, without its line break) that
// touches the caret standing before character column; empty when the caret
// touches no word character.
//
// The column is found in the line's own characters first; the word is then
// taken on bytes, which gives the same word, since every byte of a
// multi-byte character is above 127 and so separates words.
//
// While a selection spans several lines the caret's column is measured on
// another line and can lie beyond this one; the caret then counts as
// standing at the end of this line, so the word is always taken within it.
std::string_view WordAtCaret(std::string_view line, int64_t column,
                             LineCharacters characters = LineCharacters::kBytes);

}  // namespace bramble::editor
