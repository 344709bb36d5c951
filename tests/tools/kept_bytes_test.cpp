// The gathering of a block's kept bytes for the code checksum: the vector
// copy (where this processor has it) and the plain one against a byte by
// byte loop, on masks whose stretches start and end at the edges of the
// eight-byte steps and of the block, over bytes of every value.
#include "tools/kept_bytes.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace bramble::tools {
namespace {

std::string KeptOneByOne(const char* block, uint64_t kept) {
  std::string bytes;
  for (size_t j = 0; j < 64; ++j) {
    if ((kept >> j & 1) != 0) bytes += block[j];
  }
  return bytes;
}

std::string KeptBy(KeptCopy copy, const char* block, uint64_t kept) {
  std::vector<char> out(64 + kKeptSlack, '?');
  const size_t used = copy(block, kept, out.data());
  return std::string(out.data(), used);
}

TEST(KeptBytesTest, EveryCopyGathersTheKeptBytesInOrder) {
  std::vector<KeptCopy> copies = {CopyKeptPlain};
  if (KeptCopyVector() != nullptr) copies.push_back(KeptCopyVector());
  // Bytes 0x80 and above too: a shuffle index with its top bit set clears
  // a byte, so the table must never confuse a byte with an index.
  char block[64];
  for (size_t j = 0; j < 64; ++j) block[j] = static_cast<char>(0x80 + j * 3);
  struct Case {
    const char* what;
    uint64_t kept;
  };
  // clang-format off
  const Case cases[] = {
      {"nothing", 0},
      {"everything", ~uint64_t{0}},
      {"the first byte", 1},
      {"the last byte", uint64_t{1} << 63},
      {"one eight-byte step whole", 0xFFull << 8},
      {"a stretch across a step's edge", 0x3Cull << 4},
      {"a stretch ending at a step's edge", 0xF0},
      {"a stretch starting at a step's edge", 0xF00},
      {"a stretch across the middle", 0xFFFFull << 24},
      {"a stretch to the block's end", ~uint64_t{0} << 45},
      {"every other byte", 0x5555555555555555ull},
      {"every eighth byte", 0x0101010101010101ull},
      {"the last byte of each step", 0x8080808080808080ull},
  };
  // clang-format on
  for (const KeptCopy copy : copies) {
    for (const Case& c : cases) {
      EXPECT_EQ(KeptBy(copy, block, c.kept), KeptOneByOne(block, c.kept)) << c.what;
    }
    std::mt19937_64 random(5);
    for (int round = 0; round < 2000; ++round) {
      // Sparse, dense and even masks alike.
      const uint64_t kept = round % 3 == 0   ? random() & random()
                            : round % 3 == 1 ? random() | random()
                                             : random();
      ASSERT_EQ(KeptBy(copy, block, kept), KeptOneByOne(block, kept)) << std::hex << kept;
    }
  }
}

}  // namespace
}  // namespace bramble::tools
