#pragma once
// A file, or a file's text already in memory, loaded into a text page,
// converting its line breaks on the way, without ever holding the whole
// file or the whole converted text beside the page.
#include <optional>
#include <string>
#include <string_view>

#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "common/text_page.hpp"

namespace bramble {

// A file read through once, piece by piece, for what a load must know
// beforehand (its line-break style, whether it is UTF-8, the size of its
// page text), and kept open to fill a page from later. The file's bytes
// are never held whole: the page's own buffer is the only copy.
class PageFileSource {
 public:
  // How far Open reads: through, or only until the bytes are known not to
  // be UTF-8, for a caller that then reads and decodes the file itself.
  // Stopped there, only IsValidUtf8 is known, and LoadInto refuses.
  enum class Pass { kWhole, kUntilNotUtf8 };

  // nullopt when there is no regular file to read. Throws CannotReadFile
  // when the file fails while it is read, NotEnoughMemoryToOpen when a
  // page could not hold it.
  static std::optional<PageFileSource> Open(const std::string& path, Pass pass = Pass::kWhole);

  // The style of the file's first line break (kLf when it has none).
  LineBreak Style() const { return style_; }
  bool IsValidUtf8() const { return valid_utf8_; }
  // The size of ToPageText(the file's bytes).
  size_t PageSize() const { return page_size_; }

  // Replaces page's text by the file, read again from its start, CR LF, LF
  // and CR each becoming CR LF. The file stays open from Open on, so a
  // file replaced by a rename meanwhile (as every save does) still gives
  // the bytes that were checked. Throws CannotReadFile.
  void LoadInto(TextPage& page);

 private:
  explicit PageFileSource(FilePieces file) : file_(std::move(file)) {}
  FilePieces file_;
  LineBreak style_ = LineBreak::kLf;
  bool valid_utf8_ = true;
  bool read_through_ = true;
  size_t page_size_ = 0;
};

// Replaces page's text by the file at path, as a load of ToPageText(file
// bytes) would. Returns the file's line-break style (kLf when it has none),
// or nullopt when there is no regular file to read; the page is then left
// as it was. Throws CannotReadFile when the file fails while it is read.
std::optional<LineBreak> LoadFileIntoPage(const std::string& path, TextPage& page);

// Replaces page's text by ToPageText(file_text), converted a piece at a
// time, with room made once for exactly the converted size.
void LoadTextIntoPage(std::string_view file_text, TextPage& page);

// The size of ToPageText(file_text), without building it.
size_t PageTextSize(std::string_view file_text);

}  // namespace bramble
