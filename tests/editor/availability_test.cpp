// Which commands each page offers after a page change or a selection
// change, checked as a person would expect them, through the pages' own
// notifications on MemoryPages.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

// The pages that hold text and can be reached through PageOf. Tests that load, select or edit text
// loop over these four, while the settings page is handled apart because it has no text of its own
// here.
constexpr std::array kTextPages = {PageId::kSource, PageId::kErrors, PageId::kHtml,
                                   PageId::kLogbook};
// The order matters to some tests: kSettings comes last, so a loop over this list ends with the
// settings page active, and commands that an earlier page turned on must be seen to go off again.
constexpr std::array kAllPages = {PageId::kSource, PageId::kErrors, PageId::kHtml, PageId::kLogbook,
                                  PageId::kSettings};

std::string Caption(PageId page) { return RowOf(page).caption; }

// Drives the form in two ways: PageControlChange stands for the user switching pages, and Select
// or an edit on a page reaches the form through that page's own notification. Results are read
// back from the form's menu and toolbar state, while the sink counts which parts of the window
// were told to refresh. Create has to come first in each test, since the readers below go through
// the form it makes.
class AvailabilityTest : public FormFixture {
 protected:
  // Two lines on every text page, nothing selected.
  void FillPages() {
    for (PageId page : kTextPages) PageOf(page).Load("first\r\nsecond\r\n");
  }
  void Select(PageId page, bool selected) {
    // The second argument decides whether anything is selected: 1, 3 selects three characters,
    // while 2, 0 only places the caret.
    PageOf(page).SetSelection(selected ? 1 : 2, selected ? 3 : 0);
  }
  bool Enabled(const char* item) const { return form->Menus().Item(item).enabled; }
  bool Shown(const char* item) const { return form->Menus().Item(item).visible; }
  bool ButtonEnabled(const char* name) const { return form->Toolbar().Button(name).enabled; }
};

TEST_F(AvailabilityTest, ErrorMessagesWithASelectionOffersOnlyCopy) {
  TMainForm& f = Create();
  FillPages();
  Select(PageId::kErrors, true);
  // The selection is already there when the page becomes active, so the page change itself has to
  // read it; no selection notification follows to correct the state.
  f.PageControlChange(PageId::kErrors);
  EXPECT_TRUE(Enabled("Copy1"));
  EXPECT_TRUE(Enabled("Copy2"));
  for (const char* item : {"Cut1", "Cut2", "Paste1", "Paste2", "Delete1", "Delete2", "Undo1",
                           "Change1", "FindandReplace1"}) {
    EXPECT_FALSE(Enabled(item)) << item;
  }
  // Reading it is fine: search and select all stay.
  for (const char* item : {"Find1", "FindNext1", "SelectAll1", "Print1"}) {
    EXPECT_TRUE(Enabled(item)) << item;
  }
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Read Only");
}

TEST_F(AvailabilityTest, ProjectSettingsPageOffersNoTextCommand) {
  TMainForm& f = Create();
  f.PageControlChange(PageId::kSettings);
  for (const char* item : {"Edit1", "Search1", "Insert1", "Print1", "Undo1", "Copy1", "Find1",
                           "GotoLineNumber1", "SelectAll1"}) {
    EXPECT_FALSE(Enabled(item)) << item;
  }
  for (const char* item : {"File1", "Compile1", "Tools1", "Options1", "Help1", "Save1"}) {
    EXPECT_TRUE(Enabled(item)) << item << " is no page's business";
  }
}

