/*
 * Checks the conversion between a file's line breaks and the CR LF form a page holds, and the
 * strict UTF-8 check. DetectLineBreak takes the style from a file's first break, ToPageText turns
 * each kind of break into CR LF, and FromPageText turns CR LF pairs back into the given style.
 * Tables pin the small cases, and the round trips chain the three functions as loading and saving
 * a file would. The last test holds large conversions against a plain loop that defines the right
 * answer.
 */
#include "common/line_breaks.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace bramble {
namespace {

using namespace std::string_literals;

struct DetectCase {
  std::string bytes;
  LineBreak expected;
};

// Only the first break counts, whatever follows it: "a\nb\r\n" is LF. A CR is not decided until
// the next byte is seen, so "a\r\nb" is CR LF but "a\r\rb\r\n" is CR. Text without a break falls
// back to LF.
TEST(DetectLineBreakTest, StyleOfFirstBreak) {
  const DetectCase cases[] = {
      {"", LineBreak::kLf},
      {"no break", LineBreak::kLf},
      {"a\nb", LineBreak::kLf},
      {"a\r\nb", LineBreak::kCrLf},
      {"a\rb", LineBreak::kCr},
      {"a\r", LineBreak::kCr},
      {"\r\n", LineBreak::kCrLf},
      {"a\r\n\nb\r", LineBreak::kCrLf},
      {"a\nb\r\n", LineBreak::kLf},
      {"a\r\rb\r\n", LineBreak::kCr},
      {"tab\tonly\f\v", LineBreak::kLf},
  };
  for (const DetectCase& c : cases) {
    // PrintToString escapes control bytes, so a failure shows which breaks the input held.
    EXPECT_EQ(DetectLineBreak(c.bytes), c.expected) << ::testing::PrintToString(c.bytes);
  }
}

struct ToPageCase {
  std::string file;
  std::string page;
};

// CR LF is taken as one break before a CR or LF counts alone. "a\r\r\nb\n\rc" therefore has four:
// CR, CR LF, LF, CR. The order LF CR is two breaks, not a pair.
TEST(ToPageTextTest, EveryBreakBecomesCrLf) {
  const ToPageCase cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"\n", "\r\n"},
      {"\r", "\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"\r\r", "\r\n\r\n"},
      {"\n\r", "\r\n\r\n"},
      {"a\r\r\nb\n\rc", "a\r\n\r\nb\r\n\r\nc"},
      {"x\r\n\ny\r", "x\r\n\r\ny\r\n"},
      {"nul\0\nbyte"s, "nul\0\r\nbyte"s},
      {"\t\x0b\x0c\n", "\t\x0b\x0c\r\n"},
  };
  for (const ToPageCase& c : cases) {
    EXPECT_EQ(ToPageText(c.file), c.page) << ::testing::PrintToString(c.file);
  }
}

struct FromPageCase {
  std::string page;
  LineBreak style;
  std::string file;
};

// Only pairs are converted, so the result can form new ones: "\r\r\n" to LF keeps the first CR and
// gives "\r\n", which would load as one break instead of two. Such pages do not survive a round
// trip.
TEST(FromPageTextTest, CrLfPairsBecomeTheStyle) {
  const FromPageCase cases[] = {
      {"", LineBreak::kLf, ""},
      {"abc", LineBreak::kCr, "abc"},
      {"a\r\nb\r\n", LineBreak::kLf, "a\nb\n"},
      {"a\r\nb\r\n", LineBreak::kCr, "a\rb\r"},
      {"a\r\nb\r\n", LineBreak::kCrLf, "a\r\nb\r\n"},
      {"\r\n\r\n", LineBreak::kLf, "\n\n"},
      {"\r\n\r\n", LineBreak::kCr, "\r\r"},
      // Lone CR and LF pass through.
      {"a\rb\r\n", LineBreak::kLf, "a\rb\n"},
      {"a\nb\r\n", LineBreak::kCr, "a\nb\r"},
      {"\r\r\n", LineBreak::kLf, "\r\n"},
      {"\r\n\n", LineBreak::kCr, "\r\n"},
      {"end\r", LineBreak::kLf, "end\r"},
      {"\n", LineBreak::kCr, "\n"},
      {"a\rb\nc", LineBreak::kCrLf, "a\rb\nc"},
  };
  for (const FromPageCase& c : cases) {
    EXPECT_EQ(FromPageText(c.page, c.style), c.file)
        << ::testing::PrintToString(c.page) << " style " << static_cast<int>(c.style);
  }
}

// Holds for pages whose breaks are all CR LF pairs, which is why none here has a lone CR or LF.
TEST(LineBreakTest, RoundTrips) {
  const std::string pages[] = {
      "",
      "one line",
      "a\r\nb\r\n",
      "\r\n\r\n\r\n",
      "class A {\r\n  int x;\r\n}\r\n",
      "no final break\r\nlast",
  };
  for (const LineBreak style : {LineBreak::kLf, LineBreak::kCrLf, LineBreak::kCr}) {
    for (const std::string& page : pages) {
      const std::string file = FromPageText(page, style);
      EXPECT_EQ(ToPageText(file), page) << ::testing::PrintToString(page);
      // A file without breaks is detected as LF whatever style it was written in, so the style can
      // be compared only when a break exists. The byte-for-byte check below still holds then, as
      // there is nothing to convert.
      if (file.find_first_of("\r\n") != std::string::npos) {
        EXPECT_EQ(DetectLineBreak(file), style) << ::testing::PrintToString(file);
      }
      // A file of one style comes back byte for byte.
      EXPECT_EQ(FromPageText(ToPageText(file), DetectLineBreak(file)), file)
          << ::testing::PrintToString(file);
    }
  }
}

