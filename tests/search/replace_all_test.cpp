// Replace All: one pass and one edit, which must leave a page exactly as
// the repeated find-and-replace leaves it.
#include "search/replace_all.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/memory_page.hpp"
#include "literal_find.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using search::ReplaceAllInPage;

// Offsets and lengths here count bytes. The expected caret stands right behind the last
// replacement, in the coordinates of the new text: "a-b-c" without its dashes is "abc", and the
// second dash stood behind "ab", hence 2. The count is what ReplaceAllInPage returns.
struct ReplaceCase {
  const char* what;
  std::string text;
  int64_t sel_start, sel_length;
  std::string find, replace;
  bool match_case, whole_word;
  std::string result;
  int64_t caret;  // nothing is selected afterwards
  int64_t count;
};

// The search starts behind the selection and does not wrap round. With "abc abc abc" and 4+3
// selected it begins at 7, finds only the match at 8, and the caret lands at 8 + 1 = 9.
const ReplaceCase kReplaceCases[] = {
    {"each a once, searching on after each insertion", "aaa", 0, 0, "a", "aa", false, false,
     "aaaaaa", 6, 3},
    {"a replacement holding the find text", "xax", 0, 0, "a", "bab", false, false, "xbabx", 4, 1},
    {"without case every spelling", "Graphics g; graphics h; GRAPHICS i;", 0, 0, "graphics",
     "Graphics2D", false, false, "Graphics2D g; Graphics2D h; Graphics2D i;", 38, 3},
    {"with case only the exact one", "Graphics g; graphics h;", 0, 0, "Graphics", "G2", true, false,
     "G2 g; graphics h;", 2, 1},
    {"the selected match and all before it stay", "abc abc abc", 4, 3, "abc", "x", false, false,
     "abc abc x", 9, 1},
    {"matches do not overlap", "aaaa", 0, 0, "aa", "b", false, false, "bb", 2, 2},
    {"an empty replacement removes", "a-b-c", 0, 0, "-", "", false, false, "abc", 2, 2},
    {"whole words pass over the word at the caret", "foo food foo", 0, 0, "foo", "bar", false, true,
     "foo food bar", 12, 1},
    {"whole words from a blank", " foo food foo", 0, 0, "foo", "bar", false, true, " bar food bar",
     13, 2},
    {"line breaks are bytes like any other", "a\r\nb\r\n", 0, 0, "\r\n", " ", false, false, "a b ",
     4, 2},
};

TEST(ReplaceAllTest, ReplacesWhatTheRepeatedReplacingWould) {
  for (const ReplaceCase& c : kReplaceCases) {
    MemoryPage page;
    page.Load(c.text);
    page.SetSelection(c.sel_start, c.sel_length);
    // The first option is the direction, which has no effect on Replace All; a test further down
    // shows that.
    EXPECT_EQ(ReplaceAllInPage(page, c.find, c.replace, {true, c.match_case, c.whole_word}),
              c.count)
        << c.what;
    EXPECT_EQ(page.Text(), c.result) << c.what;
    EXPECT_EQ(page.SelStart(), c.caret) << c.what;
    EXPECT_EQ(page.SelLength(), 0) << c.what;
    // One edit, which one Undo takes back whole.
    page.Undo();
    EXPECT_EQ(page.Text(), c.text) << c.what;
    // A second undo step here would mean that the replacements went in as several edits.
    EXPECT_FALSE(page.CanUndo()) << c.what;
  }
}

TEST(ReplaceAllTest, NothingFoundLeavesThePageAlone) {
  // An empty find text counts as not found. It has no length to move the search on by, so it needs
  // a case of its own.
  for (const char* find : {"zzz", ""}) {
    MemoryPage page;
    page.Load("abc abc");
    // A selection that is neither empty nor at the start shows up a caret that was moved or a
    // selection that was collapsed.
    page.SetSelection(1, 2);
    EXPECT_EQ(ReplaceAllInPage(page, find, "x", {}), 0);
    EXPECT_EQ(page.Text(), "abc abc");
    EXPECT_EQ(page.SelStart(), 1);
    EXPECT_EQ(page.SelLength(), 2);
    EXPECT_FALSE(page.CanUndo()) << "no edit at all";
  }
}