TEST_F(AvailabilityTest, SelectionCommandsFollowTheActivePagesSelection) {
  TMainForm& f = Create();
  FillPages();
  for (PageId page : {PageId::kSource, PageId::kHtml, PageId::kLogbook}) {
    for (bool selected : {true, false}) {
      // Every other page holds the opposite, so reading the wrong page shows.
      for (PageId other : kTextPages) Select(other, other == page ? selected : !selected);
      f.PageControlChange(page);
      const std::string where = Caption(page) + (selected ? " with" : " without") + " a selection";
      for (const char* item : {"Cut1", "Copy1", "Delete1", "Change1", "Cut2", "Copy2", "Delete2"}) {
        EXPECT_EQ(Enabled(item), selected) << item << " on " << where;
      }
      // Paste and Undo do not depend on a selection, so they are expected on in both rounds.
      EXPECT_TRUE(Enabled("Paste1")) << where;
      EXPECT_TRUE(Enabled("Undo1")) << where;
    }
  }
}

TEST_F(AvailabilityTest, NavigationBelongsToTheSourceAndWordWrapToTheLogbook) {
  TMainForm& f = Create();
  for (PageId page : kAllPages) {
    f.PageControlChange(page);
    const bool source = page == PageId::kSource;
    for (const char* item :
         {"GotoLineNumber1", "GotoNextMethod1", "GotoPreviousMethod1", "MatchBracket1"}) {
      EXPECT_EQ(Enabled(item), source) << item << " on " << Caption(page);
    }
    EXPECT_EQ(Enabled("WordWrap1"), page == PageId::kLogbook) << Caption(page);
  }
}

TEST_F(AvailabilityTest, EachPageShowsItsOwnInsertEntries) {
  TMainForm& f = Create();
  struct Case {
    PageId page;
    std::array<bool, 5> shown;  // Header, Color Code, Generate HTML, Date & Time, Build
  };
  const Case cases[] = {
      {PageId::kSource, {true, true, false, false, false}},
      {PageId::kHtml, {false, false, true, false, false}},
      {PageId::kLogbook, {false, false, false, true, true}},
  };
  // Entry i here belongs to shown[i] in each case, in the same order. The loop below runs over
  // this list, so a sixth name needs a sixth flag, or the index would pass the end of the array.
  const char* items[] = {"Header1", "ColorCode1", "GenerateHTMLCode1", "DateTime1",
                         "BuildBuildTime1"};
  for (const Case& c : cases) {
    f.PageControlChange(c.page);
    for (size_t i = 0; i < std::size(items); ++i) {
      EXPECT_EQ(Shown(items[i]), c.shown[i]) << items[i] << " on " << Caption(c.page);
      // A hidden entry must not answer its shortcut either.
      EXPECT_EQ(Enabled(items[i]), c.shown[i]) << items[i] << " on " << Caption(c.page);
    }
  }
  // The pages without an Insert menu leave the entries as the last page had them.
  for (PageId page : {PageId::kErrors, PageId::kSettings}) {
    // Going back to the HTML page first gives both rounds the same known state, with
    // GenerateHTMLCode1 shown and Header1 hidden.
    f.PageControlChange(PageId::kHtml);
    f.PageControlChange(page);
    EXPECT_TRUE(Shown("GenerateHTMLCode1")) << Caption(page);
    EXPECT_FALSE(Shown("Header1")) << Caption(page);
    EXPECT_FALSE(Enabled("Insert1")) << Caption(page);
  }
}

TEST_F(AvailabilityTest, UserDefinedEntryShowsOnTheSourcePageExactlyWhenMacrosExist) {
  for (bool macros : {false, true}) {
    // The macro text exists in both rounds. Only the ini entry differs, so the entry's visibility
    // has to come from the [Macros] section and not from the file lying in the folder.
    WriteFile(dir / "Loop.txt", "for (;;) {}");
    WriteFile(IniPath(), macros ? "[Macros]\n2=" + (dir / "Loop.txt") + "\n" : "");
    // The ini file is written before the form is made, because the form has to start with those
    // settings. Each round makes a fresh form.
    TMainForm& f = Create();
    // Starting from a page that hides the entry means the source page has to show it itself.
    f.PageControlChange(PageId::kHtml);
    EXPECT_FALSE(Shown("UserDefined1")) << "macros " << macros;
    f.PageControlChange(PageId::kSource);
    EXPECT_EQ(Shown("UserDefined1"), macros);
    EXPECT_EQ(Enabled("UserDefined1"), macros);
  }
}

