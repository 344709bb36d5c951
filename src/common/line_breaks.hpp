#pragma once
// A page always holds CR LF line breaks; files may use CR LF, LF or CR.
// Loading converts to CR LF and remembers the file's style, saving converts
// back, so a file keeps the line breaks it had.
#include <string>
#include <string_view>

namespace bramble {

class ByteSink;

enum class LineBreak { kLf, kCrLf, kCr };

// The style of the first line break in bytes; kLf when there is none, which
// is also the style of a new file.
LineBreak DetectLineBreak(std::string_view bytes);
// Every CR LF, lone LF and lone CR becomes CR LF.
std::string ToPageText(std::string_view file_bytes);
// CR LF pairs of the page become the given style; lone CR or LF bytes that a
// person typed pass through unchanged.
std::string FromPageText(std::string_view page_bytes, LineBreak style);
// The same conversion handed to a sink piece by piece, for saving a large
// page without building the converted copy first.
void WritePageText(std::string_view page_bytes, LineBreak style, ByteSink& sink);

// True when bytes are well-formed UTF-8 (the page then shows them as UTF-8,
// otherwise as Latin-1).
bool IsValidUtf8(std::string_view bytes);

}  // namespace bramble
