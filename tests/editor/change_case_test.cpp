// Edit › Change Case: the five conversions on text, and the commands on the
// pages.
#include "editor/change_case.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/memory_page.hpp"
#include "common/page_access.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using editor::InvertCase;
using editor::LowerCase;
using editor::ProperCase;
using editor::StyleCase;
using editor::UpperCase;

// Holds one text with its expected result under each of the five conversions, then tests the
// commands that apply them. The conversions are checked as plain functions on a table and on the
// non-letter bytes. The commands are then run through the form, where selection, caret, undo and
// menu state count, and last on a bare set of pages, where only the choice of page counts. In the
// table, proper case raises the first letter of each run of letters and lowers the rest, so "2nd"
// gives "2Nd"; style case raises consonants and lowers vowels, with y among them, so "style" gives
// "STyLe".
struct CaseRow {
  std::string text;
  std::string upper, lower, proper, invert, style;
};

// clang-format off
const CaseRow kCaseRows[] = {
    {"hello world", "HELLO WORLD", "hello world", "Hello World", "HELLO WORLD", "HeLLo WoRLD"},
    {"LOWER", "LOWER", "lower", "Lower", "lower", "LoWeR"},
    {"HELLO-WORLD x2y", "HELLO-WORLD X2Y", "hello-world x2y", "Hello-World X2Y",
     "hello-world X2Y", "HeLLo-WoRLD X2y"},
    {"mcDONALD's", "MCDONALD'S", "mcdonald's", "Mcdonald'S", "MCdonald'S", "MCDoNaLD'S"},
    {"2nd", "2ND", "2nd", "2Nd", "2ND", "2ND"},
    {"Invert", "INVERT", "invert", "Invert", "iNVERT", "iNVeRT"},
    {"Yes, I DO.", "YES, I DO.", "yes, i do.", "Yes, I Do.", "yES, i do.", "yeS, i Do."},
    {"style", "STYLE", "style", "Style", "STYLE", "STyLe"},
    {"Yes", "YES", "yes", "Yes", "yES", "yeS"},
    {"", "", "", "", "", ""},
    // Bytes above 127 keep their case and are no letters to proper case.
    {"\xC3\xA9t\xC3\xA9 \xE9t\xC9", "\xC3\xA9T\xC3\xA9 \xE9T\xC9", "\xC3\xA9t\xC3\xA9 \xE9t\xC9",
     "\xC3\xA9T\xC3\xA9 \xE9T\xC9", "\xC3\xA9T\xC3\xA9 \xE9T\xC9", "\xC3\xA9T\xC3\xA9 \xE9T\xC9"},
    // Line breaks stay; the first letter after one starts a run.
    {"one\r\ntwo\tthree", "ONE\r\nTWO\tTHREE", "one\r\ntwo\tthree", "One\r\nTwo\tThree",
     "ONE\r\nTWO\tTHREE", "oNe\r\nTWo\tTHRee"},
    // The bytes 0x20 away from the letters are no letters.
    {"@[`{ z", "@[`{ Z", "@[`{ z", "@[`{ Z", "@[`{ Z", "@[`{ Z"},
};
// clang-format on

TEST(CaseConversionTest, EachConversionOnTheTable) {
  for (const CaseRow& row : kCaseRows) {
    EXPECT_EQ(UpperCase(row.text), row.upper) << "upper of " << row.text;
    EXPECT_EQ(LowerCase(row.text), row.lower) << "lower of " << row.text;
    EXPECT_EQ(ProperCase(row.text), row.proper) << "proper of " << row.text;
    EXPECT_EQ(InvertCase(row.text), row.invert) << "invert of " << row.text;
    EXPECT_EQ(StyleCase(row.text), row.style) << "style of " << row.text;
  }
}

