#include "common/page_file.hpp"

#include "common/file_io.hpp"

namespace bramble {

std::optional<LineBreak> LoadFileIntoPage(const std::string& path, TextPage& page) {
  std::optional<FilePieces> file = FilePieces::Open(path);
  if (!file) return std::nullopt;
  std::optional<LineBreak> style;
  std::string chunk;
  std::string converted;
  // A CR that ends a piece may be the first half of a CR LF pair; it waits
  // for the next piece to tell.
  bool held_cr = false;
  page.LoadPieces(
      [&]() -> std::optional<std::string_view> {
        for (;;) {
          const std::string_view piece = file->Next();
          if (piece.empty()) {
            if (!held_cr) return std::nullopt;
            held_cr = false;
            if (!style) style = LineBreak::kCr;
            converted = "\r\n";
            return converted;
          }
          chunk.assign(held_cr ? "\r" : "");
          chunk.append(piece);
          held_cr = chunk.back() == '\r';
          if (held_cr) chunk.pop_back();
          if (chunk.empty()) continue;
          if (!style && chunk.find_first_of("\r\n") != std::string::npos) {
            style = DetectLineBreak(chunk);
          }
          converted = ToPageText(chunk);
          return converted;
        }
      },
      /*size_hint=*/file->Size() + file->Size() / 16);
  return style.value_or(LineBreak::kLf);
}

}  // namespace bramble