TEST_F(AvailabilityTest, LockedInsertMenuStaysClosedOnEveryPage) {
  WriteFile(IniPath(), "[General]\nNoInsert=1\n");
  TMainForm& f = Create();
  ASSERT_TRUE(f.Availability().InsertMenuLocked());
  // Insert1 is off on the error and settings pages even without the lock, so the source, HTML and
  // Logbook pages are the ones that prove it holds.
  for (PageId page : kAllPages) {
    f.PageControlChange(page);
    EXPECT_FALSE(Enabled("Insert1")) << Caption(page);
  }
  // Its entries still follow the page, but none is reachable while the
  // menu above them is closed.
  f.PageControlChange(PageId::kSource);
  EXPECT_TRUE(Enabled("SeparatorLine1"));
  EXPECT_FALSE(Enabled("Insert1"));
}

TEST_F(AvailabilityTest, ToolbarButtonsFollowTheirMenuTwinsAndTheRestKeepTheirState) {
  TMainForm& f = Create();
  FillPages();
  const std::pair<const char*, const char*> twins[] = {
      {"PrintButton", "Print1"}, {"UndoButton", "Undo1"}, {"CutButton", "Cut1"},
      {"PasteButton", "Paste1"}, {"FindButton", "Find1"}, {"NextMethodButton", "GotoNextMethod1"},
  };
  for (PageId page : kAllPages) {
    // The settings page has no text to select, so the source page gets the selection instead. That
    // must not turn the settings page's commands on.
    Select(page == PageId::kSettings ? PageId::kSource : page, true);
    f.PageControlChange(page);
    for (const auto& [button, item] : twins) {
      // Equality alone would also hold if both twins were wrong in the same way; the fixed
      // expectations after the loop guard against that for two buttons.
      EXPECT_EQ(ButtonEnabled(button), Enabled(item)) << button << " on " << Caption(page);
    }
    for (const char* button : {"CompileButton", "RunButton", "CalculatorButton", "AboutButton",
                               "ExitButton", "NewButton", "OpenButton"}) {
      EXPECT_TRUE(ButtonEnabled(button)) << button << " on " << Caption(page);
    }
  }
  // Every text page holds a selection by now, and still Cut must be off.
  f.PageControlChange(PageId::kSettings);
  EXPECT_FALSE(ButtonEnabled("CutButton"));
  EXPECT_FALSE(ButtonEnabled("FindButton"));
}

TEST_F(AvailabilityTest, EveryPageChangeEnablesSaveEvenWhenUnmodified) {
  TMainForm& f = Create();
  EXPECT_FALSE(ButtonEnabled("SaveButton")) << "nothing to save at start";
  for (PageId page : kAllPages) {
    // The previous round's page change left Save enabled, so it is switched off again before each
    // page; otherwise the check below would pass without the page change doing anything.
    f.ClearModified();
    ASSERT_FALSE(ButtonEnabled("SaveButton"));
    sink.parts.clear();
    f.PageControlChange(page);
    EXPECT_TRUE(ButtonEnabled("SaveButton")) << Caption(page);
    EXPECT_FALSE(f.Project().Modified()) << Caption(page);
    EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified") << Caption(page);
    EXPECT_GT(sink.Count(view::kToolbar), 0) << Caption(page);
  }
}

