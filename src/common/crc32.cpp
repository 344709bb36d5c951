#include "common/crc32.hpp"

#include <array>

namespace bramble {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

void Crc32::Feed(char byte) {
  register_ = kTable[(register_ ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (register_ >> 8);
}

void Crc32::Feed(std::string_view bytes) {
  uint32_t c = register_;
  for (const char byte : bytes)
    c = kTable[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
  register_ = c;
}

uint32_t Crc32Of(std::string_view bytes) {
  Crc32 crc;
  crc.Feed(bytes);
  return crc.Value();
}

}  // namespace bramble
