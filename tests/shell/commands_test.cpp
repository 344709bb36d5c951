// The command table and its dispatcher: which menu items have a command,
// which clicks can reach it, and what becomes of a command that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ini_file.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;

bool IsClickableLeaf(const MenuModel& menus, const std::string& name) {
  if (!menus.Has(name)) return false;
  const MenuItem& item = menus.Item(name);
  return !item.separator && !item.parent.empty() && menus.Children(name).empty();
}

class CommandTableTest : public FormFixture {
 protected:
  std::map<std::string, int> RowCounts() const {
    std::map<std::string, int> counts;
    for (const CommandRow& row : form->Commands()) ++counts[std::string(row.item)];
    return counts;
  }

  // Everything a click could change, as text, so a difference reads as one:
  // the form's own state, the menus and toolbar, what the window was told,
  // the boxes shown, and every file in the test's folder.
  std::string Everything() const {
    std::string text = "title " + form->Title() + "\nproject " + form->Project().ProjectPath() +
                       (form->Project().Modified() ? " modified" : "") + "\n";
    for (StatusPanel panel :
         {StatusPanel::kCaret, StatusPanel::kModified, StatusPanel::kInsert, StatusPanel::kHint}) {
      text += "panel " + form->StatusText(panel) + "\n";
    }
    for (const MemoryPage& page : pages) {
      text += "page " + page.Text() + " selected " + std::to_string(page.SelStart()) + "+" +
              std::to_string(page.SelLength()) + "\n";
    }
    text += "clipboard " + MemoryPage::Clipboard() + "\n";
    for (const MenuItem& item : form->Menus().Items()) {
      text += "item " + item.name + " " + item.caption + (item.enabled ? " on" : " off") +
              (item.visible ? "" : " hidden") + (item.checked ? " checked" : "") + "\n";
    }
    for (const ToolButton& button : form->Toolbar().Buttons()) {
      text += std::string("button ") + button.row->name + (button.enabled ? " on" : " off") + "\n";
    }
    text += "told " + std::to_string(sink.parts.size()) + " parts\n";
    text += "shown " + std::to_string(dialogs.Shown().size()) + " boxes\n";
    std::set<std::string> files;  // sorted: the folder lists them in no fixed order
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
      std::string line = "file " + entry.path().string();
      if (entry.is_regular_file()) line += " = " + ReadFile(entry.path());
      files.insert(line + "\n");
    }
    for (const std::string& line : files) text += line;
    return text;
  }
};

TEST_F(CommandTableTest, EveryRowNamesOneClickableItemOfItsOwn) {
  Create();
  const MenuModel& menus = form->Menus();
  for (const auto& [item, count] : RowCounts()) {
    EXPECT_EQ(count, 1) << item << " has " << count << " command rows";
    if (!menus.Has(item)) {
      ADD_FAILURE() << "a command row names " << item << ", which no menu holds";
      continue;
    }
    EXPECT_FALSE(menus.Item(item).separator) << item << " is a separator";
    EXPECT_NE(menus.Item(item).parent, "") << item << " is a menu of the menu bar";
    EXPECT_TRUE(menus.Children(item).empty()) << item << " opens a submenu";
  }
}

// The built-in tables themselves, item by item; the form would not even
// start on one that leaves an item out (std::logic_error when it joins them).
TEST_F(CommandTableTest, EveryClickableItemHasACommand) {
  Create();
  const MenuModel& menus = form->Menus();
  const std::map<std::string, int> rows = RowCounts();
  for (const MenuItem& item : menus.Items()) {
    if (IsClickableLeaf(menus, item.name)) {
      EXPECT_TRUE(rows.contains(item.name)) << item.name << " has no command";
    }
  }
}

TEST_F(CommandTableTest, ClickOnWhatIsNoClickableItemThrowsLogicError) {
  const char* const names[] = {
      "NoSuchItem1",  // a typo
      "save1",        // names are matched exactly
      "File1",        // a menu of the menu bar
      "Reopen1",      // a submenu
      "File1Sep1",    // a separator
      "PopupMenu1",   // the context menu itself
      "SaveButton",   // a toolbar button is no menu item
      "",
  };
  Create();
  const std::string before = Everything();
  for (const char* name : names) {
    EXPECT_THROW(form->MenuClick(name), std::logic_error) << "\"" << name << "\"";
  }
  EXPECT_EQ(Everything(), before);
}

