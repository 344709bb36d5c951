// Which commands each page offers, what the status bar shows for it, and what
// the plain edit commands do there, driven through the pages' own
// notifications on MemoryPages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "support/availability_expectations.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

constexpr std::array kAllPages = {PageId::kSource, PageId::kErrors, PageId::kHtml, PageId::kLogbook,
                                  PageId::kSettings};
constexpr std::array kTextPages = {PageId::kSource, PageId::kErrors, PageId::kHtml,
                                   PageId::kLogbook};

std::string Caption(PageId page) { return kPageTable[static_cast<int>(page)].caption; }

// Hint of each mirrored button and the menu command it copies.
constexpr std::pair<const char*, const char*> kMirroredButtons[] = {
    {"New", "New1"},
    {"Open", "Open1"},
    {"Save", "Save1"},
    {"Print", "Print1"},
    {"Undo", "Undo1"},
    {"Cut", "Cut1"},
    {"Copy", "Copy1"},
    {"Paste", "Paste1"},
    {"Delete", "Delete1"},
    {"Find", "Find1"},
    {"Find Next", "FindNext1"},
    {"Previous Method", "GotoPreviousMethod1"},
    {"Next Method", "GotoNextMethod1"},
};
constexpr const char* kUnmirroredButtons[] = {"Compile", "Run", "Calculator", "About", "Exit"};

class AvailabilityTest : public FormFixture {
 protected:
  // Two lines on every text page.
  void FillPages() {
    for (PageId page : kTextPages) PageOf(page).Load("first\r\nsecond\r\n");
  }
  void Select(PageId page, bool selected) {
    PageOf(page).SetSelection(selected ? 1 : 2, selected ? 3 : 0);
  }
  // The active page gets `selected`, every other text page the opposite, so
  // a rule that read the wrong page shows.
  void SelectOnly(PageId active, bool selected) {
    for (PageId page : kTextPages) Select(page, page == active ? selected : !selected);
  }
  void SetEnabled(const char* item, bool enabled) { form->Menus().Item(item).enabled = enabled; }
  // The form hands its toolbar out read-only; tests preset button states.
  ToolButton& Button(const char* hint) {
    return const_cast<ToolbarModel&>(form->Toolbar()).Button(hint);
  }
  bool ButtonEnabled(const char* hint) { return Button(hint).enabled; }
  void SetAllButtons(bool enabled) {
    for (const ToolButton& button : form->Toolbar().Buttons())
      Button(button.row->hint).enabled = enabled;
  }

  // Page change with every listed item preset, then each item checked. An
  // Insert entry's enabled state is preset opposite to its visibility, so a
  // kept entry shows it was left alone; items the tables do not list must
  // keep both their states.
  void CheckPageChange(PageId page, const Circumstances& c) {
    TMainForm& f = *form;
    SelectOnly(page, c.selected);
    std::set<std::string> listed;
    for (const Row& row : kEnabledOnPageChange) {
      f.Menus().Item(row.item).enabled = c.before;
      listed.insert(row.item);
    }
    for (const Row& row : kShownOnPageChange) {
      f.Menus().Item(row.item).visible = c.before;
      f.Menus().Item(row.item).enabled = !c.before;
      listed.insert(row.item);
    }
    std::map<std::string, std::pair<bool, bool>> before;
    for (const MenuItem& item : f.Menus().Items()) before[item.name] = {item.enabled, item.visible};

    f.PageControlChange(page);

    const int column = static_cast<int>(page);
    const std::string where = Caption(page) + (c.selected ? ", selected" : ", no selection") +
                              (c.before ? ", was on" : ", was off");
    for (const Row& row : kEnabledOnPageChange) {
      const MenuItem& item = f.Menus().Item(row.item);
      EXPECT_EQ(item.enabled, Expected(row.cells[column], c))
          << row.item << " enabled on " << where;
      EXPECT_EQ(item.visible, before[row.item].second) << row.item << " visible on " << where;
    }
    for (const Row& row : kShownOnPageChange) {
      const MenuItem& item = f.Menus().Item(row.item);
      const bool kept = row.cells[column] == 'k';
      EXPECT_EQ(item.visible, Expected(row.cells[column], c)) << row.item << " shown on " << where;
      // A shown entry can be chosen; a hidden one must not answer its
      // shortcut either.
      EXPECT_EQ(item.enabled, kept ? !c.before : item.visible)
          << row.item << " enabled on " << where;
    }
    for (const MenuItem& item : f.Menus().Items()) {
      if (listed.contains(item.name)) continue;
      EXPECT_EQ(item.enabled, before[item.name].first) << item.name << " untouched on " << where;
      EXPECT_EQ(item.visible, before[item.name].second) << item.name << " untouched on " << where;
    }
  }
};