TEST(LineBreakTest, LargeText) {
  std::string lf_file;
  std::string page;
  for (int i = 0; i < 200000; ++i) {
    const std::string line =
        "    int value" + std::to_string(i) + " = " + std::to_string(i * 7) + ";";
    lf_file += line + "\n";
    page += line + "\r\n";
  }
  // The LF input grows by one byte for each of its 200000 lines; the next check feeds text already
  // in page form, which must not gain a second CR.
  EXPECT_EQ(ToPageText(lf_file), page);
  EXPECT_EQ(ToPageText(page), page);
  EXPECT_EQ(FromPageText(page, LineBreak::kLf), lf_file);
  EXPECT_EQ(FromPageText(page, LineBreak::kCrLf), page);
}

struct Utf8Case {
  std::string bytes;
  bool valid;
};

// Besides the limits of each sequence length, the table moves the odd byte around eight-byte
// groups. In the "1234567" case the two bytes of é are the eighth and ninth, so a check that skips
// ASCII eight bytes at a time meets the sequence across the edge.
TEST(IsValidUtf8Test, StrictValidation) {
  const Utf8Case cases[] = {
      {"", true},
      {"plain ASCII text, longer than eight bytes\r\n", true},
      {"\0"s, true},
      {"caf\xC3\xA9", true},                            // é
      {"\xE2\x82\xAC", true},                           // €
      {"\xF0\x9F\x98\x80", true},                       // U+1F600
      {"\xF4\x8F\xBF\xBF", true},                       // U+10FFFF
      {"\xED\x9F\xBF", true},                           // U+D7FF
      {"\xEE\x80\x80", true},                           // U+E000
      {"\xC2\x80", true},                               // U+0080
      {"\xE0\xA0\x80", true},                           // U+0800
      {"\xF0\x90\x80\x80", true},                       // U+10000
      {"1234567\xC3\xA9" + std::string(7, '1'), true},  // across the 8-byte blocks
      {"caf\xE9", false},                               // Latin-1
      {"\x80", false},                                  // lone continuation
      {"\xBF", false},
      {"\xC0\x80", false},          // overlong NUL
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x80\x80", false},      // overlong
      {"\xE0\x9F\xBF", false},      // overlong U+07FF
      {"\xF0\x8F\xBF\xBF", false},  // overlong U+FFFF
      {"\xED\xA0\x80", false},      // surrogate U+D800
      {"\xED\xBF\xBF", false},      // surrogate U+DFFF
      {"\xF4\x90\x80\x80", false},  // U+110000
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
      {"\xE2\x82", false},          // truncated
      {"abcdefgh\xE2\x82", false},  // truncated after a block
      {"\xC3\x28", false},          // bad continuation
      {"\xE2\x28\xA1", false},
      {"\xF0\x9F\x98\x28", false},
      {std::string(100, 'a') + "\xFF" + std::string(100, 'a'), false},
      {std::string(100, 'a') + "\xC3\xA9" + std::string(7, 'a'), true},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << ::testing::PrintToString(c.bytes);
  }
}

// Saving converts large pages block by block; whatever falls on a block's
// edge (a CR LF pair, a run of CRs, a lone CR) must come out as a
// byte-at-a-time conversion gives it.
TEST(FromPageTextTest, LargePagesConvertAsByteAtATime) {
  // Knows two styles only: anything but LF comes out as CR, so it must not be called with kCrLf.
  auto reference = [](const std::string& page, LineBreak style) {
    std::string out;
    for (size_t i = 0; i < page.size(); ++i) {
      // The bound is tested before the next byte is read, so a CR ending the page is copied as it
      // is. In "\r\r\n" the first CR is followed by a CR and copied, and the second forms the
      // pair.
      if (page[i] == '\r' && i + 1 < page.size() && page[i + 1] == '\n') {
        out += style == LineBreak::kLf ? "\n" : "\r";
        ++i;
      } else {
        out += page[i];
      }
    }
    return out;
  };
  std::mt19937 random(7);
  // CR is listed twice to make runs of CRs and CR LF pairs frequent. The array has no terminating
  // NUL, so its sizeof is exactly the number of choices.
  const char alphabet[] = {'a', 'b', '\r', '\n', '\r'};
  std::vector<std::string> pages;
  // One byte short of a 64 KiB block, exactly one, one byte over, and a page of three full blocks
  // and a part.
  for (size_t size : {65535u, 65536u, 65537u, 200000u}) {
    std::string page;
    for (size_t i = 0; i < size; ++i) page += alphabet[random() % sizeof alphabet];
    pages.push_back(page);
  }
  // Edges of the 64 KiB blocks: a pair split by the edge, and CRs piling up
  // across it.
  pages.push_back(std::string(65535, 'x') + "\r\n" + "tail");
  // Six CRs lie before the edge at 65536 and fourteen after it. Only the last one pairs with the
  // LF; the other nineteen must come through unchanged.
  pages.push_back(std::string(65530, 'x') + std::string(20, '\r') + "\n" + "tail");
  pages.push_back(std::string(200000, '\r'));
  pages.push_back(std::string(65536, 'x') + "\r");
  for (const std::string& page : pages) {
    for (LineBreak style : {LineBreak::kLf, LineBreak::kCr}) {
      EXPECT_EQ(FromPageText(page, style), reference(page, style))
          << "size " << page.size() << " style " << static_cast<int>(style);
    }
  }
}

}  // namespace
}  // namespace bramble
