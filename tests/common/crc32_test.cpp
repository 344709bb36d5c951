// The CRC-32 against known values of the standard check and of zlib's crc32
// (the same function), whole and fed in pieces.
#include "common/crc32.hpp"

#include <gtest/gtest.h>

#include <random>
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

// Long runs go eight bytes a step; the value must not depend on where the
// pieces start or end (the value is zlib's crc32 of the same bytes).
TEST(Crc32Test, LongBlockFedAtAnySplitGivesTheSameValue) {
  std::string bytes(100003, '\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(((i * i * 7 + i * 13) >> 3) & 255);
  EXPECT_EQ(Crc32Of(bytes), 0x94261730u);
  for (const size_t split :
       {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{4099}, bytes.size() - 3}) {
    Crc32 pieces;
    pieces.Feed(std::string_view(bytes).substr(0, split));
    pieces.Feed(std::string_view(bytes).substr(split));
    EXPECT_EQ(pieces.Value(), 0x94261730u) << split;
  }
}

// A piece of 64 bytes and more goes through the carry-less multiplication
// where the processor has it, the rest and its tail through the tables:
// every length around the lane widths, at every offset from an aligned
// start, against the same bytes fed one at a time.
TEST(Crc32Test, EveryLengthAndOffsetAgreesWithTheByteWiseCrc) {
  std::mt19937 random(7);
  std::string bytes(16 + 400, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  for (size_t offset = 0; offset < 16; ++offset) {
    for (size_t length = 0; length <= 400; ++length) {
      const std::string_view piece = std::string_view(bytes).substr(offset, length);
      Crc32 byte_wise;
      for (const char c : piece) byte_wise.Feed(c);
      ASSERT_EQ(Crc32Of(piece), byte_wise.Value()) << "offset " << offset << ", length " << length;
    }
  }
}

}  // namespace
}  // namespace bramble