TEST_F(AvailabilityTest, PageChangeSetsEachCommandAsThePageAndItsSelectionAllow) {
  Create();
  FillPages();
  for (PageId page : kAllPages) {
    for (bool selected : {false, true}) {
      for (bool before : {false, true}) {
        CheckPageChange(page, {selected, /*locked=*/false, /*macros=*/false, before});
      }
    }
  }
}

TEST_F(AvailabilityTest, UserDefinedEntryShowsOnTheSourcePageWhenMacrosExist) {
  WriteFile(dir / "Loop.txt", "for (;;) {}");
  WriteFile(IniPath(), "[Macros]\n2=" + (dir / "Loop.txt") + "\n");
  Create();
  ASSERT_TRUE(form->HasMacros());
  FillPages();
  for (PageId page : kAllPages) {
    for (bool before : {false, true}) {
      CheckPageChange(page, {/*selected=*/true, /*locked=*/false, /*macros=*/true, before});
    }
  }
}

TEST_F(AvailabilityTest, InsertLockDisablesTheInsertMenuOnEveryPage) {
  WriteFile(IniPath(), "[General]\nNoInsert=1\n");
  Create();
  FillPages();
  for (PageId page : kAllPages) {
    CheckPageChange(page, {/*selected=*/false, /*locked=*/true, /*macros=*/false, true});
    EXPECT_FALSE(form->Menus().Item("Insert1").enabled) << Caption(page);
  }
}

TEST_F(AvailabilityTest, EntriesAPageShowsCanBeChosenThere) {
  TMainForm& f = Create();
  const std::pair<PageId, const char*> cases[] = {
      {PageId::kHtml, "GenerateHTMLCode1"},
      {PageId::kLogbook, "DateTime1"},
      {PageId::kLogbook, "BuildBuildTime1"},
      {PageId::kSource, "Header1"},
  };
  for (const auto& [page, entry] : cases) {
    f.PageControlChange(page);
    EXPECT_TRUE(f.Menus().Item(entry).visible) << entry << " on " << Caption(page);
    EXPECT_TRUE(f.Menus().Item(entry).enabled) << entry << " on " << Caption(page);
  }
}

TEST_F(AvailabilityTest, ErrorMessagesWithASelectionOffersOnlyCopy) {
  TMainForm& f = Create();
  FillPages();
  Select(PageId::kErrors, true);
  f.PageControlChange(PageId::kErrors);
  EXPECT_TRUE(f.Menus().Item("Copy1").enabled);
  for (const char* item : {"Cut1", "Paste1", "Delete1", "Undo1", "Change1"}) {
    EXPECT_FALSE(f.Menus().Item(item).enabled) << item;
  }
  EXPECT_EQ(f.StatusPanel(3), "Read Only");
}

TEST_F(AvailabilityTest, ToolbarCopiesThirteenCommandsAndLeavesTheRestAlone) {
  TMainForm& f = Create();
  FillPages();
  // Every button must be accounted for by one of the two lists.
  for (const ToolButton& button : f.Toolbar().Buttons()) {
    const std::string hint = button.row->hint;
    const bool mirrored = std::any_of(std::begin(kMirroredButtons), std::end(kMirroredButtons),
                                      [&](const auto& pair) { return hint == pair.first; });
    const bool unmirrored =
        std::any_of(std::begin(kUnmirroredButtons), std::end(kUnmirroredButtons),
                    [&](const char* other) { return hint == other; });
    EXPECT_NE(mirrored, unmirrored) << hint;
  }
  for (PageId page : kAllPages) {
    for (bool before : {false, true}) {
      SelectOnly(page, true);
      SetAllButtons(before);
      // New and Open are no page's business: the buttons must copy whatever
      // state those commands have.
      SetEnabled("New1", !before);
      SetEnabled("Open1", before);
      f.PageControlChange(page);
      for (const auto& [hint, item] : kMirroredButtons) {
        EXPECT_EQ(ButtonEnabled(hint), f.Menus().Item(item).enabled)
            << hint << " on " << Caption(page);
      }
      for (const char* hint : kUnmirroredButtons) {
        EXPECT_EQ(ButtonEnabled(hint), before) << hint << " on " << Caption(page);
      }
    }
  }
}

