#pragma once
// Line insertion above the caret, as the snippet, macro and HTML commands
// use it.
#include <span>
#include <string>
#include <string_view>

#include "common/text_page.hpp"

namespace bramble {

// Collapses the selection to its start and inserts lines, each followed by
// a line break, in their order at the first position of the line holding
// that start, leaving the caret right behind the last inserted break with
// nothing selected; selected text stays in the page. The block is one
// change, which one Undo takes back whole. No lines: nothing changes, the
// caret stays where it is.
void InsertLinesAboveCaret(TextPage& page, std::span<const std::string> lines);
void InsertLinesAboveCaret(TextPage& page, std::span<const std::string_view> lines);

}  // namespace bramble
