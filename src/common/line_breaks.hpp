#pragma once
// A page always holds CR LF line breaks; files may use CR LF, LF or CR.
// Loading converts to CR LF and remembers the file's style, saving converts
// back, so a file keeps the line breaks it had.
#include <cstring>
#include <string>
#include <string_view>

namespace bramble {

// The next c at or after from, or end: the byte search the line-break walks
// share.
inline const char* FindByte(const char* from, const char* end, char c) {
  if (from >= end) return end;
  const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
  return found ? static_cast<const char*>(found) : end;
}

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