TEST_F(AvailabilityTest, SaveButtonIsEnabledByEveryPageChangeEvenWhenUnmodified) {
  TMainForm& f = Create();
  EXPECT_FALSE(ButtonEnabled("Save")) << "nothing to save at start";
  for (PageId page : kAllPages) {
    f.ClearModified();
    ASSERT_FALSE(ButtonEnabled("Save"));
    sink.parts.clear();
    f.PageControlChange(page);
    EXPECT_TRUE(ButtonEnabled("Save")) << Caption(page);
    EXPECT_FALSE(f.Modified()) << Caption(page);
    EXPECT_EQ(f.StatusPanel(2), "Unmodified") << Caption(page);
    EXPECT_GT(sink.Count(ViewPart::kToolbar), 0) << Caption(page);
  }
}

TEST_F(AvailabilityTest, PageChangeMovesTheFocusToThePage) {
  TMainForm& f = Create();
  for (PageId page : kTextPages) {
    const int before = PageOf(page).FocusCount();
    f.PageControlChange(page);
    EXPECT_EQ(PageOf(page).FocusCount(), before + 1) << Caption(page);
    EXPECT_EQ(f.ActivePage(), page);
  }
  sink.parts.clear();
  f.PageControlChange(PageId::kSettings);
  EXPECT_EQ(sink.Count(ViewPart::kSettingsFocus), 1);
  EXPECT_EQ(f.ActivePage(), PageId::kSettings);
}

// ---- selection changes ----

struct SelectionCase {
  PageId page;
  const char* cells;  // Cut1, Copy1, Delete1, Change1: 's' or '-'
};
constexpr SelectionCase kSelectionCases[] = {
    {PageId::kSource, "ssss"},
    {PageId::kErrors, "-s--"},
    {PageId::kHtml, "ssss"},
    {PageId::kLogbook, "ssss"},
};
constexpr const char* kSelectionItems[] = {"Cut1", "Copy1", "Delete1", "Change1"};
// Context entries and buttons that follow the first three.
constexpr std::array<std::pair<const char*, const char*>, 3> kFollowers = {
    {{"Cut2", "Cut"}, {"Copy2", "Copy"}, {"Delete2", "Delete"}}};

TEST_F(AvailabilityTest, SelectionChangeFollowsThePageWhoseSelectionChanged) {
  TMainForm& f = Create();
  FillPages();
  for (const SelectionCase& c : kSelectionCases) {
    // The page is active, or lies behind a text page or the settings page.
    for (PageId active :
         {c.page, PageId::kSettings, c.page == PageId::kHtml ? PageId::kSource : PageId::kHtml}) {
      f.PageControlChange(active);
      for (bool selected : {true, false}) {
        Select(c.page, !selected);
        // Preset everything to the opposite of what must come out.
        for (int i = 0; i < 4; ++i) {
          const bool want = c.cells[i] == 's' && selected;
          SetEnabled(kSelectionItems[i], !want);
          if (i < 3) {
            SetEnabled(kFollowers[i].first, want);
            Button(kFollowers[i].second).enabled = want;
          }
        }
        SetEnabled("Paste1", false);
        SetEnabled("Undo1", false);
        Select(c.page, selected);

        const std::string where = Caption(c.page) + (selected ? " selected" : " deselected") +
                                  " while " + Caption(active) + " is active";
        for (int i = 0; i < 4; ++i) {
          const bool want = c.cells[i] == 's' && selected;
          EXPECT_EQ(f.Menus().Item(kSelectionItems[i]).enabled, want)
              << kSelectionItems[i] << ", " << where;
          if (i < 3) {
            EXPECT_EQ(f.Menus().Item(kFollowers[i].first).enabled, want)
                << kFollowers[i].first << ", " << where;
            EXPECT_EQ(ButtonEnabled(kFollowers[i].second), want)
                << kFollowers[i].second << " button, " << where;
          }
        }
        EXPECT_FALSE(f.Menus().Item("Paste1").enabled) << "untouched, " << where;
        EXPECT_FALSE(f.Menus().Item("Undo1").enabled) << "untouched, " << where;
      }
    }
  }
}