TEST(CaseConversionTest, EveryByteOutsideTheAsciiLettersPassesThrough) {
  std::string all;
  // The counter is an int because a char could not hold 256 and the loop would never end. The 52
  // letters are left out, which leaves 204 bytes, the zero byte among them.
  for (int c = 0; c < 256; ++c) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter) all += static_cast<char>(c);
  }
  // The list deduces a single function pointer type, so it compiles only while the five
  // conversions share one signature and none is overloaded.
  for (auto conversion : {UpperCase, LowerCase, ProperCase, InvertCase, StyleCase}) {
    EXPECT_EQ(conversion(all), all);
  }
}

class ChangeCaseTest : public FormFixture {};

TEST_F(ChangeCaseTest, ACommandReplacesTheSelectionAsOneEdit) {
  struct Case {
    const char* item;
    const char* converted;
  };
  const Case cases[] = {
      {"Upper1", "say HELLO WORLD!"},  {"Lower1", "say hello world!"},
      {"Proper1", "say Hello World!"}, {"Invert1", "say HELLO wORLD!"},
      {"Style1", "say HeLLo WoRLD!"},
  };
  Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    MemoryPage& source = PageOf(PageId::kSource);
    source.Load("say hello World!");
    // Loading and earlier rows may have marked the project, so the flag is cleared to make the
    // check below depend on this command alone.
    form->Project().ClearModified();
    source.SetSelection(4, 11);
    ASSERT_TRUE(form->Menus().Item("Change1").enabled);
    form->MenuClick(c.item);
    EXPECT_EQ(source.Text(), c.converted);
    EXPECT_EQ(source.SelStart(), 15) << "the caret behind the converted text";
    EXPECT_EQ(source.SelLength(), 0);
    EXPECT_TRUE(form->Project().Modified());
    EXPECT_EQ(form->StatusText(StatusPanel::kCaret), "16 : 1");
    EXPECT_FALSE(form->Menus().Item("Change1").enabled) << "nothing is selected any more";
    // A single Undo must bring back the whole text, which holds only if the replacement was
    // recorded as one step.
    source.Undo();
    EXPECT_EQ(source.Text(), "say hello World!");
  }
}

// The one role Change Case takes: four pages in memory and which page is
// shown. Without the form, no menu state stands between the command and a
// page it must leave alone: the controller's own rule is what is tested.
class PagesDouble : public PageAccess {
 public:
  // An index outside the four pages makes at() throw, so a command that asked for such a page
  // would fail the test instead of reading past the array.
  TextPage& Page(PageId page) override { return pages.at(PageIndex(page)); }
  const TextPage& Page(PageId page) const override { return pages.at(PageIndex(page)); }
  PageId ActivePage() const override { return active; }
  // Only records the page. No menu or status update follows, as it would on the form.
  void PageControlChange(PageId page) override { active = page; }

  std::array<MemoryPage, kTextPageCount> pages;
  PageId active = PageId::kSource;
};

TEST(ChangeCaseCommandTest, OnlyThePagesAPersonMayChangeAreConverted) {
  struct Case {
    PageId page;
    bool converted;
  };
  const Case cases[] = {
      {PageId::kSource, true},  {PageId::kErrors, false},   {PageId::kHtml, true},
      {PageId::kLogbook, true}, {PageId::kSettings, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(RowOf(c.page).caption);
    PagesDouble pages;
    editor::ChangeCase change_case(pages);
    // Every page gets the same text and a full selection, so a conversion on the wrong page would
    // show up.
    for (MemoryPage& page : pages.pages) {
      page.Load("abc");
      page.SetSelection(0, 3);
    }
    // The page is switched after the controller was built, so the controller has to look up the
    // active page when the command runs.
    pages.PageControlChange(c.page);
    change_case.Upper1Click();
    // All four pages are compared each time. With the settings page active none of them may
    // change, and otherwise at most the active one becomes "ABC".
    for (int i = 0; i < kTextPageCount; ++i) {
      const bool converted = c.converted && static_cast<int>(c.page) == i;
      EXPECT_EQ(pages.pages[i].Text(), converted ? "ABC" : "abc") << "page " << i;
    }
  }
}

}  // namespace
}  // namespace bramble::testing
