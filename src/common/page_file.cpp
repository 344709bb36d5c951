#include "common/page_file.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "common/file_io.hpp"

namespace bramble {
namespace {

// A file's text in pieces cut anywhere, turned into page text piece by
// piece; remembers the style of the first line break it saw.
class ConvertedPieces {
 public:
  // raw gives the next piece of the file's text, empty after the last.
  explicit ConvertedPieces(std::function<std::string_view()> raw) : raw_(std::move(raw)) {}

  std::optional<std::string_view> Next() {
    for (;;) {
      const std::string_view piece = raw_();
      if (piece.empty()) {
        if (!held_cr_) return std::nullopt;
        held_cr_ = false;
        if (!style_) style_ = LineBreak::kCr;
        converted_ = "\r\n";
        return converted_;
      }
      chunk_.assign(held_cr_ ? "\r" : "");
      chunk_.append(piece);
      held_cr_ = chunk_.back() == '\r';
      if (held_cr_) chunk_.pop_back();
      if (chunk_.empty()) continue;
      if (!style_ && chunk_.find_first_of("\r\n") != std::string::npos) {
        style_ = DetectLineBreak(chunk_);
      }
      converted_ = ToPageText(chunk_);
      return converted_;
    }
  }

  LineBreak Style() const { return style_.value_or(LineBreak::kLf); }

 private:
  std::function<std::string_view()> raw_;
  std::optional<LineBreak> style_;
  std::string chunk_;
  std::string converted_;
  // A CR that ends a piece may be the first half of a CR LF pair; it waits
  // for the next piece to tell.
  bool held_cr_ = false;
};

// Text in memory is converted a megabyte at a time: the converted copy
// stays small however large the text.
constexpr size_t kTextPieceBytes = size_t{1} << 20;

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The line-break style, the page text's size and UTF-8 validity of bytes
// arriving in pieces cut anywhere.
class PieceScan {
 public:
  void Add(std::string_view piece) {
    page_size_ += piece.size();
    CountBreaks(piece);
    CheckUtf8(piece);
  }

  void Finish() {
    if (held_cr_) Saw(LineBreak::kCr);
    held_cr_ = false;
    // The last character, which no later byte followed.
    valid_utf8_ = valid_utf8_ && bramble::IsValidUtf8(tail_);
    tail_.clear();
  }

  LineBreak Style() const { return style_.value_or(LineBreak::kLf); }
  size_t PageSize() const { return page_size_; }
  bool ValidUtf8() const { return valid_utf8_; }

 private:
  // A lone LF or CR gains a byte in the page.
  void Saw(LineBreak lone) {
    ++page_size_;
    if (!style_) style_ = lone;
  }

  void CountBreaks(std::string_view piece) {
    // Most files have no CR at all: their LF bytes are counted in one pass.
    if (!held_cr_ && piece.find('\r') == std::string_view::npos) {
      const auto lone_lfs = static_cast<size_t>(std::count(piece.begin(), piece.end(), '\n'));
      page_size_ += lone_lfs;
      if (lone_lfs > 0 && !style_) style_ = LineBreak::kLf;
      return;
    }
    for (const char byte : piece) {
      if (byte == '\n') {
        if (!held_cr_) {
          Saw(LineBreak::kLf);
        } else if (!style_) {
          style_ = LineBreak::kCrLf;
        }
      } else if (held_cr_) {
        Saw(LineBreak::kCr);
      }
      held_cr_ = byte == '\r';
    }
  }

  // Each piece is checked up to the start of its last character, which
  // waits in tail_ for the bytes that may end it in the next piece. A cut
  // before the start of a character splits valid text into valid parts,
  // and text that is not valid into parts of which one is not.
  void CheckUtf8(std::string_view piece) {
    if (!valid_utf8_) return;
    if (!tail_.empty()) {
      size_t ending = 0;
      while (ending < piece.size() && ending < 4 && IsContinuationByte(piece[ending])) ++ending;
      tail_.append(piece.substr(0, ending));
      piece.remove_prefix(ending);
      if (piece.empty() && tail_.size() <= 4) return;
      valid_utf8_ = bramble::IsValidUtf8(tail_);
      tail_.clear();
      if (!valid_utf8_ || piece.empty()) return;
    }
    size_t start = piece.size();
    while (start > 0 && piece.size() - start < 4 && IsContinuationByte(piece[start - 1])) --start;
    // Continuation bytes with no start, or more of them than a character has.
    if (start == 0 || IsContinuationByte(piece[start - 1])) {
      valid_utf8_ = false;
      return;
    }
    --start;
    valid_utf8_ = bramble::IsValidUtf8(piece.substr(0, start));
    tail_.assign(piece.substr(start));
  }

  std::optional<LineBreak> style_;
  size_t page_size_ = 0;
  bool held_cr_ = false;
  bool valid_utf8_ = true;
  std::string tail_;
};

}  // namespace

std::optional<PageFileSource> PageFileSource::Open(const std::string& path, Pass pass) {
  std::optional<FilePieces> file = FilePieces::Open(path);
  if (!file) return std::nullopt;
  // A page holds its text and a style byte for each character. A file
  // whose bytes alone would not fit twice over is refused now, before it
  // is read through and before anything of the open project changes, as a
  // file read whole is refused when its bytes do not fit.
  const size_t held = file->Size() > SIZE_MAX / 2 ? SIZE_MAX : 2 * file->Size();
  // The room is asked for and given back untouched, so it costs no memory;
  // the volatile keeps the compiler from leaving the request out.
  void* volatile room = std::malloc(held);
  if (!room) throw NotEnoughMemoryToOpen(path);
  std::free(room);
  PageFileSource source(std::move(*file));
  PieceScan scan;
  for (std::string_view piece = source.file_.Next(); !piece.empty(); piece = source.file_.Next()) {
    scan.Add(piece);
    if (pass == Pass::kUntilNotUtf8 && !scan.ValidUtf8()) {
      source.valid_utf8_ = false;
      source.read_through_ = false;
      return source;
    }
  }
  scan.Finish();
  source.style_ = scan.Style();
  source.page_size_ = scan.PageSize();
  source.valid_utf8_ = scan.ValidUtf8();
  return source;
}

void PageFileSource::LoadInto(TextPage& page) {
  if (!read_through_) throw std::logic_error("The file was not read through before its load");
  file_.Rewind();
  ConvertedPieces pieces([&] { return file_.Next(); });
  page.LoadPieces([&] { return pieces.Next(); }, page_size_);
}

std::optional<LineBreak> LoadFileIntoPage(const std::string& path, TextPage& page) {
  std::optional<PageFileSource> source = PageFileSource::Open(path);
  if (!source) return std::nullopt;
  source->LoadInto(page);
  return source->Style();
}

void LoadTextIntoPage(std::string_view file_text, TextPage& page) {
  ConvertedPieces pieces([&] {
    const std::string_view piece = file_text.substr(0, kTextPieceBytes);
    file_text.remove_prefix(piece.size());
    return piece;
  });
  page.LoadPieces([&] { return pieces.Next(); }, PageTextSize(file_text));
}

size_t PageTextSize(std::string_view file_text) {
  // Each lone LF or lone CR gains one byte; a CR LF pair stays as it is.
  size_t size = file_text.size();
  for (size_t i = 0; i < file_text.size(); ++i) {
    if (file_text[i] == '\n') {
      if (i == 0 || file_text[i - 1] != '\r') ++size;
    } else if (file_text[i] == '\r') {
      if (i + 1 == file_text.size() || file_text[i + 1] != '\n') ++size;
    }
  }
  return size;
}

}  // namespace bramble