TEST_F(AvailabilityTest, SelectionChangeTellsTheWindowOnlyWhenAStateMoved) {
  Create();
  FillPages();
  Select(PageId::kSource, true);
  sink.parts.clear();
  PageOf(PageId::kSource).SetSelection(0, 2);  // still a selection
  EXPECT_EQ(sink.Count(ViewPart::kMenus), 0);
  EXPECT_EQ(sink.Count(ViewPart::kToolbar), 0);
  Select(PageId::kSource, false);
  EXPECT_GT(sink.Count(ViewPart::kMenus), 0);
  EXPECT_GT(sink.Count(ViewPart::kToolbar), 0);
}

// ---- status panels ----

TEST_F(AvailabilityTest, CaretPanelShowsColumnThenLine) {
  TMainForm& f = Create();
  EXPECT_EQ(f.StatusPanel(1), "1 : 1");
  struct Case {
    const char* text;
    int64_t sel_start, sel_length;
    const char* panel;
  };
  const Case cases[] = {
      {"", 0, 0, "1 : 1"},
      {"abc\r\ndef\r\n", 0, 0, "1 : 1"},
      {"abc\r\ndef\r\n", 3, 0, "4 : 1"},
      {"abc", 3, 0, "4 : 1"},
      {"abc\r\ndef\r\n", 5, 0, "1 : 2"},
      {"abc\r\ndef\r\n", 10, 0, "1 : 3"},
      // Columns count characters: three two-byte letters, then the caret.
      {"\xC3\xA4\xC3\xB6\xC3\xBC\r\nx", 6, 0, "4 : 1"},
      {"x\r\n\xE2\x82\xAC\xE2\x82\xAC!", 9, 0, "3 : 2"},
      // Column from the caret's line start to the selection end; line from
      // the selection start.
      {"abc\r\ndefgh\r\n", 1, 7, "4 : 1"},
      {"abc\r\ndefgh\r\n", 6, 2, "4 : 2"},
  };
  for (PageId page : kTextPages) {
    f.PageControlChange(page);
    for (const Case& c : cases) {
      PageOf(page).Load(c.text);
      PageOf(page).SetSelection(c.sel_start, c.sel_length);
      f.UpdateCaretPanel();
      EXPECT_EQ(f.StatusPanel(1), c.panel)
          << Caption(page) << ": " << c.text << " @" << c.sel_start << "+" << c.sel_length;
    }
  }
  f.PageControlChange(PageId::kSettings);
  EXPECT_EQ(f.StatusPanel(1), "- : -");
  f.UpdateCaretPanel();
  EXPECT_EQ(f.StatusPanel(1), "- : -");
}

TEST_F(AvailabilityTest, CaretPanelFollowsTheActivePageOnly) {
  TMainForm& f = Create();
  PageOf(PageId::kSource).Load("abcdef");
  PageOf(PageId::kSource).SetSelection(5, 0);
  PageOf(PageId::kLogbook).Load("a\r\nb\r\nc");
  PageOf(PageId::kLogbook).SetSelection(6, 0);
  f.PageControlChange(PageId::kLogbook);
  EXPECT_EQ(f.StatusPanel(1), "1 : 3");
  f.PageControlChange(PageId::kSource);
  EXPECT_EQ(f.StatusPanel(1), "6 : 1");
  // A key released on the source page refreshes the panel.
  PageOf(PageId::kSource).SetSelection(2, 0);
  f.EditorKeyUp(PageId::kSource, {Key::kOther});
  EXPECT_EQ(f.StatusPanel(1), "3 : 1");
}

