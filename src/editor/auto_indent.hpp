#pragma once
// Auto Indent: when Enter is released on the Source Code page, the new
// line gets the indentation of the line it was broken from.
#include <cstdint>
#include <string_view>

namespace bramble::editor {

// The blanks and tabs to insert at caret, the position just after the line
// break Enter inserted in text (page text, CR LF breaks): the leading run
// of spaces and tabs of the text from the start of the line above up to
// that line break. Empty when there is no such text (the caret at most two
// positions into the text) or it starts with another character.
std::string_view IndentationToCopy(std::string_view text, int64_t caret);

}  // namespace bramble::editor
