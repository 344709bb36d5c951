// The search on a buffer and on a page: the cases a person meets, the
// bytes that must not fold into each other, long texts, and the fast search
// against the rules written out step by step on generated cases.
#include "search/find_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/memory_page.hpp"
#include "literal_find.hpp"

namespace bramble::testing {
namespace {

using search::FindInPage;
using search::FindInText;
using search::FindOptions;

// The three flags are down, match case and whole word, in that order; a swapped pair still
// compiles and silently tests another rule.
constexpr FindOptions kForward{true, false, false};
constexpr FindOptions kBackward{false, false, false};
constexpr FindOptions kMatchCase{true, true, false};
constexpr FindOptions kWholeWord{true, false, true};
constexpr FindOptions kWholeWordBackward{false, false, true};

// One search: the text, the selection it starts from, what to find, and where the match should
// begin. A forward search begins behind the selection, at sel_start + sel_length; a backward one
// may start a match no later than sel_start minus the find text's length.
struct FindCase {
  const char* what;
  std::string text;
  int64_t sel_start, sel_length;
  std::string find;
  FindOptions options;
  // Byte offset from zero of the match's first byte; nullopt when nothing is to be found.
  std::optional<int64_t> match;
};

// Both the buffer test and the page test run this table, so a row must hold for each. With "bc"
// selected at 1 in "abcabc", forward starts at 3 and hits 4; backward from 4 starts at 4 - 2 = 2
// and hits 1. Whole word forward first leaves the word at the caret: in "foo bar foo" it tries 4,
// then 8, never 0. The literal with \xE9 is split because a hex escape would take the "f" of "foo"
// as one more digit.
const FindCase kFindCases[] = {
    {"forward from the caret", "abcabc", 0, 0, "bc", kForward, 1},
    {"forward from behind a selected match", "abcabc", 1, 2, "bc", kForward, 4},
    {"forward past the last match", "abcabc", 4, 2, "bc", kForward, std::nullopt},
    {"a match ending at the text's end", "abcabc", 3, 0, "abc", kForward, 3},
    {"backward: the match must end before the selection", "abcabc", 4, 2, "bc", kBackward, 1},
    {"backward: a match ending at the selection's start", "abcabc", 3, 0, "abc", kBackward, 0},
    {"backward from too near the start", "abcabc", 1, 0, "bc", kBackward, std::nullopt},
    {"backward: the selection's length plays no part", "abcabc", 3, 3, "bc", kBackward, 1},
    {"without case, upper finds lower", "abcabc", 0, 0, "BC", kForward, 1},
    {"with case, upper does not find lower", "abcabc", 0, 0, "BC", kMatchCase, std::nullopt},
    {"with case, the exact bytes", "abcABC", 0, 0, "BC", kMatchCase, 4},
    {"whole word passes over the word at the caret", "foo bar foo", 0, 0, "foo", kWholeWord, 8},
    {"whole word from the blank after a word", "foo bar foo", 3, 0, "foo", kWholeWord, 8},
    {"whole word from inside a word", "foo bar foo", 1, 0, "bar", kWholeWord, 4},
    {"whole word: no part of a longer word", "x foobar", 0, 0, "foo", kWholeWord, std::nullopt},
    {"whole word: the underscore delimits", "x foo_bar", 0, 0, "foo", kWholeWord, 2},
    {"whole word at the text's very end", "x foo", 0, 0, "foo", kWholeWord, 2},
    {"whole word at the start of a line", "x\r\nfoo", 0, 0, "foo", kWholeWord, 3},
    {"whole word: a byte above 127 delimits",
     "a\xE9"
     "foo b",
     0, 0, "foo", kWholeWord, 2},
    {"whole word: not in the middle of a word", "x afoo b", 0, 0, "foo", kWholeWord, std::nullopt},
    {"whole word never starts with a delimiter", "x  foo", 0, 0, " foo", kWholeWord, std::nullopt},
    {"whole word backward finds the word at the origin", "foo bar foo", 11, 0, "foo",
     kWholeWordBackward, 8},
    {"whole word backward ends after the first word", "foo bar", 7, 0, "fo", kWholeWordBackward,
     std::nullopt},
    {"whole word backward skips parts of words", "foo xfoo", 8, 0, "foo", kWholeWordBackward, 0},
    {"a line break is searched like any byte", "a\r\nb", 0, 0, "\r\nb", kForward, 1},
    {"a selection beyond the text is clamped", "abc", 10, 5, "b", kBackward, 1},
    {"an empty find text finds nothing", "abc", 0, 0, "", kForward, std::nullopt},
    {"an empty text holds nothing", "", 0, 0, "a", kForward, std::nullopt},
    // Only ASCII letters fold: bytes 0x20 apart that are no letters, and
    // letters of other code pages, stay apart.
    {"'@' is not a case of '`'", "`", 0, 0, "@", kForward, std::nullopt},
    {"'[' is not a case of '{'", "{", 0, 0, "[", kForward, std::nullopt},
    {"a Latin-1 capital is not folded", "\xC9", 0, 0, "\xE9", kForward, std::nullopt},
    {"a UTF-8 capital is not folded", "\xC3\x89", 0, 0, "\xC3\xA9", kForward, std::nullopt},
    {"bytes above 127 match themselves", "x\xC3\xA9y", 0, 0, "\xC3\xA9", kForward, 1},
};

TEST(FindInTextTest, FindsWhatTheRulesSay) {
  for (const FindCase& c : kFindCases) {
    EXPECT_EQ(FindInText(c.text, c.sel_start, c.sel_length, c.find, c.options), c.match) << c.what;
  }
}

TEST(FindInPageTest, SelectsTheMatchOrLeavesTheSelection) {
  for (const FindCase& c : kFindCases) {
    MemoryPage page;
    page.Load(c.text);
    page.SetSelection(c.sel_start, c.sel_length);
    // Read back from the page instead of taken from the case, so that a miss is compared with what
    // the page really held, also for the row whose selection lies beyond its text.
    const int64_t start = page.SelStart(), length = page.SelLength();
    EXPECT_EQ(FindInPage(page, c.find, c.options), c.match.has_value()) << c.what;
    if (c.match) {
      EXPECT_EQ(page.SelStart(), *c.match) << c.what;
      EXPECT_EQ(page.SelLength(), static_cast<int64_t>(c.find.size())) << c.what;
    } else {
      EXPECT_EQ(page.SelStart(), start) << c.what;
      EXPECT_EQ(page.SelLength(), length) << c.what;
    }
    // Searching may move the selection but must not edit the text.
    EXPECT_EQ(page.Text(), c.text) << c.what;
  }
}

// Each hit becomes the selection, and the next search starts from it, which is what moves the walk
// on and ends the loop.
TEST(FindInPageTest, WalkingFindNextVisitsEveryMatchOnce) {
  MemoryPage page;
  page.Load("Graphics g;\r\ngraphics h; GRAPHICS i; Graphics2D j;\r\n");
  std::vector<int64_t> found;
  while (FindInPage(page, "graphics", kForward)) found.push_back(page.SelStart());
  // The first line is 11 bytes plus CR LF, so the second starts at 13; its entries are 12 bytes
  // apart, giving 25 and 37. Without whole word, "Graphics2D" counts.
  EXPECT_EQ(found, (std::vector<int64_t>{0, 13, 25, 37}));
  found.clear();
  while (FindInPage(page, "graphics", kWholeWordBackward)) found.push_back(page.SelStart());
  // The last forward search failed and left the match at 37 selected, so this walk starts from
  // there: 37 - 8 = 29 lies inside the word that begins at 25.
  EXPECT_EQ(found, (std::vector<int64_t>{25, 13, 0}));
}

// Several megabytes with the find text where the scan changes gear: across
// the boundary of the scan's blocks, in the last bytes of the text, and
// where a block of sixteen positions would read past the end.
TEST(FindInTextTest, LongTextsAreSearchedToTheirEnds) {
  const int64_t block = int64_t{1} << 20;
  std::string text(3 * block + 5, 'x');
  const std::string find = "Needle";
  // The first match has three bytes on each side of a block boundary, the second has one before it
  // and five behind, and the third fills the last six bytes.
  for (const int64_t at : {block - 3, 2 * block - 1, 3 * block + 5 - 6}) {
    std::string haystack = text;
    haystack.replace(static_cast<size_t>(at), find.size(), find);
    int pumps = 0;
    const search::ScanPump pump = [&pumps] { ++pumps; };
    EXPECT_EQ(FindInText(haystack, 0, 0, "NEEDLE", kForward, pump), at);
    // No pump is passed here or in the whole word search, so the count below belongs to the first
    // search alone.
    EXPECT_EQ(FindInText(haystack, static_cast<int64_t>(haystack.size()), 0, "needle", kBackward),
              at);
    EXPECT_EQ(FindInText(haystack, 0, 0, "Needle", kWholeWord), std::nullopt) << "inside x's";
    // Integer division: the three places give 0, 1 and 2.
    EXPECT_EQ(pumps, static_cast<int>(at / block)) << "one pump per block scanned before it";
  }
  int pumps = 0;
  EXPECT_EQ(FindInText(text, 0, 0, "y", kForward, [&pumps] { ++pumps; }), std::nullopt);
  // Three full blocks pump once each; the five bytes left over add nothing.
  EXPECT_EQ(pumps, 3);
}

// Generated texts from a few pieces chosen to meet every rule: both cases,
// digits, the underscore, line breaks, blanks, bytes above 127 and the
// non-letters that are 0x20 from a letter's byte.
std::string Pieces(std::mt19937& random, int count) {
  // The count is in pieces, not bytes, as some pieces are two bytes long.
  static const char* const kPieces[] = {"a", "A", "b",    "B",        "1",        " ", "_",
                                        "@", "`", "\r\n", "\xC3\xA9", "\xC3\x89", "ab"};
  // Both bounds are inclusive, hence the minus one.
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::string text;
  for (int i = 0; i < count; ++i) text += kPieces[piece(random)];
  return text;
}

TEST(FindInTextTest, AgreesWithTheRulesStepByStepOnGeneratedCases) {
  // A fixed seed, so a failing round comes up again on the next run.
  std::mt19937 random(20240611);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = Pieces(random, std::uniform_int_distribution<int>(0, 40)(random));
    std::string find;
    if (!text.empty() && random() % 2 == 0) {
      const size_t from = random() % text.size();
      // Cutting from the text makes matches frequent. The length is 1 to 4 bytes, and substr
      // shortens it at the text's end; a cut may split a line break or a UTF-8 letter.
      find = text.substr(from, 1 + random() % 4);
    } else {
      // Zero pieces give an empty find text, which must find nothing.
      find = Pieces(random, std::uniform_int_distribution<int>(0, 3)(random));
    }
    const auto size = static_cast<int64_t>(text.size());
    const int64_t start = size == 0 ? 0 : static_cast<int64_t>(random() % (size + 1));
    // Keeps the selection inside the text: with size 10 and start 7 the length is 0 to 3.
    // LiteralFind indexes the text without clamping, so it relies on this.
    const int64_t length = static_cast<int64_t>(random() % (size - start + 1));
    const FindOptions options{random() % 2 == 0, random() % 2 == 0, random() % 2 == 0};
    // Stops at the first disagreement; the message holds every input needed to add the case to the
    // table above.
    ASSERT_EQ(FindInText(text, start, length, find, options),
              LiteralFind(text, start, length, find, options))
        << "text \"" << text << "\" selection " << start << "+" << length << " find \"" << find
        << "\" down " << options.down << " case " << options.match_case << " word "
        << options.whole_word;
  }
}

}  // namespace
}  // namespace bramble::testing