TEST_F(AvailabilityTest, InsertPanelShowsEachPagesOwnMode) {
  TMainForm& f = Create();
  EXPECT_EQ(f.StatusPanel(3), "Insert");
  for (PageId page : {PageId::kSource, PageId::kHtml, PageId::kLogbook}) {
    f.PageControlChange(page);
    EXPECT_EQ(f.StatusPanel(3), "Insert") << Caption(page);
    f.EditorKeyUp(page, {Key::kInsert});
    EXPECT_EQ(f.StatusPanel(3), "Overwrite") << Caption(page);
    EXPECT_FALSE(f.InsertMode(page)) << Caption(page);
    // An Insert with a modifier is another command, not the toggle.
    f.EditorKeyUp(page, {Key::kInsert, /*shift=*/false, /*ctrl=*/true});
    f.EditorKeyUp(page, {Key::kInsert, /*shift=*/true});
    EXPECT_EQ(f.StatusPanel(3), "Overwrite") << Caption(page);
    f.EditorKeyUp(page, {Key::kInsert});
    EXPECT_EQ(f.StatusPanel(3), "Insert") << Caption(page);
  }

  // Each page keeps its own flag across page changes.
  f.PageControlChange(PageId::kHtml);
  f.EditorKeyUp(PageId::kHtml, {Key::kInsert});
  f.PageControlChange(PageId::kSource);
  EXPECT_EQ(f.StatusPanel(3), "Insert");
  f.PageControlChange(PageId::kLogbook);
  EXPECT_EQ(f.StatusPanel(3), "Insert");
  f.PageControlChange(PageId::kHtml);
  EXPECT_EQ(f.StatusPanel(3), "Overwrite");

  f.PageControlChange(PageId::kErrors);
  EXPECT_EQ(f.StatusPanel(3), "Read Only");
  f.EditorKeyUp(PageId::kErrors, {Key::kInsert});
  EXPECT_EQ(f.StatusPanel(3), "Read Only");
  f.PageControlChange(PageId::kSettings);
  EXPECT_EQ(f.StatusPanel(3), "");
  f.PageControlChange(PageId::kHtml);
  EXPECT_EQ(f.StatusPanel(3), "Overwrite") << "the Error Messages key changed nothing";
}

TEST(LineCountTest, EmptyLastLineIsNotALine) {
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"a\r\n", 1}, {"a", 1}, {"\r\n", 1}, {"a\r\nb", 2}, {"a\r\n\r\n", 2},
  };
  for (const auto& [text, lines] : cases) {
    MemoryPage page;
    page.Load(text);
    EXPECT_EQ(page.LineCount(), lines) << '"' << text << '"';
  }
}

// ---- edit commands ----

struct PageState {
  std::string text;
  int64_t sel_start, sel_length;
  friend bool operator==(const PageState&, const PageState&) = default;
};

struct EditCase {
  const char* name;
  std::function<void(TMainForm&)> run;
  std::set<PageId> acts_on;
  // What the acting page holds afterwards, and the clipboard.
  PageState after;
  std::string clipboard;
};

class EditCommandTest : public AvailabilityTest {
 protected:
  // "hello world" with "hello" selected on every page; an edit already made
  // on each page gives Undo something to undo.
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
};

