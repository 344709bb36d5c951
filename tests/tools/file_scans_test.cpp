// The scans of a file's bytes handed over piece by piece, as the console
// program reads them, against the same scans of the page the file loads
// into: every result the same, wherever the pieces are cut (inside a CR LF,
// between the two characters of a comment's start, inside a string) and
// wherever the 64-byte blocks of the scan fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/line_breaks.hpp"
#include "tools/source_scans.hpp"

namespace bramble::tools {
namespace {

// Pieces of bytes cut at the given sizes, the last one taking the rest.
Pieces CutInto(std::string_view bytes, std::vector<size_t> sizes) {
  auto at = std::make_shared<size_t>(0);
  auto next = std::make_shared<size_t>(0);
  return [=]() -> std::string_view {
    if (*at >= bytes.size()) return {};
    const size_t size = *next < sizes.size() ? sizes[(*next)++] : bytes.size() - *at;
    const std::string_view piece = bytes.substr(*at, std::max<size_t>(size, 1));
    *at += piece.size();
    return piece;
  };
}

std::vector<SummaryEntry> SummaryOf(const Pieces& pieces) {
  std::vector<SummaryEntry> entries;
  SummaryEntriesOfFile(pieces, [&](const SummaryEntry& entry) { entries.push_back(entry); });
  return entries;
}

// The four scans of bytes cut by sizes against those of its page.
void ExpectAsOnThePage(const std::string& bytes, const std::vector<size_t>& sizes) {
  const std::string page = ToPageText(bytes);
  const std::string where = "cut " + ::testing::PrintToString(sizes) + " of \"" + bytes + "\"";
  ASSERT_EQ(CountBracketsOfFile(CutInto(bytes, sizes)), CountBrackets(page)) << where;
  ASSERT_EQ(CountLinesOfFile(CutInto(bytes, sizes)), CountLines(page)) << where;
  ASSERT_EQ(CodeChecksumOfFile(CutInto(bytes, sizes)), CodeChecksum(page)) << where;
  ASSERT_EQ(SummaryOf(CutInto(bytes, sizes)), SummaryEntries(page)) << where;
}

// Sources with each kind of line break where the page's results depend on
// it: a line comment or a string that a break ends or not, a comment's
// start or end next to a break, a last line with and without a break.
const char* const kFixtures[] = {
    "",
    "a",
    "\r",
    "x\r",
    "\n\n",
    "class A {\r\n  int x; // {c}\r\n}\r\n",
    "class A {\n  /* a\n b */ String s = \"x y\";\n}\n",
    "a\rb\r\rc{",
    "x\r\ny\nz\r\r\n\nw",
    "int a; //{\r\nint b; /*{*/ c;\r",
    "\"open\r\n{ still\" {\n\"\rx",
    "a /*/ b */ c\r/\r/ d\n/\n* e */",
    "x */ y\r*/ z",
    "\tpublic int\tx;\npackage p;\r  private\r\nclass C ",
    "  \xC3\xA9; \xE9 public int y; // \xFF\n\"\xE9 (\"",
};

TEST(FileScansTest, AsOnThePageWhereverThePiecesAndBlocksAreCut) {
  for (const char* fixture : kFixtures) {
    // Spaces in front move each byte of the fixture across a block's edge.
    for (size_t shift = 0; shift <= 66; ++shift) {
      const std::string bytes = std::string(shift, ' ') + fixture;
      ExpectAsOnThePage(bytes, {});                                    // one piece
      ExpectAsOnThePage(bytes, std::vector<size_t>(bytes.size(), 1));  // a byte at a time
      if (shift % 11 != 0) continue;  // the two-piece cuts of a few shifts
      for (size_t cut = 1; cut < bytes.size(); ++cut) ExpectAsOnThePage(bytes, {cut});
    }
  }
}

TEST(FileScansTest, AsOnThePageOnGeneratedFiles) {
  std::mt19937 random(2024);
  static constexpr char kAlphabet[] = "\"/*/* a\t*/\"x{}()[]\r\n\r\n7 ";
  for (int round = 0; round < 1500; ++round) {
    std::string bytes(random() % 300, ' ');
    for (char& c : bytes) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    std::vector<size_t> sizes(random() % 6);
    for (size_t& size : sizes) size = 1 + random() % 90;
    ExpectAsOnThePage(bytes, sizes);
  }
}

TEST(FileScansTest, ALineLongerThanThePiecesCountsAsOnThePage) {
  // One line far longer than a piece, its code in a string that a CR ends
  // nowhere: the counts come out as on the page.
  const std::string bytes = "s = \"" + std::string(3 << 20, '{') + "\"; t = {\r\n";
  ExpectAsOnThePage(bytes, std::vector<size_t>(4, 1 << 20));
  const BracketCounts counts = CountBracketsOfFile(CutInto(bytes, {1 << 20, 1 << 20}));
  EXPECT_EQ(counts[0], 1);
}

}  // namespace
}  // namespace bramble::tools