TEST(ReplaceAllTest, TheDirectionOfTheOptionsIsIgnored) {
  MemoryPage page;
  page.Load("ab ab ab");
  // The caret stands before the second of three matches. Going forward replaces those at 3 and 6
  // and gives 2; going backward would have changed the one at 0 instead.
  page.SetSelection(3, 0);
  EXPECT_EQ(ReplaceAllInPage(page, "ab", "c", {false, false, false}), 2);
  EXPECT_EQ(page.Text(), "ab c c");
}

// Texts far larger than one step of the page's rewrite: matches close
// together, apart by about the stretch kept in place, and far apart, a
// match across a window's end, and a find text longer than a window. The
// result is the plain replacing of every occurrence.
TEST(ReplaceAllTest, LongTextsComeOutAsThePlainReplacing) {
  struct Case {
    const char* what;
    std::string find, replace;
    // The number of gaps is also the expected count, which holds only while the filler dots, "head
    // " and " tail" add no match of their own.
    std::vector<size_t> gaps;  // the bytes before each match, in turn
  };
  const std::string long_find(TextPage::kRewriteWindow + 7, 'F');
  // clang-format off
  const std::vector<Case> cases = {
      {"close, apart and far", "Graphics", "Graphics2D",
       {0, 0, 1, 100, 1023, 1024, 1025, 5000, 300000, 2, 700000, 3}},
      {"shrinking to nothing", "Graphics", "", {10, 0, 2000, 1, 270000, 0}},
      {"a match across each window's end", "Graphics", "G",
       {TextPage::kRewriteWindow - 4, TextPage::kRewriteWindow - 8, 1}},
      {"a find longer than a window", long_find, "short", {5, 0, 3000, 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string text = "head ";
    for (const size_t gap : c.gaps) text += std::string(gap, '.') + c.find;
    text += " tail";
    std::string expected;
    size_t kept = 0;
    // The expected text is built by searching the original only, from the end of the previous
    // match. Inserted text is therefore never searched, and "Graphics2D" does not count as a new
    // "Graphics".
    for (size_t at = text.find(c.find); at != std::string::npos; at = text.find(c.find, kept)) {
      expected.append(text, kept, at - kept);
      expected += c.replace;
      kept = at + c.find.size();
    }
    expected.append(text, kept);

    MemoryPage page;
    page.Load(text);
    // Case matching is on because the expected text was built with an exact byte search.
    EXPECT_EQ(ReplaceAllInPage(page, c.find, c.replace, {true, true, false}),
              static_cast<int64_t>(c.gaps.size()))
        << c.what;
    // Comparing inside EXPECT_TRUE keeps a failure from printing texts of several hundred thousand
    // bytes.
    EXPECT_TRUE(page.Text() == expected) << c.what;
    // The 5 is the length of " tail", so the caret must stand right behind the last replacement.
    EXPECT_EQ(page.SelStart(), static_cast<int64_t>(expected.size() - 5)) << c.what;
    page.Undo();
    EXPECT_TRUE(page.Text() == text) << c.what;
    // Behind the restored stretch.
    EXPECT_EQ(page.SelStart(), static_cast<int64_t>(text.size() - 5)) << c.what;
    EXPECT_FALSE(page.CanUndo()) << c.what;
  }
}

// What a page and the form show after a Replace All, as one text, so a
// difference reads as one.
class ReplaceAllPropertyTest : public FormFixture {
 protected:
  // The selection reads as start+length, so "3+0" is a caret at 3. The flags and status panels are
  // included so that a run which gets the text right but leaves the form in another state still
  // differs.
  std::string State(PageId page) {
    const MemoryPage& p = PageOf(page);
    return "text \"" + p.Text() + "\" selection " + std::to_string(p.SelStart()) + "+" +
           std::to_string(p.SelLength()) + (form->Project().Modified() ? " modified" : "") +
           (form->Project().Compiled() ? " compiled" : "") + " caret panel " +
           form->StatusText(StatusPanel::kCaret) + " modified panel " +
           form->StatusText(StatusPanel::kModified);
  }
  // A page as a loaded project leaves it, with the selection given.
  void Prepare(PageId page, const std::string& text, int64_t start, int64_t length) {
    // Both runs of a round start from here, so text, flags and selection left by the run before
    // are all overwritten. Starting unmodified and compiled lets a change to either flag show in
    // State.
    PageOf(page).Load(text);
    form->Project().ClearModified();
    form->Project().SetCompiled();
    PageOf(page).SetSelection(start, length);
  }
};

// The count is in pieces, not bytes: the line break, the accented letter and "ab" take two bytes
// each. Blank, underscore and digit are there to try the word boundaries, the two cases of "a" to
// try case matching.
std::string Pieces(std::mt19937& random, int count) {
  static const char* const kPieces[] = {"a", "A", "b", " ", "_", "1", "\r\n", "\xC3\xA9", "ab"};
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::string text;
  for (int i = 0; i < count; ++i) text += kPieces[piece(random)];
  return text;
}

TEST_F(ReplaceAllPropertyTest, TheOnePassGivesWhatTheRepeatedReplacingGives) {
  Create();
  // The fixed seed brings a failing round back on the next run.
  std::mt19937 random(7);
  constexpr PageId kPages[] = {PageId::kSource, PageId::kHtml, PageId::kLogbook};
  for (int round = 0; round < 3000; ++round) {
    const PageId page = kPages[random() % 3];
    // The dialog call below names no page, so the page under test has to be the form's current
    // one.
    form->PageControlChange(page);
    const std::string text = Pieces(random, std::uniform_int_distribution<int>(0, 24)(random));
    std::string find = Pieces(random, 1 + random() % 2);
    // Random find texts often miss, so about half the rounds with text cut one to three bytes out
    // of it. The cut may split a line break or the accented letter, which also tries matches on
    // single bytes of them.
    if (!text.empty() && random() % 2 == 0)
      find = text.substr(random() % text.size(), 1 + random() % 3);
    // Replacements often hold the find text, as in a to aa.
    std::string replace = Pieces(random, random() % 3);
    // A search that read its own insertions again would go wrong here, as with "a" replaced by
    // "ab".
    if (random() % 3 == 0) replace = find + replace;
    const auto size = static_cast<int64_t>(text.size());
    const int64_t start = size == 0 ? 0 : static_cast<int64_t>(random() % (size + 1));
    // The selection may reach the end of the text but not pass it: with size 5 and start 3 the
    // length is 0 to 2, and with start 5 it is 0.
    const int64_t length = static_cast<int64_t>(random() % (size - start + 1));
    const bool match_case = random() % 2 == 0;
    const bool whole_word = random() % 2 == 0;
    const std::string what = "text \"" + text + "\" selection " + std::to_string(start) + "+" +
                             std::to_string(length) + " find \"" + find + "\" replace \"" +
                             replace + "\" case " + std::to_string(match_case) + " word " +
                             std::to_string(whole_word);

    Prepare(page, text, start, length);
    LiteralReplaceAll(PageOf(page), find, replace, match_case, whole_word);
    // Kept as text before the same page is prepared again for the second run.
    const std::string expected = State(page);

    Prepare(page, text, start, length);
    form->FindReplace().SetReplaceDialog({find, replace, match_case, whole_word});
    // The second run goes through the form's dialog rather than ReplaceAllInPage, so the flags and
    // panels are compared along with the text.
    form->FindReplace().ReplaceDialogReplace(search::ReplaceButton::kReplaceAll);
    ASSERT_EQ(State(page), expected) << what;
    // A round without a match may leave nothing to undo; the comparison of states has then already
    // covered it.
    if (PageOf(page).CanUndo()) {
      PageOf(page).Undo();
      ASSERT_EQ(PageOf(page).Text(), text) << "one Undo takes it all back; " << what;
      ASSERT_FALSE(PageOf(page).CanUndo()) << what;
    }
  }
}

}  // namespace
}  // namespace bramble::testing