TEST_F(EditCommandTest, EachCommandActsOnTheActivePageWhereItApplies) {
  const std::set<PageId> kEditable = {PageId::kSource, PageId::kHtml, PageId::kLogbook};
  const std::set<PageId> kAnyText = {PageId::kSource, PageId::kErrors, PageId::kHtml,
                                     PageId::kLogbook};
  const EditCase cases[] = {
      {"Undo", [](TMainForm& f) { f.Undo1Click(); }, kEditable, {"hello world\r\n", 11, 0}, "clip"},
      {"Cut", [](TMainForm& f) { f.Cut1Click(); }, kEditable, {" world!\r\n", 0, 0}, "hello"},
      {"Copy", [](TMainForm& f) { f.Copy1Click(); }, kAnyText, {"hello world!\r\n", 0, 5}, "hello"},
      {"Paste",
       [](TMainForm& f) { f.Paste1Click(); },
       kEditable,
       {"clip world!\r\n", 4, 0},
       "clip"},
      {"Delete", [](TMainForm& f) { f.Delete1Click(); }, kEditable, {" world!\r\n", 0, 0}, "clip"},
      {"Select All",
       [](TMainForm& f) { f.SelectAll1Click(); },
       kAnyText,
       {"hello world!\r\n", 0, 14},
       "clip"},
      // The context entries and buttons run the same handlers.
      {"Cut2",
       [](TMainForm& f) { f.MenuClick("Cut2"); },
       kEditable,
       {" world!\r\n", 0, 0},
       "hello"},
      {"Paste button",
       [](TMainForm& f) { f.ToolButtonClick("Paste"); },
       kEditable,
       {"clip world!\r\n", 4, 0},
       "clip"},
  };
  TMainForm& f = Create();
  for (const EditCase& c : cases) {
    for (PageId active : kAllPages) {
      Prepare();
      f.PageControlChange(active);
      std::map<PageId, PageState> before;
      for (PageId page : kTextPages) before[page] = StateOf(page);

      c.run(f);

      const bool acts = c.acts_on.contains(active);
      const std::string where = std::string(c.name) + " on " + Caption(active);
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

TEST_F(EditCommandTest, CommandsWithNothingToWorkOnChangeNothing) {
  TMainForm& f = Create();
  f.PageControlChange(PageId::kSource);
  PageOf(PageId::kSource).Load("text");
  PageOf(PageId::kSource).SetSelection(2, 0);
  MemoryPage::Clipboard() = "";
  f.Undo1Click();
  f.Cut1Click();
  f.Copy1Click();
  f.Paste1Click();
  f.Delete1Click();
  EXPECT_EQ(StateOf(PageId::kSource), (PageState{"text", 2, 0}));
  EXPECT_EQ(MemoryPage::Clipboard(), "");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(EditCommandTest, WordWrapToggledTwiceLeavesTheLogbookAsBefore) {
  TMainForm& f = Create();
  f.PageControlChange(PageId::kLogbook);
  ASSERT_TRUE(PageOf(PageId::kLogbook).WordWrap());
  ASSERT_TRUE(f.Menus().Item("WordWrap1").checked);
  f.WordWrap1Click();
  EXPECT_FALSE(PageOf(PageId::kLogbook).WordWrap());
  EXPECT_FALSE(f.Menus().Item("WordWrap1").checked);
  f.WordWrap1Click();
  EXPECT_TRUE(PageOf(PageId::kLogbook).WordWrap());
  EXPECT_TRUE(f.Menus().Item("WordWrap1").checked);
  for (PageId page : {PageId::kSource, PageId::kErrors, PageId::kHtml}) {
    EXPECT_FALSE(PageOf(page).WordWrap()) << Caption(page);
  }
}

// ---- edits that mark the project modified ----

TEST_F(AvailabilityTest, TextChangeOfAnyPageMarksTheProjectModified) {
  TMainForm& f = Create();
  for (PageId page : kTextPages) {
    f.PageControlChange(page);
    PageOf(page).Load("");
    f.ClearModified();
    ASSERT_FALSE(ButtonEnabled("Save"));
    sink.parts.clear();
    PageOf(page).ReplaceSelection("abc");
    EXPECT_TRUE(f.Modified()) << Caption(page);
    EXPECT_EQ(f.StatusPanel(2), "Modified") << Caption(page);
    EXPECT_TRUE(ButtonEnabled("Save")) << Caption(page);
    EXPECT_GT(sink.Count(ViewPart::kStatusPanels), 0) << Caption(page);
    EXPECT_EQ(f.StatusPanel(1), "4 : 1") << "the caret panel follows the edit, " << Caption(page);
    // Nothing compiles yet, so Compiled can only be seen to stay clear.
    EXPECT_FALSE(f.Compiled()) << Caption(page);
  }
}

TEST_F(AvailabilityTest, ProgramChangeOfAHiddenPageAlsoMarksModified) {
  TMainForm& f = Create();
  f.PageControlChange(PageId::kSettings);
  f.ClearModified();
  PageOf(PageId::kErrors).Load("error: x\r\n");
  EXPECT_TRUE(f.Modified());
  EXPECT_EQ(f.StatusPanel(1), "- : -") << "the panel stays with the active page";
}

}  // namespace
}  // namespace bramble::testing
