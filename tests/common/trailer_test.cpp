// The trailer layout and the check of a file against its own trailer, on
// real files.
#include "common/trailer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/crc32.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Appends a trailer to a body, and the tests below start from that image and damage it one field
// at a time. The recorded size covers the whole file, body plus the 16 trailer bytes, while the
// checksum covers the body alone, so an empty body is stamped with size 16. The first test settles
// the byte layout in memory; the others write images to disk and let CheckFileTrailer judge them.
std::string Stamped(const std::string& body) {
  const auto trailer =
      EncodeTrailer({static_cast<uint32_t>(body.size() + kTrailerSize), Crc32Of(body)});
  return body + std::string(trailer.data(), trailer.size());
}

TEST(TrailerTest, LayoutIsMarkerSizeChecksumMarkerLeastSignificantByteFirst) {
  const auto bytes = EncodeTrailer({0x01020304u, 0xA1B2C3D4u});
  // The literal is split before the second marker because a hex escape swallows every hex digit
  // after it, and D and E are hex digits.
  EXPECT_EQ(std::string(bytes.data(), bytes.size()),
            std::string("DEDO\x04\x03\x02\x01\xD4\xC3\xB2\xA1"
                        "DEDO",
                        16));
  const auto decoded = DecodeTrailer(std::string_view(bytes.data(), bytes.size()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->size, 0x01020304u);
  EXPECT_EQ(decoded->checksum, 0xA1B2C3D4u);

  EXPECT_FALSE(DecodeTrailer(std::string("DEDO") + std::string(12, 'x')));
  EXPECT_FALSE(DecodeTrailer(std::string(12, 'x') + "DEDO"));
  EXPECT_FALSE(DecodeTrailer("DEDODEDO"));  // too short to be one
  // The markers alone decide here: a size of 0xFFFFFFFF still counts as a trailer, and comparing
  // it with the real file is CheckFileTrailer's work.
  EXPECT_TRUE(EndsInTrailer(std::string("DEDO") + std::string(8, '\xFF') + "DEDO"));
}

TEST(TrailerTest, FileIsCheckedAgainstItsOwnTrailer) {
  // Larger than the check's block, so the blocks join up.
  std::string body(700 * 1024 + 13, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + (i >> 9));
  const std::string good = Stamped(body);
  struct Case {
    const char* what;
    std::function<std::string()> bytes;
    TrailerCheck expected;
  };
  // A wrong size is reported ahead of a changed body: the grown file has both, and kWrongSize is
  // expected.
  const Case cases[] = {
      {"intact", [&] { return good; }, TrailerCheck::kIntact},
      {"intact, empty body", [&] { return Stamped(""); }, TrailerCheck::kIntact},
      {"byte changed in the first block",
       [&] {
         auto b = good;
         b[5] ^= 1;
         return b;
       },
       TrailerCheck::kWrongChecksum},
      {"byte changed in the last block",
       [&] {
         auto b = good;
         // The trailer takes the last 16 bytes, so the 17th from the end is the body's last byte.
         b[b.size() - 17] ^= 1;
         return b;
       },
       TrailerCheck::kWrongChecksum},
      {"checksum field changed",
       [&] {
         auto b = good;
         b[b.size() - 6] ^= 1;
         return b;
       },
       TrailerCheck::kWrongChecksum},
      {"size field changed",
       [&] {
         auto b = good;
         // This is the lowest byte of the size field: the recorded 716829 (716813 + 16) becomes
         // 716828.
         b[b.size() - 12] ^= 1;
         return b;
       },
       TrailerCheck::kWrongSize},
      {"grown before the trailer", [&] { return Stamped(body).insert(0, "x"); },
       TrailerCheck::kWrongSize},
      {"no trailer", [&] { return body; }, TrailerCheck::kMissing},
      {"shorter than a trailer", [&] { return std::string("DEDO"); }, TrailerCheck::kMissing},
      {"empty", [&] { return std::string(); }, TrailerCheck::kMissing},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "prog", c.bytes());
    EXPECT_EQ(CheckFileTrailer(dir / "prog"), c.expected) << c.what;
  }
}

TEST(TrailerTest, WhatCannotBeReadAsAFileIsUnreadable) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(CheckFileTrailer(dir / "missing"), TrailerCheck::kUnreadable);
  EXPECT_EQ(CheckFileTrailer(dir / "folder"), TrailerCheck::kUnreadable);
  // The device opens and reads as empty, yet an empty regular file gives kMissing, so the kind of
  // file matters too.
  EXPECT_EQ(CheckFileTrailer("/dev/null"), TrailerCheck::kUnreadable);
}

}  // namespace
}  // namespace bramble
