#pragma once
// The character encodings a source may be written in, when its bytes are
// not valid UTF-8: which one a file is in, and the conversions between it
// and the UTF-8 text a page holds. A file whose encoding cannot be told
// for certain keeps its bytes as they are (the page shows them as
// Latin-1), so no byte is ever lost.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/line_breaks.hpp"

namespace bramble {

class CharacterTable;

// One encoding a source may be in. The shown name is what the title, the
// Reopen with Encoding list and the .jps file use.
struct TextEncoding {
  std::string_view shown_name;
  std::string_view iconv_name;  // glibc's name for the conversion
  std::string_view java_name;   // what javac's -encoding takes
  // The detector's name for it; "" when only a person chooses it (or a
  // subset's detection falls back to it).
  std::string_view detected_as;
  // The shown name of the wider encoding tried when a file detected as
  // this one does not come back byte for byte; "" when there is none.
  std::string_view superset;
  // Written before the text and expected before it; "" for none.
  std::string_view byte_order_mark;
};

// Every encoding, in the order a person is offered them.
std::span<const TextEncoding> TextEncodings();
// nullptr when no encoding has that shown name.
const TextEncoding* EncodingNamed(std::string_view shown_name);

// The encoding of bytes that are not valid UTF-8: a UTF-16 byte order mark
// first, else the detector's answer, and only when decoding and encoding
// again gives the very same bytes (with the superset tried as well).
// nullopt when it cannot be told: the detector says nothing or ASCII, the
// encoding is none of the table's, or the bytes would not come back.
std::optional<const TextEncoding*> DetectEncoding(std::string_view bytes);
// The same, with the text decoded on the way.
struct DetectedText {
  const TextEncoding* encoding;
  std::string text;  // UTF-8
};
std::optional<DetectedText> DetectAndDecode(std::string_view bytes);

// The UTF-8 text of bytes in encoding, the byte order mark left off; nullopt
// when the bytes hold a sequence the encoding does not define, or one that
// would not encode back to the same bytes.
std::optional<std::string> DecodeText(const TextEncoding& encoding, std::string_view bytes);

// A character of the page that the file's encoding cannot hold. what() is
// the character itself (its UTF-8 bytes).
class CannotEncode : public BrambleError {
 public:
  using BrambleError::BrambleError;
};

// A sink that takes UTF-8 text piece by piece and hands it on in an
// encoding, its byte order mark first. A piece may end inside a character.
// Append throws CannotEncode at the first character the encoding cannot
// hold; Finish throws it for text that ends inside a character. With breaks,
// the CR LF pairs of page text are written in that style on the way (a pair
// split between two pieces is not: hand over whole lines).
class EncodingSink : public ByteSink {
 public:
  EncodingSink(const TextEncoding& encoding, ByteSink& out, LineBreak breaks = LineBreak::kCrLf);
  ~EncodingSink() override;
  EncodingSink(const EncodingSink&) = delete;
  EncodingSink& operator=(const EncodingSink&) = delete;
  void Append(std::string_view text) override;
  void Finish();

 private:
  void AppendText(std::string_view text);
  void Convert(std::string_view text);
  void ConvertByTable(std::string_view text);
  const CharacterTable* table_;  // nullptr: glibc converts
  void* converter_;              // iconv_t, kept out of this header
  ByteSink& out_;
  LineBreak breaks_;
  std::string pending_;  // a character split between two pieces
  std::string buffer_;
};

// The whole of text in encoding; throws CannotEncode.
std::string EncodeText(const TextEncoding& encoding, std::string_view text);

}  // namespace bramble