TEST_F(AvailabilityTest, PageChangeMovesTheFocusToThePage) {
  TMainForm& f = Create();
  for (PageId page : kTextPages) {
    // The count is compared with its value just before the change, so any focus given earlier does
    // not matter.
    const int before = PageOf(page).FocusCount();
    sink.parts.clear();
    f.PageControlChange(page);
    EXPECT_EQ(PageOf(page).FocusCount(), before + 1) << Caption(page);
    EXPECT_EQ(f.ActivePage(), page);
    EXPECT_EQ(sink.Count(view::kActivePage), 1) << Caption(page);
  }
  sink.parts.clear();
  f.PageControlChange(PageId::kSettings);
  // With no text page to take the focus, the request goes to the window as its own view part.
  EXPECT_EQ(sink.Count(view::kSettingsFocus), 1);
  EXPECT_EQ(f.ActivePage(), PageId::kSettings);
}

TEST_F(AvailabilityTest, SelectionChangeFollowsThePageWhoseSelectionChanged) {
  TMainForm& f = Create();
  FillPages();
  // The HTML page's selection changes while the page is not even shown.
  f.PageControlChange(PageId::kSettings);
  // Cut was off on the settings page, so the notification alone turns it on, without regard to
  // which page is active.
  Select(PageId::kHtml, true);
  EXPECT_TRUE(Enabled("Cut1"));
  EXPECT_TRUE(ButtonEnabled("CutButton"));
  EXPECT_TRUE(Enabled("Delete2"));
  Select(PageId::kHtml, false);
  EXPECT_FALSE(Enabled("Copy1"));
  EXPECT_FALSE(ButtonEnabled("CopyButton"));
  // Error Messages can only be copied from, whatever is selected there.
  Select(PageId::kErrors, true);
  EXPECT_TRUE(Enabled("Copy1"));
  EXPECT_FALSE(Enabled("Cut1"));
  EXPECT_FALSE(Enabled("Delete1"));
  EXPECT_FALSE(Enabled("Change1"));
}

TEST_F(AvailabilityTest, SelectionChangeTellsTheWindowOnlyWhenAStateMoved) {
  Create();
  FillPages();
  Select(PageId::kSource, true);
  sink.parts.clear();
  // The range moves from 1, 3 to 0, 2, but a selection exists before and after, so no command
  // changes and nothing is announced.
  PageOf(PageId::kSource).SetSelection(0, 2);  // still a selection
  EXPECT_EQ(sink.Count(view::kMenus), 0);
  EXPECT_EQ(sink.Count(view::kToolbar), 0);
  Select(PageId::kSource, false);
  EXPECT_GT(sink.Count(view::kMenus), 0);
  EXPECT_GT(sink.Count(view::kToolbar), 0);
}

// ---- edits that mark the project modified ----

TEST_F(AvailabilityTest, TextChangeOfAnyPageMarksTheProjectModified) {
  TMainForm& f = Create();
  for (PageId page : kTextPages) {
    f.PageControlChange(page);
    // Load counts as a text change and marks the project modified, so ClearModified has to come
    // after it for the edit below to be the one that is tested.
    PageOf(page).Load("");
    f.ClearModified();
    ASSERT_FALSE(ButtonEnabled("SaveButton"));
    sink.parts.clear();
    PageOf(page).ReplaceSelection("abc");
    EXPECT_TRUE(f.Project().Modified()) << Caption(page);
    EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Modified") << Caption(page);
    EXPECT_TRUE(ButtonEnabled("SaveButton")) << Caption(page);
    EXPECT_GT(sink.Count(view::kStatusPanels), 0) << Caption(page);
    EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "4 : 1")
        << "the caret panel follows the edit, " << Caption(page);
  }
}

TEST_F(AvailabilityTest, ProgramChangeOfAHiddenPageAlsoMarksModified) {
  TMainForm& f = Create();
  f.PageControlChange(PageId::kSettings);
  f.ClearModified();
  // Loading by the program marks the project modified just as typing does, even on a page that is
  // not active.
  PageOf(PageId::kErrors).Load("error: x\r\n");
  EXPECT_TRUE(f.Project().Modified());
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "- : -") << "the panel stays with the active page";
}

}  // namespace
}  // namespace bramble::testing
