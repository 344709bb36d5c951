#include "common/crc32.hpp"

#include <array>
#include <cstring>

namespace bramble {
namespace {

// Eight tables: kTables[k][n] is the CRC of byte n followed by k zero bytes,
// so eight bytes are folded in per step instead of one.
constexpr std::array<std::array<uint32_t, 256>, 8> MakeTables() {
  std::array<std::array<uint32_t, 256>, 8> tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (size_t k = 1; k < 8; ++k)
    for (uint32_t n = 0; n < 256; ++n)
      tables[k][n] = tables[0][tables[k - 1][n] & 0xFFu] ^ (tables[k - 1][n] >> 8);
  return tables;
}

constexpr std::array<std::array<uint32_t, 256>, 8> kTables = MakeTables();
constexpr const std::array<uint32_t, 256>& kTable = kTables[0];

}  // namespace

void Crc32::Feed(char byte) {
  register_ = kTable[(register_ ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (register_ >> 8);
}

void Crc32::Feed(std::string_view bytes) {
  uint32_t c = register_;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  // Eight bytes a step: a large file (the editor's own executable at start)
  // costs a fifth of the byte-wise loop.
  for (; n >= 8; n -= 8, p += 8) {
    const uint32_t low =
        c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
    c = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^ kTables[5][(low >> 16) & 0xFFu] ^
        kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^
        kTables[0][p[7]];
  }
  for (; n > 0; --n, ++p) c = kTable[(c ^ *p) & 0xFFu] ^ (c >> 8);
  register_ = c;
}

uint32_t Crc32Of(std::string_view bytes) {
  Crc32 crc;
  crc.Feed(bytes);
  return crc.Value();
}

}  // namespace bramble
