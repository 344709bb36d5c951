#pragma once
// A file loaded straight into a text page, converting its line breaks on the
// way, without ever holding the whole file beside the page.
#include <optional>
#include <string>

#include "common/line_breaks.hpp"
#include "common/text_page.hpp"

namespace bramble {

// Replaces page's text by the file at path, CR LF, LF and CR each becoming
// CR LF, as a load of ToPageText(file bytes) would. Returns the file's
// line-break style (kLf when it has none), or nullopt when there is no
// regular file to read; the page is then left as it was. Throws
// CannotReadFile when the file fails while it is read.
std::optional<LineBreak> LoadFileIntoPage(const std::string& path, TextPage& page);

}  // namespace bramble
