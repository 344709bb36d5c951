// The real main window on the offscreen platform, driven with key and mouse
// events: what it builds from the logic's tables, and that every event
// reaches the logic and every state change reaches the widgets.
#include "ui/main_window.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QCheckBox>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/scripted_dialogs.hpp"
#include "support/temp_dir.hpp"
#include "ui/project_settings_widget.hpp"
#include "ui/scintilla_page.hpp"
#include "ui/tool_strip.hpp"
#include "window_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using bramble::PageId;
using bramble::SettingField;
using bramble::StatusPanel;
using bramble::testing::ReadFile;
using bramble::testing::ScriptedDialogs;
using bramble::testing::TempDir;
using bramble::testing::WriteFile;

// Each test opens the real window through the inherited fixture, sends it key, mouse and hover
// events, and reads the outcome from the widgets, from the logic object behind window->Form(), or
// from the files on disk. Open() has to come first, because the helpers reach pages, tabs, actions
// and status panels through the window it creates. Events are delivered synchronously, so a check
// can mostly follow its event directly. Tests that load a project write its files into the
// temporary directory before opening the window, and answers to confirmation boxes are queued
// before the event that raises the box.
std::string S(const QString& text) { return text.toStdString(); }

// Types text that QTest's ASCII key table cannot spell, one key per character.
void TypeText(QWidget* widget, const QString& text) {
  // The character travels only in the event's text, with Key_unknown as its key code, so a widget
  // that looks at the code alone would insert nothing. The loop goes by UTF-16 unit: a letter such
  // as U+00FC is one press and release, while a character beyond U+FFFF would be split over two.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// A check box takes clicks on its indicator and caption only, not on the
// rest of its row.
void ClickBox(QCheckBox* box) {
  // QTest clicks the centre of a widget by default, which in a wide row can lie to the right of
  // the caption and toggle nothing. Eight pixels from the left edge at half height lands on the
  // indicator.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Helpers shared by the tests below. Apart from MakeProject, they dereference the window and so
// need Open() to have run.
class WindowTest : public bramble::testing::WindowFixture {
 protected:
  // A project whose four page files exist, so loading it shows no box; its
  // logbook is Latin-1, not UTF-8.
  std::string MakeProject(const std::string& base, const std::string& source) {
    // The files use bare LF line ends, which lets a test see both the conversion on loading and
    // the way back on saving. No .jps settings file is written here; a test that needs given
    // settings adds its own before opening the window.
    WriteFile(dir / (base + ".java"), source);
    WriteFile(dir / (base + ".err"), "");
    WriteFile(dir / (base + ".html"), "<html>\n</html>\n");
    WriteFile(dir / (base + ".log"), "Tag \xFC\n");  // Latin-1: not UTF-8
    return dir / (base + ".java");
  }

  ScintillaPage* Page(PageId id) const { return window->Page(id); }
  std::string Panel(bramble::StatusPanel panel) const {
    return S(window->StatusLabel(panel)->text());
  }
  void ClickTab(PageId id) {
    // The page's numeric value doubles as its tab index, so the order of PageId and the order of
    // the tabs must stay the same. Clicking the tab, instead of setting the index, takes the route
    // a user's click takes.
    QTabBar* bar = window->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(static_cast<int>(id)).center());
  }
  QAction* Action(const char* name) const {
    // A wrong name fails the test here with the name in the message, but the null pointer is still
    // returned. A caller that goes on to use it needs its own ASSERT to stop cleanly.
    QAction* action = window->Action(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
};

// ---- what the window builds ----

TEST_F(WindowTest, StartsWithTheEmptyProjectOnTheSourcePage) {
  MainWindow& w = Open();
  EXPECT_EQ(S(w.windowTitle()), "Bramble - NoName.java");
  EXPECT_EQ(w.size(), QSize(535, 424));
  EXPECT_EQ(w.minimumSize(), QSize(360, 240));
  // Set once the window has had its first paint; the title bar shows it.
  EXPECT_FALSE(w.windowIcon().isNull());
  const std::vector<std::string> tabs = {"Source Code", "Error Messages", "HyperText Markup",
                                         "Logbook", "Project Settings"};
  // This must be an ASSERT: the loop below indexes both the tab bar and the list of captions up to
  // 4.
  ASSERT_EQ(w.Tabs()->count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(S(w.Tabs()->tabText(i)), tabs[i]);
  EXPECT_EQ(w.Tabs()->currentIndex(), 0);
  EXPECT_EQ(Panel(StatusPanel::kCaret), "1 : 1");
  EXPECT_EQ(Panel(StatusPanel::kModified), "Unmodified");
  EXPECT_EQ(Panel(StatusPanel::kInsert), "Insert");
  EXPECT_EQ(Panel(StatusPanel::kHint), "");
  EXPECT_TRUE(Page(PageId::kSource)->hasFocus());
  EXPECT_TRUE(Page(PageId::kLogbook)->WordWrapOn());
  EXPECT_FALSE(Page(PageId::kSource)->WordWrapOn());
  // The text pages are numbered from 0 and the settings page comes after them, so counting to
  // kTextPageCount visits just the pages that have an editor.
  for (int i = 0; i < bramble::kTextPageCount; ++i) {
    SCOPED_TRACE(i);
    ScintillaPage* page = Page(static_cast<PageId>(i));
    // Both scroll bars always, wrapping or not.
    EXPECT_EQ(page->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(page->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }
}

TEST_F(WindowTest, MenusCarryTheirCaptionsAndShortcuts) {
  MainWindow& w = Open();
  std::vector<std::string> bar;
  for (QAction* action : w.menuBar()->actions()) bar.push_back(S(action->text()));
  EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&Search", "&Insert", "&Compile",
                                           "&Tools", "&Options", "&Help"}));
  struct Item {
    const char* name;
    const char* menu;
    const char* caption;
    const char* shortcut;
  };
  // An empty shortcut means that the item has none. In Qt captions a single ampersand marks the
  // access key and a doubled one shows a real ampersand, so the date item reads "Date & Time".
  const Item items[] = {
      {"New1", "File1", "&New...", "Ctrl+N"},
      {"Save1", "File1", "&Save", "Ctrl+S"},
      {"Exit1", "File1", "E&xit", ""},
      {"Delete1", "Edit1", "&Delete", "Ctrl+Del"},
      {"Upper1", "Change1", "&UPPER", ""},
      {"FindNext1", "Search1", "Find &Next", "F3"},
      {"SeparatorLine1", "Insert1", "&Separator Line", "Ctrl+Ins"},
      {"DateTime1", "Insert1", "&Date && Time", ""},
      {"Compile2", "Compile1", "&Compile", "Ctrl+F9"},
      {"Run1", "Compile1", "&Run", "F9"},
      {"Bookmarks1", "Help1", "&Bookmarks...", "F1"},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    QAction* action = Action(item.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(S(action->text()), item.caption);
    // PortableText spells the keys the same way on every platform and in every language, so the
    // table can hold fixed strings.
    EXPECT_EQ(S(action->shortcut().toString(QKeySequence::PortableText)), item.shortcut);
    // Menus are found by name like items: the entry that opens a menu is itself an action, and its
    // menu() holds the children. This also works for the nested Change1.
    QMenu* menu = Action(item.menu)->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(action));
  }
  // Built hidden until the logic shows them.
  EXPECT_FALSE(Action("RecentFile1")->isVisible());
  EXPECT_FALSE(Action("UserDefined1")->isVisible());
  // Checked and enabled are separate states: the item keeps its check mark while it is disabled on
  // the source page.
  EXPECT_TRUE(Action("WordWrap1")->isChecked());
  EXPECT_FALSE(Action("WordWrap1")->isEnabled());
  EXPECT_TRUE(Action("MaximizeAtStartup1")->isCheckable());

  std::vector<std::string> popup;
  for (QAction* action : w.PopupMenu()->actions()) {
    popup.push_back(action->isSeparator() ? "-" : S(action->text()));
  }
  EXPECT_EQ(popup, (std::vector<std::string>{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete",
                                             "-", "Select &All"}));
}

TEST_F(WindowTest, ToolbarHoldsNineGroupsOfFlatButtonsWithoutTooltips) {
  MainWindow& w = Open();
  std::string layout;
  // Whatever is not a tool button counts as a divider and is written as a bar. Eight bars in the
  // expected string make the nine groups.
  for (QWidget* item : w.ToolbarPanel()->Items()) {
    if (!layout.empty()) layout += ' ';
    auto* button = qobject_cast<QToolButton*>(item);
    layout += button ? S(button->accessibleName()) : "|";
  }
  EXPECT_EQ(layout,
            "New Open Save Print | Undo | Cut Copy Paste Delete | Find Find Next | "
            "Previous Method Next Method | Compile Run | Calculator | About | Exit");
  EXPECT_EQ(w.ToolbarPanel()->height(), 32);
  for (const char* name : {"NewButton", "SaveButton", "NextMethodButton", "ExitButton"}) {
    QToolButton* button = w.ToolButton(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->size(), QSize(25, 25));
    EXPECT_TRUE(button->autoRaise());
    EXPECT_FALSE(button->icon().isNull()) << name;
  }
  EXPECT_TRUE(w.ToolButton("PreviousMethodButton")->autoRepeat());
  EXPECT_FALSE(w.ToolButton("FindButton")->autoRepeat());
  // The fresh project is unmodified and has no selection, so saving, cutting, copying and deleting
  // have nothing to work on. Paste needs neither.
  for (const char* name : {"SaveButton", "CutButton", "CopyButton", "DeleteButton"}) {
    EXPECT_FALSE(w.ToolButton(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(w.ToolButton("PasteButton")->isEnabled());

  // The hint goes to status panel 4, never into a tooltip.
  QToolButton* save = w.ToolButton("SaveButton");
  // The event is built by hand with its local, window and global positions, so the hint does not
  // depend on where the real pointer is.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), save->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(save, &enter);
  EXPECT_EQ(Panel(StatusPanel::kHint), "Save");
  QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), save->mapToGlobal(QPoint(5, 5)));
  EXPECT_TRUE(QApplication::sendEvent(save, &tip));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(save, &leave);
  EXPECT_EQ(Panel(StatusPanel::kHint), "");
  // hover() emits the action's signal without opening the menu. Menu items and buttons share the
  // same hint panel.
  Action("Open1")->hover();
  EXPECT_EQ(Panel(StatusPanel::kHint), "Open an existing project");
}

TEST_F(WindowTest, ToolbarScrollsWhenTheWindowIsNarrow) {
  MainWindow& w = Open();
  ToolStrip* strip = w.ToolbarPanel();
  EXPECT_FALSE(strip->ScrollRightButton()->isVisible());
  w.resize(360, 300);
  // Gives the event loop time to deliver the resize and lay out the strip before the scroll
  // buttons are looked at.
  QTest::qWait(20);
  ASSERT_TRUE(strip->ScrollRightButton()->isVisible());
  // The strip starts at offset 0, so there is nothing to scroll back to until the right button has
  // been clicked.
  EXPECT_FALSE(strip->ScrollLeftButton()->isEnabled());
  QTest::mouseClick(strip->ScrollRightButton(), Qt::LeftButton);
  EXPECT_GT(strip->Offset(), 0);
  EXPECT_TRUE(strip->ScrollLeftButton()->isEnabled());
  EXPECT_TRUE(strip->rect().contains(strip->ScrollRightButton()->geometry()));
}

// ---- events reach the logic, state reaches the widgets ----

TEST_F(WindowTest, TypingMarksTheProjectModifiedAndPanelOneFollowsTheCaret) {
  Open();
  ScintillaPage* source = Page(PageId::kSource);
  QTest::keyClicks(source, "ab");
  EXPECT_EQ(Panel(StatusPanel::kModified), "Modified");
  EXPECT_EQ(Panel(StatusPanel::kCaret), "3 : 1");
  EXPECT_TRUE(window->ToolButton("SaveButton")->isEnabled());
  QTest::keyClick(source, Qt::Key_Return);
  QTest::keyClick(source, Qt::Key_Tab);
  EXPECT_EQ(source->Text(), "ab\r\n\t");
  EXPECT_EQ(Panel(StatusPanel::kCaret), "2 : 2");
  // Insert switches the editor to overwriting and the panel follows.
  QTest::keyClick(source, Qt::Key_Home);
  QTest::keyClick(source, Qt::Key_Insert);
  EXPECT_EQ(Panel(StatusPanel::kInsert), "Overwrite");
  // Home put the caret before the tab, so in overwrite mode the "x" replaces the tab instead of
  // pushing it along.
  QTest::keyClicks(source, "x");
  EXPECT_EQ(source->Text(), "ab\r\nx");
}

TEST_F(WindowTest, PageChangesShowEachPagesPanels) {
  Open();
  struct Row {
    PageId page;
    const char* caret;
    const char* insert;
  };
  // The source page is active at the start and therefore comes last, so that each click really
  // changes the page. The settings page has no caret or insert mode, hence the dashes and the
  // empty panel.
  const Row rows[] = {
      {PageId::kErrors, "1 : 1", "Read Only"}, {PageId::kHtml, "1 : 1", "Insert"},
      {PageId::kLogbook, "1 : 1", "Insert"},   {PageId::kSettings, "- : -", ""},
      {PageId::kSource, "1 : 1", "Insert"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.page));
    ClickTab(row.page);
    EXPECT_EQ(window->Form().ActivePage(), row.page);
    EXPECT_EQ(Panel(StatusPanel::kCaret), row.caret);
    EXPECT_EQ(Panel(StatusPanel::kInsert), row.insert);
    // The settings page has no editor to take the focus, so its scroll area gets it.
    if (row.page == PageId::kSettings) {
      EXPECT_TRUE(window->SettingsScrollArea()->hasFocus());
    } else {
      EXPECT_TRUE(Page(row.page)->hasFocus());
    }
  }
  // Any page change enables Save, also on an unmodified project.
  EXPECT_EQ(Panel(StatusPanel::kModified), "Unmodified");
  EXPECT_TRUE(window->ToolButton("SaveButton")->isEnabled());
}

// The window decides no enabled state itself: after a click on each tab,
// every action and button shows exactly what the logic's model holds.
TEST_F(WindowTest, TabClicksLeaveEveryActionAndButtonAsTheLogicHoldsThem) {
  Open();
  for (int i = 0; i < bramble::kTextPageCount; ++i) {
    ScintillaPage* page = Page(static_cast<PageId>(i));
    page->Load("some text");
    // SetSelection takes a start and a length. Pages 1 and 3 get the four characters "some"
    // selected, pages 0 and 2 only a caret, so the walk over the tabs meets both cases on editable
    // pages.
    page->SetSelection(0, i % 2 ? 4 : 0);
  }
  for (const PageId page :
       {PageId::kSource, PageId::kErrors, PageId::kHtml, PageId::kLogbook, PageId::kSettings}) {
    SCOPED_TRACE(bramble::RowOf(page).caption);
    ClickTab(page);
    ASSERT_EQ(window->Form().ActivePage(), page);
    // Going through the logic's own list, not a fixed set of names, means that an item added to
    // the tables is compared as well.
    for (const bramble::MenuItem& item : window->Form().Menus().Items()) {
      QAction* action = Action(item.name.c_str());
      EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
      EXPECT_EQ(action->isVisible(), item.visible) << item.name;
    }
    for (const bramble::ToolButton& button : window->Form().Toolbar().Buttons()) {
      EXPECT_EQ(window->ToolButton(button.row->name)->isEnabled(), button.enabled)
          << button.row->name;
    }
  }
  // One spot check that the tables really moved something on the way.
  EXPECT_FALSE(Action("Edit1")->isEnabled());
  // The errors page still has the selection made above but is read-only: copying is possible,
  // pasting is not.
  ClickTab(PageId::kErrors);
  EXPECT_FALSE(Action("Paste1")->isEnabled());
  EXPECT_TRUE(Action("Copy1")->isEnabled());
}

TEST_F(WindowTest, SelectionOnAPageThatIsNotActiveStillUpdatesTheCommands) {
  Open();
  Page(PageId::kLogbook)->Load("log text");
  EXPECT_FALSE(Action("Cut1")->isEnabled());
  // Nothing is painted offscreen: the report must come from the page at once.
  Page(PageId::kLogbook)->SetSelection(0, 3);
  EXPECT_TRUE(Action("Cut1")->isEnabled());
  EXPECT_TRUE(Action("Cut2")->isEnabled());
  EXPECT_TRUE(window->ToolButton("CutButton")->isEnabled());
  Page(PageId::kErrors)->Load("errors");
  Page(PageId::kErrors)->SetSelection(0, 3);
  // The logbook's selection still exists, yet Cut goes off: the commands follow the page that
  // reported last, and the errors page is read-only.
  EXPECT_FALSE(Action("Cut1")->isEnabled());
  EXPECT_TRUE(Action("Copy1")->isEnabled());
}

TEST_F(WindowTest, TabAndEnterFollowEachPagesRules) {
  Open();
  struct Row {
    PageId page;
    bool tab_inserts;
    bool enter_inserts;
    Qt::FocusPolicy policy;
  };
  // Where Tab does not insert, it moves the focus on. On the errors page Enter is ignored too, and
  // only the HTML page can also be reached with Tab, which is what StrongFocus adds to ClickFocus.
  const Row rows[] = {
      {PageId::kSource, true, true, Qt::ClickFocus},
      {PageId::kErrors, false, false, Qt::ClickFocus},
      {PageId::kHtml, false, true, Qt::StrongFocus},
      {PageId::kLogbook, true, true, Qt::ClickFocus},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.page));
    ClickTab(row.page);
    ScintillaPage* page = Page(row.page);
    page->Load("x");
    // Length 0 puts a bare caret behind the "x", so that Return and Tab append to it instead of
    // replacing it.
    page->SetSelection(1, 0);
    EXPECT_EQ(page->focusPolicy(), row.policy);
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_EQ(page->Text(), row.enter_inserts ? "x\r\n" : "x");
    // Checked before Tab is sent, so that a focus lost below can only be the work of Tab and not
    // of Return.
    ASSERT_TRUE(page->hasFocus());
    QTest::keyClick(page, Qt::Key_Tab);
    EXPECT_EQ(page->Text().back() == '\t', row.tab_inserts);
    EXPECT_EQ(page->hasFocus(), row.tab_inserts);
  }
}

TEST_F(WindowTest, MenuShortcutsWinOverTheEditorsOwnKeys) {
  Open();
  ScintillaPage* source = Page(PageId::kSource);
  source->Load("abc def");
  source->SetSelection(0, 0);
  // The editor's own Ctrl+Del deletes a word; the menu's Delete removes
  // the selection only, and nothing is selected.
  QTest::keyClick(source, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(source->Text(), "abc def");
  source->SetSelection(3, 4);
  // Start 3 and length 4 select " def", which leaves "abc". The undo below has to bring all four
  // characters back in one step.
  QTest::keyClick(source, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(source->Text(), "abc");
  QTest::keyClick(source, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(source->Text(), "abc def");
  QTest::keyClick(source, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(source->SelLength(), 7);
}

TEST_F(WindowTest, SaveWritesTheFiveFilesByteForByte) {
  const std::string java = MakeProject("Demo", "class Demo {\n}\n");
  Open({java});
  ASSERT_EQ(S(window->windowTitle()), "Bramble - Demo.java");
  EXPECT_EQ(Panel(StatusPanel::kModified), "Unmodified");
  // The page holds CRLF line ends although the file has LF only. Saving has to turn them back, or
  // the comparison with the file's bytes below would fail.
  EXPECT_EQ(Page(PageId::kSource)->Text(), "class Demo {\r\n}\r\n");
  EXPECT_FALSE(Page(PageId::kLogbook)->IsUtf8Page());

  ScintillaPage* source = Page(PageId::kSource);
  QTest::keyClick(source, Qt::Key_End, Qt::ControlModifier);
  TypeText(source, QStringLiteral("// \u00FC"));
  EXPECT_EQ(Panel(StatusPanel::kModified), "Modified");
  QTest::keyClick(source, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Panel(StatusPanel::kModified), "Unmodified");
  // The typed letter is written as the two UTF-8 bytes C3 BC, while the same letter in the logbook
  // stays the single Latin-1 byte FC: each page keeps the encoding it was loaded with.
  EXPECT_EQ(ReadFile(dir / "Demo.java"), "class Demo {\n}\n// \xC3\xBC");
  EXPECT_EQ(ReadFile(dir / "Demo.log"), "Tag \xFC\n");
  EXPECT_EQ(ReadFile(dir / "Demo.html"), "<html>\n</html>\n");
  EXPECT_TRUE(fs::exists(dir / "Demo.err"));
  // The settings file did not exist before, so finding a section in it shows that saving created
  // the fifth file.
  EXPECT_NE(ReadFile(dir / "Demo.jps").find("[CompilerOptions]"), std::string::npos);
}

TEST_F(WindowTest, ProjectSettingsShowTheFileAndReportChanges) {
  const std::string java = MakeProject("Demo", "class Demo {}\n");
  // Written before Open(), since the settings are read while the project loads. AutoRef=2 stands
  // for the grayed third state of its check box.
  WriteFile(dir / "Demo.jps",
            "[VersionControl]\nMajorVersion=3\n[EditorSettings]\nAutoRef=2\n"
            "[AuthorInfo]\nName=Ann\n[Development]\nPhase=Beta 2\n[ProgrammingInfo]\nBuild=7\n");
  Open({java});
  ProjectSettingsWidget* settings = window->SettingsWidget();
  auto control = [&](SettingField field) { return settings->Control(field); };
  EXPECT_EQ(S(qobject_cast<QLineEdit*>(control(SettingField::kName))->text()), "Ann");
  EXPECT_EQ(qobject_cast<QCheckBox*>(control(SettingField::kAutoRef))->checkState(),
            Qt::PartiallyChecked);
  EXPECT_EQ(S(qobject_cast<QLabel*>(control(SettingField::kBuild))->text()), "7");

  ClickTab(PageId::kSettings);
  auto* depend = qobject_cast<QCheckBox*>(control(SettingField::kDepend));
  ClickBox(depend);
  // Asks the logic's settings rather than the check box, which would have changed its look on the
  // click even if nothing had been passed on.
  EXPECT_TRUE(window->Form().SettingsPage().Settings().Flag(SettingField::kDepend));
  EXPECT_EQ(Panel(StatusPanel::kModified), "Modified");

  auto* name = qobject_cast<QLineEdit*>(control(SettingField::kName));
  name->setFocus();
  // Focus set from code leaves the caret at the end and selects nothing, so the key turns "Ann"
  // into "Anne" instead of replacing the name.
  QTest::keyClicks(name, "e");
  EXPECT_EQ(window->Form().SettingsPage().Settings().Text(SettingField::kName), "Anne");

  // Auto SmartRef goes grayed -> checked -> unchecked, as the logic decides.
  auto* auto_ref = qobject_cast<QCheckBox*>(control(SettingField::kAutoRef));
  // AutoRef was loaded as grayed, so three clicks go once round the cycle and end where they
  // began.
  for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked}) {
    ClickBox(auto_ref);
    EXPECT_EQ(auto_ref->checkState(), state);
  }

  // Left click picks the text colour, right click the background.
  ColorGrid* grid = settings->Colors();
  QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(15).center());
  QTest::mouseClick(grid, Qt::RightButton, {}, grid->CellRect(4).center());
  EXPECT_EQ(window->Form().SettingsPage().Settings().Number(SettingField::kForegroundIndex), 15);
  EXPECT_EQ(window->Form().SettingsPage().Settings().Number(SettingField::kBackgroundIndex), 4);
  EXPECT_EQ(grid->Foreground(), 15);
  EXPECT_EQ(grid->Background(), 4);
  ScintillaPage* logbook = Page(PageId::kLogbook);
  // Scintilla colours are ordered blue, green, red: 0x800000 is therefore navy, cell 4, and not
  // dark red. The logbook is asked although the settings page is showing, because the choice must
  // reach the text pages at once.
  EXPECT_EQ(logbook->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 0), 0xFFFFFF);
  EXPECT_EQ(logbook->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0), 0x800000);

  auto* toolbar = qobject_cast<QCheckBox*>(control(SettingField::kShowToolbar));
  // The box starts checked, so one click clears it, and the toolbar disappears without a save or a
  // reload.
  ClickBox(toolbar);
  EXPECT_FALSE(window->ToolbarPanel()->isVisible());
}

TEST_F(WindowTest, ClosingAsksAboutUnsavedChangesAndCancelKeepsTheWindow) {
  Open();
  QTest::keyClicks(Page(PageId::kSource), "x");
  // The answer has to be queued before the click, because the question is asked while the click is
  // still being handled.
  dialogs.ExpectConfirm(bramble::ConfirmAnswer::kCancel);
  QTest::mouseClick(window->ToolButton("ExitButton"), Qt::LeftButton);
  EXPECT_TRUE(window->isVisible());
  // The cancelled attempt left the text modified, so closing asks again. This time the request
  // comes through close() instead of the button, and No lets the window go.
  dialogs.ExpectConfirm(bramble::ConfirmAnswer::kNo);
  window->close();
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
