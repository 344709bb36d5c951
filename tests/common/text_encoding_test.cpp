#include "common/text_encoding.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "support/encoded_samples.hpp"

namespace bramble {
namespace {

using testing::EncodedCase;
using testing::kEncodedCases;

using namespace std::string_literals;

TEST(TextEncodingTest, DetectsDecodesAndEncodesBackEachEncoding) {
  for (const EncodedCase& c : kEncodedCases) {
    SCOPED_TRACE(c.name);
    const std::optional<const TextEncoding*> detected = DetectEncoding(c.bytes);
    ASSERT_TRUE(detected.has_value());
    EXPECT_EQ((*detected)->shown_name, c.shown_name);
    EXPECT_EQ(DecodeText(**detected, c.bytes), c.text);
    EXPECT_EQ(EncodeText(**detected, c.text), c.bytes);
  }
}

// A sink that keeps what it is handed, in the pieces it was handed them.
struct StringSink : ByteSink {
  std::string bytes;
  void Append(std::string_view piece) override { bytes.append(piece); }
};

TEST(TextEncodingTest, EncodesTextHandedOverInPiecesThatSplitCharacters) {
  for (const EncodedCase& c : kEncodedCases) {
    SCOPED_TRACE(c.name);
    const TextEncoding& encoding = *EncodingNamed(c.shown_name);
    for (size_t piece : {1, 2, 5}) {
      StringSink out;
      EncodingSink sink(encoding, out);
      for (size_t at = 0; at < c.text.size(); at += piece) sink.Append(c.text.substr(at, piece));
      sink.Finish();
      EXPECT_EQ(out.bytes, c.bytes) << "pieces of " << piece;
    }
  }
}

// Saving converts the page's CR LF pairs as it encodes, in one pass; lone CR
// and LF bytes pass as they are, on the table's path and on glibc's.
TEST(TextEncodingTest, EncodingConvertsThePagesLineBreaksOnTheWay) {
  for (const EncodedCase& c : kEncodedCases) {
    SCOPED_TRACE(c.name);
    const TextEncoding& encoding = *EncodingNamed(c.shown_name);
    const std::string page = ToPageText(c.text) + "lone\rcr, lone\nlf, end\r\n\r";
    for (LineBreak style : {LineBreak::kLf, LineBreak::kCr, LineBreak::kCrLf}) {
      StringSink out;
      EncodingSink sink(encoding, out, style);
      sink.Append(page);
      sink.Finish();
      EXPECT_EQ(out.bytes, EncodeText(encoding, FromPageText(page, style)))
          << static_cast<int>(style);
    }
  }
}

// Short files the detector cannot place, and bytes that are not what the
// detector took them for: no encoding is claimed, so the page keeps the
// bytes as they are.
TEST(TextEncodingTest, UnsureOrUnfaithfulDetectionClaimsNothing) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a lone Shift-JIS blank", "class A { // \x81\x40 }"},
      {"a short Shift-JIS comment", "class A {\n  // \x8E\x9E\x8Cv\x82\xCC\x90j\n}\n"},
      // The Shift-JIS comment, cut inside its last character.
      {"Shift-JIS cut short", kEncodedCases[0].bytes + "\x82"},
      {"a byte order mark and an odd byte", "\xFF\xFE/\0/"s},
      {"a byte order mark on a lone half of a pair", "\xFF\xFE\x00\xD8"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectEncoding(c.bytes), std::nullopt);
  }
}

TEST(TextEncodingTest, ACharacterTheEncodingCannotHoldStopsTheEncoding) {
  const struct {
    const char* encoding;
    std::string text;
    std::string refused;
  } cases[] = {
      {"Shift_JIS", "// \xE6\x99\x82 \xE2\x82\xAC\n", "\xE2\x82\xAC"},  // the euro sign
      {"ISO-8859-1", "// caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D", "\xE2\x80\x9C"},
      {"KOI8-R", "// \xC3\xA9", "\xC3\xA9"},
      {"windows-1252", "// \xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // beyond the first plane
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    try {
      EncodeText(*EncodingNamed(c.encoding), c.text);
      ADD_FAILURE() << "encoded";
    } catch (const CannotEncode& error) {
      EXPECT_EQ(error.what(), c.refused);
    }
  }
  // Text that stops inside a character is refused at the end.
  StringSink out;
  EncodingSink sink(*EncodingNamed("Shift_JIS"), out);
  sink.Append("\xE6\x99");
  EXPECT_THROW(sink.Finish(), CannotEncode);
}

TEST(TextEncodingTest, EveryRowConvertsAndNamesItsSupersetInTheTable) {
  for (const TextEncoding& encoding : TextEncodings()) {
    SCOPED_TRACE(std::string(encoding.shown_name));
    EXPECT_EQ(EncodingNamed(encoding.shown_name), &encoding);
    // Java's own characters are the same bytes in every encoding but UTF-16:
    // the backslash and the tilde too, which strict Shift_JIS would make a
    // yen sign and an overline.
    const std::string ascii = "class A { String s = \"\\n~\"; }\r\n";
    const std::string bytes = EncodeText(encoding, ascii);
    EXPECT_EQ(DecodeText(encoding, bytes), ascii);
    if (encoding.byte_order_mark.empty()) {
      EXPECT_EQ(bytes, ascii);
    }
    if (!encoding.superset.empty()) {
      EXPECT_NE(EncodingNamed(encoding.superset), nullptr);
    }
  }
  EXPECT_EQ(EncodingNamed("shift_jis")->shown_name, "Shift_JIS");
  EXPECT_EQ(EncodingNamed("UTF-8"), nullptr);
}

}  // namespace
}  // namespace bramble
