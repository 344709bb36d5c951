// The plain edit commands: each acts on the active page where it applies,
// whichever way it is chosen, and leaves every other page alone.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

constexpr PageId kTextPages[] = {PageId::kSource, PageId::kErrors, PageId::kHtml, PageId::kLogbook};
constexpr PageId kAllPages[] = {PageId::kSource, PageId::kErrors, PageId::kHtml, PageId::kLogbook,
                                PageId::kSettings};

std::string Caption(PageId page) { return RowOf(page).caption; }

struct PageState {
  std::string text;
  int64_t sel_start, sel_length;
  friend bool operator==(const PageState&, const PageState&) = default;
};

struct EditCase {
  const char* item;  // the command row that runs
  std::set<PageId> acts_on;
  // What the acting page holds afterwards, and the clipboard.
  PageState after;
  std::string clipboard;
};

class EditCommandTest : public FormFixture {
 protected:
  // "hello world!" with "hello" selected on every page; the "!" typed on
  // each page gives Undo something to undo.
  void Prepare() {
    for (PageId page : kTextPages) {
      PageOf(page).Load("hello world\r\n");
      PageOf(page).SetSelection(11, 0);
      PageOf(page).ReplaceSelection("!");
      PageOf(page).SetSelection(0, 5);
    }
    MemoryPage::Clipboard() = "clip";
  }
  PageState StateOf(PageId page) {
    const MemoryPage& p = PageOf(page);
    return {p.Text(), p.SelStart(), p.SelLength()};
  }
  // Runs an item's handler directly, past the menus' enabled states, so the
  // handler's own page rule is what is checked.
  void RunHandler(std::string_view item) {
    for (const CommandRow& row : form->Commands()) {
      if (row.item == item) return row.run(row.argument);
    }
    ADD_FAILURE() << "no command row for " << item;
  }
};

TEST_F(EditCommandTest, EachCommandActsOnTheActivePageWhereItApplies) {
  const std::set<PageId> kEditable = {PageId::kSource, PageId::kHtml, PageId::kLogbook};
  const std::set<PageId> kAnyText(std::begin(kTextPages), std::end(kTextPages));
  const EditCase cases[] = {
      {"Undo1", kEditable, {"hello world\r\n", 11, 0}, "clip"},
      {"Cut1", kEditable, {" world!\r\n", 0, 0}, "hello"},
      {"Copy1", kAnyText, {"hello world!\r\n", 0, 5}, "hello"},
      {"Paste1", kEditable, {"clip world!\r\n", 4, 0}, "clip"},
      {"Delete1", kEditable, {" world!\r\n", 0, 0}, "clip"},
      {"SelectAll1", kAnyText, {"hello world!\r\n", 0, 14}, "clip"},
      // The context menu's entries run the same handlers.
      {"Undo2", kEditable, {"hello world\r\n", 11, 0}, "clip"},
      {"Cut2", kEditable, {" world!\r\n", 0, 0}, "hello"},
      {"Copy2", kAnyText, {"hello world!\r\n", 0, 5}, "hello"},
      {"Paste2", kEditable, {"clip world!\r\n", 4, 0}, "clip"},
      {"Delete2", kEditable, {" world!\r\n", 0, 0}, "clip"},
      {"SelectAll2", kAnyText, {"hello world!\r\n", 0, 14}, "clip"},
  };
  Create();
  for (const EditCase& c : cases) {
    for (PageId active : kAllPages) {
      Prepare();
      form->PageControlChange(active);
      std::map<PageId, PageState> before;
      for (PageId page : kTextPages) before[page] = StateOf(page);

      RunHandler(c.item);

      const bool acts = c.acts_on.contains(active);
      const std::string where = std::string(c.item) + " on " + Caption(active);
      for (PageId page : kTextPages) {
        const PageState want = acts && page == active ? c.after : before[page];
        EXPECT_EQ(StateOf(page), want)
            << where << ", page " << Caption(page) << " holds \"" << StateOf(page).text << "\"";
      }
      EXPECT_EQ(MemoryPage::Clipboard(), acts ? c.clipboard : "clip") << where;
    }
  }
  EXPECT_TRUE(dialogs.Shown().empty()) << "edit commands report nothing";
}

TEST_F(EditCommandTest, MenuShortcutAndToolbarReachTheSameCommand) {
  Create();
  form->PageControlChange(PageId::kHtml);
  Prepare();
  form->MenuClick("Cut1");
  EXPECT_EQ(StateOf(PageId::kHtml), (PageState{" world!\r\n", 0, 0}));
  EXPECT_EQ(MemoryPage::Clipboard(), "hello");
  form->ToolButtonClick("PasteButton");
  EXPECT_EQ(StateOf(PageId::kHtml), (PageState{"hello world!\r\n", 5, 0}));
  // With nothing selected Cut is not offered, and choosing it does nothing.
  form->MenuClick("Cut1");
  EXPECT_EQ(StateOf(PageId::kHtml), (PageState{"hello world!\r\n", 5, 0}));
}

TEST_F(EditCommandTest, CommandsWithNothingToWorkOnChangeNothing) {
  Create();
  form->PageControlChange(PageId::kSource);
  PageOf(PageId::kSource).Load("text");
  PageOf(PageId::kSource).SetSelection(2, 0);
  MemoryPage::Clipboard() = "";
  for (const char* item : {"Undo1", "Cut1", "Copy1", "Paste1", "Delete1"}) RunHandler(item);
  EXPECT_EQ(StateOf(PageId::kSource), (PageState{"text", 2, 0}));
  EXPECT_EQ(MemoryPage::Clipboard(), "");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(EditCommandTest, WordWrapToggledTwiceLeavesTheLogbookAsBefore) {
  TMainForm& f = Create();
  f.PageControlChange(PageId::kLogbook);
  ASSERT_TRUE(PageOf(PageId::kLogbook).WordWrap());
  ASSERT_TRUE(f.Menus().Item("WordWrap1").checked);
  f.MenuClick("WordWrap1");
  EXPECT_FALSE(PageOf(PageId::kLogbook).WordWrap());
  EXPECT_FALSE(f.Menus().Item("WordWrap1").checked);
  f.MenuClick("WordWrap1");
  EXPECT_TRUE(PageOf(PageId::kLogbook).WordWrap());
  EXPECT_TRUE(f.Menus().Item("WordWrap1").checked);
  for (PageId page : {PageId::kSource, PageId::kErrors, PageId::kHtml}) {
    EXPECT_FALSE(PageOf(page).WordWrap()) << Caption(page);
  }
  // Away from the Logbook the item is not offered.
  f.PageControlChange(PageId::kSource);
  f.MenuClick("WordWrap1");
  EXPECT_TRUE(f.Menus().Item("WordWrap1").checked);
}

}  // namespace
}  // namespace bramble::testing
