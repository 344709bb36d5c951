// The CRC-32 against known values of the standard check and of zlib's crc32
// (the same function), whole and fed in pieces.
#include "common/crc32.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bramble {
namespace {

TEST(Crc32Test, KnownValuesWholeAndInPieces) {
  const std::pair<std::string, uint32_t> cases[] = {
      {"", 0x00000000u},
      {"123456789", 0xCBF43926u},  // the standard check value
      {"a", 0xE8B7BE43u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {std::string(1, '\0'), 0xD202EF8Du},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Crc32Of(text), expected) << text;
    Crc32 pieces;
    for (const char c : text) pieces.Feed(c);
    EXPECT_EQ(pieces.Value(), expected) << text;
  }
  Crc32 split;
  split.Feed(std::string_view("12345"));
  EXPECT_EQ(split.Value(), Crc32Of("12345")) << "a value read part-way";
  split.Feed(std::string_view("6789"));
  EXPECT_EQ(split.Value(), 0xCBF43926u);
}

}  // namespace
}  // namespace bramble
