#include "project/source_encoding.hpp"

#include <algorithm>

namespace bramble::project {

DecodedSource DecodeSource(std::string bytes, const TextEncoding* chosen, Utf8Known known) {
  DecodedSource source;
  // A choice that does not give the file back byte for byte would lose
  // bytes at the next save; detection then decides as for any file.
  std::optional<std::string> chosen_text;
  if (chosen) chosen_text = DecodeText(*chosen, bytes);
  if (chosen_text) {
    source.encoding = chosen;
    bytes = std::move(*chosen_text);
  } else if (known == Utf8Known::kNotUtf8 || !IsValidUtf8(bytes)) {
    if (std::optional<DetectedText> detected = DetectAndDecode(bytes)) {
      source.encoding = detected->encoding;
      bytes = std::move(detected->text);
    } else {
      source.latin1 = true;
    }
  }
  source.style = DetectLineBreak(bytes);
  source.text = std::move(bytes);
  return source;
}

std::string_view EncodingShownName(const TextEncoding* encoding, bool latin1) {
  if (encoding) return encoding->shown_name;
  return latin1 ? "ISO-8859-1" : "";
}

void WriteSourceText(std::string_view page_text, LineBreak style, const TextEncoding* encoding,
                     ByteSink& sink) {
  if (!encoding) return WritePageText(page_text, style, sink);
  // One pass: the sink converts the line breaks as it encodes.
  EncodingSink encoded(*encoding, sink, style);
  encoded.Append(page_text);
  encoded.Finish();
}

int LineOfCharacter(std::string_view page_text, std::string_view character) {
  const size_t at = std::min(page_text.find(character), page_text.size());
  const std::string_view before = page_text.substr(0, at);
  return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace bramble::project
