#pragma once
// A stateless encoding as a table of its characters, built once from
// glibc's converter by converting every byte sequence of one to three bytes,
// so a whole file converts in one pass of table look-ups instead of
// glibc's slower steps through its internal form. Encodings with longer
// sequences (GB18030's four bytes, UTF-16's surrogate pairs) or with one
// sequence for several characters have no table and are converted by glibc.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramble {

class CharacterTable {
 public:
  // The table of the encoding glibc names iconv_name; nullptr when it has
  // none. Built at its first use (some tens of milliseconds) and kept for the
  // program's life.
  static const CharacterTable* Of(std::string_view iconv_name);

  // The UTF-8 text of bytes when every sequence is a character and each
  // character encodes back to the very sequence it came from; nullopt
  // otherwise.
  std::optional<std::string> Decode(std::string_view bytes) const;
  // ASCII decodes and encodes as itself.
  bool AsciiSame() const { return ascii_same_; }
  // Writes the encoding of code point at out (room for three bytes) and
  // returns its length; 0 when the encoding cannot hold it.
  int Encode(uint32_t code_point, char* out) const {
    const uint32_t packed = code_point < kDirect ? encode_[code_point] : 0;
    const int length = static_cast<int>(packed >> 24);
    // All three bytes are written, the first length of them count: no loop.
    const uint32_t aligned = packed << (8 * (3 - length));
    out[0] = static_cast<char>(aligned >> 16);
    out[1] = static_cast<char>(aligned >> 8);
    out[2] = static_cast<char>(aligned);
    return length;
  }

 private:
  static constexpr uint32_t kDirect = 0x10000;
  // A decoding entry: 0 for no character; kChar | code point; kLead |
  // the index of the next byte's level.
  static constexpr uint32_t kChar = 0x80000000u;
  static constexpr uint32_t kLead = 0x40000000u;
  static constexpr uint32_t kValue = 0x3FFFFFFFu;

  static std::unique_ptr<CharacterTable> Build(std::string_view iconv_name);

  // levels_[0] is the first byte's; a lead's entry names a later level.
  std::vector<std::vector<uint32_t>> levels_;
  // Code point to the bytes it encodes to: the length in the top byte,
  // the bytes below it; 0 when it has none.
  std::vector<uint32_t> encode_ = std::vector<uint32_t>(kDirect, 0);
  // ASCII decodes and encodes as itself, so runs of it are copied.
  bool ascii_same_ = false;
};

}  // namespace bramble