// A shortcut reaches its item even when the window shows no menu for it, so
// the dispatcher has to check the item and every menu above it. Each item
// here changes something when it can be chosen, and nothing when it cannot.
TEST_F(CommandTableTest, ClickReachesAnItemOnlyWhenItAndEveryMenuAboveAreEnabled) {
  MakeProject("Prog");
  const std::string recent = "[RecentFiles]\n1=" + (dir / "Prog.java") + "\n";
  struct Case {
    const char* what;
    std::string ini;
    PageId page;
    const char* item;
    bool reachable;
  };
  const Case cases[] = {
      {"Options menu hidden", "[General]\nNoOptions=1\n", PageId::kSource, "MaximizeAtStartup1",
       false},
      {"Options menu shown", "[General]\nNoOptions=0\n", PageId::kSource, "MaximizeAtStartup1",
       true},
      {"Reopen submenu hidden", "[General]\nNoRecent=1\n" + recent, PageId::kSource, "RecentFile1",
       false},
      {"Reopen submenu shown", recent, PageId::kSource, "RecentFile1", true},
      // The item itself: Word Wrap is offered on the Logbook only.
      {"Word Wrap off the Logbook", "", PageId::kErrors, "WordWrap1", false},
      {"Word Wrap on the Logbook", "", PageId::kLogbook, "WordWrap1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(IniPath(), c.ini);
    Create();
    form->PageControlChange(c.page);
    const std::string before = Everything();
    const bool wrap_before = form->Menus().Item("WordWrap1").checked;

    form->MenuClick(c.item);

    if (!c.reachable) {
      EXPECT_EQ(Everything(), before);
      continue;
    }
    EXPECT_NE(Everything(), before);
    const std::string item = c.item;
    if (item == "MaximizeAtStartup1") {
      EXPECT_TRUE(form->Menus().Item(item).checked);
      EXPECT_EQ(IniFile(IniPath()).ReadString("General", "Maximize", ""), "1");
    } else if (item == "RecentFile1") {
      EXPECT_EQ(form->Project().ProjectPath(), dir / "Prog.java");
      EXPECT_EQ(PageOf(PageId::kSource).Text(), "class A {}\r\n");
    } else {
      EXPECT_NE(form->Menus().Item(item).checked, wrap_before);
    }
  }
}

TEST_F(CommandTableTest, ExitButtonAsksTheWindowToClose) {
  Create();
  sink.parts.clear();
  form->ToolButtonClick("ExitButton");
  EXPECT_EQ(sink.Count(view::kClose), 1);
  EXPECT_TRUE(dialogs.Shown().empty());
}

// The Save item is offered from the start, but its button waits until
// there is something to save: the button's own state decides.
TEST_F(CommandTableTest, SaveButtonRunsTheSaveCommandOnlyOnceItIsEnabled) {
  Create();
  ASSERT_TRUE(form->Menus().Item("Save1").enabled);
  ASSERT_FALSE(form->Toolbar().Button("SaveButton").enabled);
  const std::string before = Everything();
  form->ToolButtonClick("SaveButton");
  EXPECT_EQ(Everything(), before);

  PageOf(PageId::kSource).ReplaceSelection("class NoName {}");
  ASSERT_TRUE(form->Toolbar().Button("SaveButton").enabled);
  form->ToolButtonClick("SaveButton");
  EXPECT_EQ(ReadFile(dir / "NoName.java"), "class NoName {}");
  EXPECT_FALSE(form->Project().Modified());
}

TEST_F(CommandTableTest, UnknownButtonNameThrowsOutOfRange) {
  Create();
  const std::string before = Everything();
  // Buttons are keyed by their own component name, not by their command.
  for (const char* name : {"NoSuchButton", "Save1", "savebutton", "Save", ""}) {
    EXPECT_THROW(form->ToolButtonClick(name), std::out_of_range) << "\"" << name << "\"";
  }
  EXPECT_EQ(Everything(), before);
}

// A failing command ends in the error box, not in the caller: each failure
// is reported on its own and the next command runs as usual.
TEST_F(CommandTableTest, FailingCommandIsReportedEachTimeAndTheFormCarriesOn) {
  // A folder where the settings file should be: no write can replace it.
  fs::create_directory(IniPath());
  dialogs.ExpectError().ExpectError();
  Create();
  const std::string shown = "Unable to write to " + IniPath() + ".";
  EXPECT_NO_THROW(form->MenuClick("MaximizeAtStartup1"));
  EXPECT_EQ(dialogs.Texts(Box::kError), std::vector<std::string>{shown});
  EXPECT_NO_THROW(form->MenuClick("MaximizeAtStartup1"));
  EXPECT_EQ(dialogs.Texts(Box::kError), (std::vector<std::string>{shown, shown}));
  EXPECT_FALSE(form->Menus().Item("MaximizeAtStartup1").checked) << "toggled twice";
  EXPECT_TRUE(fs::is_directory(IniPath()));

  sink.parts.clear();
  form->ToolButtonClick("ExitButton");
  EXPECT_EQ(sink.Count(view::kClose), 1);
  EXPECT_TRUE(dialogs.AllAnswered());
}

}  // namespace
}  // namespace bramble::testing
