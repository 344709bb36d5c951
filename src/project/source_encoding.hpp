#pragma once
// The Source Code page and its file's encoding: a file that is not UTF-8 is
// shown decoded when its encoding can be told (or a person chose one), and
// written back in that same encoding.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "common/text_encoding.hpp"

namespace bramble::project {

// A source file as the page gets it.
struct DecodedSource {
  // nullptr: the page holds the file's own bytes (UTF-8, ASCII, or bytes
  // whose encoding could not be told, which the page shows as Latin-1).
  const TextEncoding* encoding = nullptr;
  // The file's bytes are not valid UTF-8 and are kept as they are.
  bool latin1 = false;
  LineBreak style = LineBreak::kLf;
  // The file's text, decoded, with the file's own line breaks: the page is
  // filled from it converted piece by piece (LoadTextIntoPage), so no
  // second whole copy of the text is made for the load.
  std::string text;
};

// What a caller already knows of the bytes: a pass that found them not to
// be UTF-8 spares DecodeSource checking them again.
enum class Utf8Known { kUnknown, kNotUtf8 };

// bytes decoded by chosen when it names an encoding that decodes them
// exactly, else by the detected encoding; bytes that are valid UTF-8 stay
// as they are unless chosen says otherwise. Takes bytes over to keep one
// copy less of a large file.
DecodedSource DecodeSource(std::string bytes, const TextEncoding* chosen,
                           Utf8Known known = Utf8Known::kUnknown);

// The shown name the title adds for the source ("" for UTF-8 and ASCII).
std::string_view EncodingShownName(const TextEncoding* encoding, bool latin1);

// The page text in the file's line-break style and encoding, handed to
// sink. Throws CannotEncode at a character the encoding cannot hold.
void WriteSourceText(std::string_view page_text, LineBreak style, const TextEncoding* encoding,
                     ByteSink& sink);

// The 1-based line of page_text where character first appears.
int LineOfCharacter(std::string_view page_text, std::string_view character);

// The small form of File > Reopen with Encoding: the encodings' shown
// names, the one in use selected; the result is the name chosen.
struct EncodingChoiceRequest {
  using Result = std::string;
  std::vector<std::string> names;
  std::string current;
};

}  // namespace bramble::project
