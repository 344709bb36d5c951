#pragma once
// Line insertion above the caret, as the snippet and HTML commands use it.
#include <string_view>

#include "common/text_page.hpp"

namespace bramble {

// Collapses the selection to its start, inserts line and a line break at the
// first position of the line holding that start, and leaves the caret right
// behind the inserted break with nothing selected. Called several times in a
// row it builds a block of lines, in call order, above the line that held
// the caret; selected text stays in the page. Each call is one change.
void InsertLineAboveCaret(TextPage& page, std::string_view line);

}  // namespace bramble
