// The menu and toolbar tables against what the window must show:
// layout and texts of every menu, the items' first states, and the links from
// toolbar buttons and language-file keys to menu items.
#include "common/menu_model.hpp"
#include "shell/menu_table.hpp"
#include "shell/toolbar_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/toolbar_model.hpp"

namespace bramble {
namespace {

// In an expected layout, this name stands for "a separator here".
constexpr const char* kSep = "-";

struct Row {
  const char* name;
  const char* parent;
  const char* caption = "";
  const char* shortcut = "";
  const char* hint = "";
};

// The menu bar with every top menu's items, and the submenus whose items
// differ one by one. Submenus that copy another one's layout are checked
// separately below.
const std::vector<Row>& ExpectedMenus() {
  static const std::vector<Row> rows = {
      {"File1", "", "&File", "", ""},
      {"Edit1", "", "&Edit", "", ""},
      {"Search1", "", "&Search", "", ""},
      {"Insert1", "", "&Insert", "", ""},
      {"Compile1", "", "&Compile", "", ""},
      {"Tools1", "", "&Tools", "", ""},
      {"Options1", "", "&Options", "", ""},
      {"Help1", "", "&Help", "", ""},

      {"New1", "File1", "&New...", "Ctrl+N", "Create a new project"},
      {"Open1", "File1", "&Open...", "Ctrl+O", "Open an existing project"},
      {"Reopen1", "File1", "&Reopen", "", "Reopen a recently used project"},
      {"Restore1", "File1", "Restore", "", "Restore timed backup"},
      {"Save1", "File1", "&Save", "Ctrl+S", "Save the project"},
      {"SaveAs1", "File1", "Save &As...", "", "Save the project with a new name"},
      {kSep, "File1"},
      {"Import1", "File1", "&Import", "", "Import a separate part of the project"},
      {"Export1", "File1", "&Export", "", "Export a separate part of the project"},
      {kSep, "File1"},
      {"PrinterSetup1", "File1", "Printer Se&tup...", "",
       "Change the printer and printing options"},
      {"Print1", "File1", "&Print...", "Ctrl+P", "Print the active tab"},
      {kSep, "File1"},
      {"Exit1", "File1", "E&xit", "", "Exit Bramble"},

      {"SourceCode1", "Import1", "&Source Code...", "", "Import source code"},
      {"ErrorMessages1", "Import1", "&Error Messages...", "", "Import error messages"},
      {"HyperTextMarkup1", "Import1", "&HyperText Markup...", "", "Import hypertext markup"},
      {"Logbook1", "Import1", "&Logbook...", "", "Import logbook"},
      {"ProjectSettings1", "Import1", "&Project Settings...", "", "Import project settings"},

      {"Undo1", "Edit1", "&Undo", "Ctrl+Z", ""},
      {kSep, "Edit1"},
      {"Cut1", "Edit1", "Cu&t", "Ctrl+X", ""},
      {"Copy1", "Edit1", "&Copy", "Ctrl+C", ""},
      {"Paste1", "Edit1", "&Paste", "Ctrl+V", ""},
      {"Delete1", "Edit1", "&Delete", "Ctrl+Del", ""},
      {kSep, "Edit1"},
      {"Change1", "Edit1", "Ch&ange Case", "", ""},
      {kSep, "Edit1"},
      {"SelectAll1", "Edit1", "Select &All", "Ctrl+A", ""},
      {kSep, "Edit1"},
      {"WordWrap1", "Edit1", "&Word Wrap", "", ""},

      {"Upper1", "Change1", "&UPPER", "", "Convert to uppercase"},
      {"Lower1", "Change1", "&lower", "", "Convert to lowercase"},
      {"Proper1", "Change1", "&Proper", "", "Convert to propercase"},
      {"Invert1", "Change1", "&iNVERT", "", "Invert case"},
      {"Style1", "Change1", "&STyLe", "", "Convert case to internet style"},

      {"Find1", "Search1", "&Find...", "Ctrl+F", ""},
      {"FindNext1", "Search1", "Find &Next", "F3", ""},
      {"FindandReplace1", "Search1", "Find and &Replace...", "Ctrl+R", ""},
      {kSep, "Search1"},
      {"GotoLineNumber1", "Search1", "&Go to Line Number...", "Ctrl+L", ""},
      {kSep, "Search1"},
      {"GotoNextMethod1", "Search1", "Go to Next Method", "Ctrl+W", ""},
      {"GotoPreviousMethod1", "Search1", "Go to Previous Method", "Ctrl+Q", ""},
      {kSep, "Search1"},
      {"MatchBracket1", "Search1", "&Match Bracket", "Ctrl+M", ""},

      {"Header1", "Insert1", "&Header", "", "Insert an information header"},
      {"SeparatorLine1", "Insert1", "&Separator Line", "Ctrl+Ins", "Insert a separator line"},
      {kSep, "Insert1"},
      {"ImportLibrary1", "Insert1", "&Import Library", "", "Insert an java library import line"},
      {"AppletTemplate1", "Insert1", "Applet Template", "", "Insert an applet template"},
      {"PublicMethod1", "Insert1", "&Public Method", "", "Insert a public method"},
      {"PrivateMethod1", "Insert1", "P&rivate Method", "", "Insert a private method"},
      {"EventHandler1", "Insert1", "&Event Handler", "", "Insert an event handler"},
      {"UserDefined1", "Insert1", "&User Defined", "", "Insert an user defined macro"},
      {kSep, "Insert1"},
      {"ColorCode1", "Insert1", "&Color Code...", "", "Insert a color code"},
      {"GenerateHTMLCode1", "Insert1", "&Generate HTML Code...", "", ""},
      {"DateTime1", "Insert1", "&Date && Time", "", ""},
      {"BuildBuildTime1", "Insert1", "&Build && Build Time", "", ""},
      {"FileName1", "Insert1", "File Name...", "", ""},

      {"javaapplet1", "ImportLibrary1", "java.&applet.*", "", ""},
      {"javaawt1", "ImportLibrary1", "java.a&wt.*", "", ""},
      {"javaawtevent1", "ImportLibrary1", "java.awt.&event.*", "", ""},
      {"javaawtprint1", "ImportLibrary1", "java.awt.&print.*", "", ""},
      {"javaio1", "ImportLibrary1", "java.&io.*", "", ""},
      {"javautil1", "ImportLibrary1", "java.&util.*", "", ""},
      {"javautildate1", "ImportLibrary1", "java.util.&date.*", "", ""},
      {"javanet1", "ImportLibrary1", "java.&net.*", "", ""},
      {"javamath1", "ImportLibrary1", "java.&math.*", "", ""},

      {"Void1", "PublicMethod1", "&Void", "", ""},
      {kSep, "PublicMethod1"},
      {"Boolean1", "PublicMethod1", "&Boolean", "", ""},
      {"Byte1", "PublicMethod1", "B&yte", "", ""},
      {"Short1", "PublicMethod1", "&Short", "", ""},
      {"Int1", "PublicMethod1", "&Int", "", ""},
      {"Long1", "PublicMethod1", "&Long", "", ""},
      {"Float1", "PublicMethod1", "&Float", "", ""},
      {"Double1", "PublicMethod1", "&Double", "", ""},
      {"Char1", "PublicMethod1", "&Char", "", ""},
      {kSep, "PublicMethod1"},
      {"String1", "PublicMethod1", "S&tring", "", ""},

      {"action1", "EventHandler1", "action", "", ""},
      {"actionPerformed1", "EventHandler1", "actionPerformed", "", ""},
      {kSep, "EventHandler1"},
      {"mousePressed1", "EventHandler1", "mousePressed", "", ""},
      {"mouseReleased1", "EventHandler1", "mouseReleased", "", ""},
      {"mouseEntered1", "EventHandler1", "mouseEntered", "", ""},
      {"mouseExited1", "EventHandler1", "mouseExited", "", ""},
      {"mouseClicked1", "EventHandler1", "mouseClicked", "", ""},
      {kSep, "EventHandler1"},
      {"keyPressed1", "EventHandler1", "keyPressed", "", ""},
      {"keyReleased1", "EventHandler1", "keyReleased", "", ""},
      {"keyTyped1", "EventHandler1", "keyTyped", "", ""},
      {kSep, "EventHandler1"},
      {"windowOpening1", "EventHandler1", "windowOpening", "", ""},
      {"windowClosing1", "EventHandler1", "windowClosing", "", ""},
      {"windowClosed1", "EventHandler1", "windowClosed", "", ""},
      {"windowIconified1", "EventHandler1", "windowIconified", "", ""},
      {"windowDeiconified1", "EventHandler1", "windowDeiconified", "", ""},
      {"windowActivated1", "EventHandler1", "windowActivated", "", ""},
      {"windowDeactivated1", "EventHandler1", "windowDeactivated", "", ""},

      {"Compile2", "Compile1", "&Compile", "Ctrl+F9", "Compile the Java Applet"},
      {"Run1", "Compile1", "&Run", "F9", "Compile and run Java Applet"},

      {"SourceSummary1", "Tools1", "&Source Summary...", "", "Get an overview of the code source"},
      {"BracketCount1", "Tools1", "&Bracket Count...", "",
       "Count the amount of various bracket which are used"},
      {"LineCount1", "Tools1", "&Line Count...", "", "Count source code lines"},
      {"CodeChecksum1", "Tools1", "&Code Checksum...", "",
       "Create a unique number for your source code"},
      {kSep, "Tools1"},
      {"JarMaker1", "Tools1", "&Jar Maker...", "", "An easy jar-archive creator"},
      {"Calculator1", "Tools1", "&Calculator...", "", "Start build-in calculator"},

      {"CompilerPath1", "Options1", "Select &Compiler...", "", "Select a different compiler"},
      {"ViewerPath1", "Options1", "Select &Viewer...", "", "Select a different viewer"},
      {"SetClassPath1", "Options1", "Set Class &Path...", "", "Select a different classpath"},
      {kSep, "Options1"},
      {"MaximizeAtStartup1", "Options1", "&Maximize Bramble at Startup", "",
       "Maximize window when Bramble starts"},
      {"AssociateJavaFilesWithBramble1", "Options1", "&Associate Java Files with Bramble", "",
       "Start Bramble when you open Java Source Code"},

      {"Bookmarks1", "Help1", "&Bookmarks...", "F1", "Help on bookmarks"},
      {kSep, "Help1"},
      {"About1", "Help1", "&About...", "", "Display author information"},

      {"Undo2", "PopupMenu1", "&Undo", "", ""},
      {kSep, "PopupMenu1"},
      {"Cut2", "PopupMenu1", "Cu&t", "", ""},
      {"Copy2", "PopupMenu1", "&Copy", "", ""},
      {"Paste2", "PopupMenu1", "&Paste", "", ""},
      {"Delete2", "PopupMenu1", "&Delete", "", ""},
      {kSep, "PopupMenu1"},
      {"SelectAll2", "PopupMenu1", "Select &All", "", ""},
  };
  return rows;
}

// The expected names of one parent's children, in order, with kSep for
// separators; the model's children are mapped the same way to compare.
std::vector<std::string> ExpectedChildren(const std::string& parent) {
  std::vector<std::string> names;
  for (const Row& row : ExpectedMenus()) {
    if (row.parent == parent) names.push_back(row.name);
  }
  return names;
}

std::vector<std::string> ActualChildren(const MenuModel& menus, const std::string& parent) {
  std::vector<std::string> names = menus.Children(parent);
  for (std::string& name : names) {
    if (menus.Item(name).separator) name = kSep;
  }
  return names;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The root of an item: the top menu (or the context menu) that holds it.
std::string RootOf(const MenuModel& menus, std::string name) {
  while (menus.Has(name) && !menus.Item(name).parent.empty()) name = menus.Item(name).parent;
  return name;
}

TEST(MenuTableTest, EveryMenuHoldsTheDocumentedItemsInOrder) {
  const MenuModel menus(BuiltInMenuTable());
  std::set<std::string> parents;
  for (const Row& row : ExpectedMenus()) parents.insert(row.parent);
  for (const std::string& parent : parents) {
    EXPECT_EQ(ActualChildren(menus, parent), ExpectedChildren(parent)) << "children of " << parent;
  }
  for (const Row& row : ExpectedMenus()) {
    if (row.name == std::string(kSep) || !menus.Has(row.name)) continue;
    const MenuItem& item = menus.Item(row.name);
    EXPECT_EQ(item.caption, row.caption) << row.name;
    EXPECT_EQ(item.shortcut, row.shortcut) << row.name;
    EXPECT_EQ(item.hint, row.hint) << row.name;
  }
}

// Submenus that repeat the layout of another: Export repeats Import with
// "Export" hints, Private Method repeats Public Method.
TEST(MenuTableTest, CopiedSubmenusRepeatTheirModel) {
  struct Copy {
    const char* model;
    const char* copy;
    const char* model_hint_word;
    const char* copy_hint_word;
  };
  const Copy copies[] = {
      {"Import1", "Export1", "Import", "Export"},
      {"PublicMethod1", "PrivateMethod1", "", ""},
  };
  const MenuModel menus(BuiltInMenuTable());
  for (const Copy& copy : copies) {
    const std::vector<std::string> model = ActualChildren(menus, copy.model);
    const std::vector<std::string> copied = ActualChildren(menus, copy.copy);
    ASSERT_EQ(copied.size(), model.size()) << copy.copy;
    ASSERT_FALSE(model.empty()) << copy.model;
    for (size_t i = 0; i < model.size(); ++i) {
      if (model[i] == kSep) {
        EXPECT_EQ(copied[i], kSep) << copy.copy << " row " << i;
        continue;
      }
      // Component names count the copies: SourceCode1 becomes SourceCode2.
      EXPECT_EQ(copied[i], Replaced(model[i], "1", "2")) << copy.copy << " row " << i;
      if (!menus.Has(copied[i])) continue;
      const MenuItem& original = menus.Item(model[i]);
      const MenuItem& item = menus.Item(copied[i]);
      EXPECT_EQ(item.caption, original.caption) << item.name;
      EXPECT_EQ(item.shortcut, "") << item.name;
      EXPECT_EQ(item.hint, Replaced(original.hint, copy.model_hint_word, copy.copy_hint_word))
          << item.name;
    }
  }
}

// Items whose captions and visibility start-up fills in from the settings
// file: five recent projects and ten user macros.
TEST(MenuTableTest, NumberedEntriesAwaitStartUp) {
  struct Numbered {
    const char* parent;
    const char* prefix;
    int count;
    const char* caption;
    const char* hint;
  };
  const Numbered lists[] = {
      {"Reopen1", "RecentFile", 5, "", ""},
      {"UserDefined1", "Macro", 10, "Macro", "Insert an user defined macro"},
  };
  const MenuModel menus(BuiltInMenuTable());
  for (const Numbered& list : lists) {
    std::vector<std::string> expected;
    for (int n = 1; n <= list.count; ++n) expected.push_back(list.prefix + std::to_string(n));
    ASSERT_EQ(menus.Children(list.parent), expected);
    for (const std::string& name : expected) {
      const MenuItem& item = menus.Item(name);
      EXPECT_EQ(item.caption, list.caption) << name;
      EXPECT_EQ(item.hint, list.hint) << name;
      EXPECT_FALSE(item.visible) << name;
      EXPECT_FALSE(item.enabled) << name;
    }
  }
}

TEST(MenuTableTest, NamesAreUniqueAndParentsComeFirst) {
  std::map<std::string, size_t> row_of;
  const std::span<const MenuRow> table = BuiltInMenuTable();
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_TRUE(row_of.emplace(table[i].name, i).second) << "twice: " << table[i].name;
  }
  for (size_t i = 0; i < table.size(); ++i) {
    const std::string parent = table[i].parent;
    if (parent.empty() || parent == "PopupMenu1") continue;
    const auto found = row_of.find(parent);
    ASSERT_NE(found, row_of.end()) << table[i].name << " has the unknown parent " << parent;
    // The window builds the menus in one pass, so a submenu must exist first.
    EXPECT_LT(found->second, i) << table[i].name << " comes before its parent";
    EXPECT_EQ(table[found->second].flags & kMenuSeparator, 0u) << parent << " is a separator";
  }
}

TEST(MenuTableTest, SeparatorsCarryNoTextAndNoChildren) {
  const MenuModel menus(BuiltInMenuTable());
  int separators = 0;
  for (const MenuItem& item : menus.Items()) {
    if (!item.separator) continue;
    ++separators;
    EXPECT_EQ(item.caption + item.shortcut + item.hint, "") << item.name;
    EXPECT_FALSE(item.checkable) << item.name;
    EXPECT_TRUE(item.visible) << item.name;
    EXPECT_TRUE(menus.Children(item.name).empty()) << item.name;
  }
  EXPECT_GT(separators, 0);
}

TEST(MenuTableTest, ShortcutsArePortableAndBoundOnce) {
  const std::regex portable("(Ctrl\\+)?(F[1-9]|F1[0-2]|[A-Z]|Del|Ins)");
  const MenuModel menus(BuiltInMenuTable());
  std::map<std::string, std::string> owner;
  for (const MenuItem& item : menus.Items()) {
    if (item.shortcut.empty()) continue;
    EXPECT_TRUE(std::regex_match(item.shortcut, portable)) << item.name << ": " << item.shortcut;
    const auto [it, fresh] = owner.emplace(item.shortcut, item.name);
    EXPECT_TRUE(fresh) << item.shortcut << " bound to " << it->second << " and " << item.name;
  }
}

// The names the language file addresses, section by section; the first name
// of a section is its top menu, the others lie somewhere below it.
TEST(MenuTableTest, LanguageFileNamesAddressTheirMenus) {
  const std::vector<std::vector<std::string>> sections = {
      {"File1", "New1", "Open1", "Reopen1", "Restore1", "Save1", "SaveAs1", "Import1", "Export1",
       "PrinterSetup1", "Print1", "Exit1"},
      {"Edit1", "Undo1", "Cut1", "Copy1", "Paste1", "Delete1", "Change1", "Upper1", "Lower1",
       "Proper1", "Invert1", "Style1", "SelectAll1", "WordWrap1"},
      {"Search1", "Find1", "FindNext1", "FindandReplace1", "GotoLineNumber1", "GotoNextMethod1",
       "GotoPreviousMethod1", "MatchBracket1"},
      {"Insert1", "Header1", "SeparatorLine1", "ImportLibrary1", "AppletTemplate1", "PublicMethod1",
       "PrivateMethod1", "EventHandler1", "UserDefined1", "ColorCode1", "GenerateHTMLCode1",
       "DateTime1", "BuildBuildTime1"},
      {"Compile1", "Compile2", "Run1"},
      {"Tools1", "SourceSummary1", "BracketCount1", "LineCount1", "CodeChecksum1", "JarMaker1",
       "Calculator1"},
      {"Options1", "CompilerPath1", "ViewerPath1", "SetClassPath1", "MaximizeAtStartup1"},
      {"Help1", "Bookmarks1", "About1"},
      // The page tabs' keys also name these items of Import and Export.
      {"File1", "SourceCode1", "SourceCode2", "ErrorMessages1", "ErrorMessages2",
       "HyperTextMarkup1", "HyperTextMarkup2", "Logbook1", "Logbook2", "ProjectSettings1",
       "ProjectSettings2"},
      // Its Edit keys caption the context menu too.
      {"PopupMenu1", "Undo2", "Cut2", "Copy2", "Paste2", "Delete2", "SelectAll2"},
  };
  const MenuModel menus(BuiltInMenuTable());
  for (const std::vector<std::string>& section : sections) {
    const std::string& top = section.front();
    if (top != "PopupMenu1") {
      ASSERT_TRUE(menus.Has(top)) << top;
      EXPECT_EQ(menus.Item(top).parent, "") << top;
    }
    for (size_t i = 1; i < section.size(); ++i) {
      EXPECT_TRUE(menus.Has(section[i])) << section[i];
      EXPECT_EQ(RootOf(menus, section[i]), top) << section[i];
    }
  }
}

// Which items start hidden, disabled, checkable or checked; every other item
// starts visible, enabled and without a check mark.
TEST(MenuModelTest, FirstStatesFollowTheFlags) {
  std::set<std::string> hidden = {"UserDefined1", "GenerateHTMLCode1", "DateTime1",
                                  "BuildBuildTime1"};
  for (int n = 1; n <= 5; ++n) hidden.insert("RecentFile" + std::to_string(n));
  for (int n = 1; n <= 10; ++n) hidden.insert("Macro" + std::to_string(n));
  std::set<std::string> disabled = hidden;
  disabled.insert("WordWrap1");
  const std::set<std::string> checkable = {"WordWrap1", "MaximizeAtStartup1",
                                           "AssociateJavaFilesWithBramble1"};
  const std::set<std::string> checked = {"WordWrap1"};

  const MenuModel menus(BuiltInMenuTable());
  std::set<std::string> actual_hidden, actual_disabled, actual_checkable, actual_checked;
  for (const MenuItem& item : menus.Items()) {
    if (!item.visible) actual_hidden.insert(item.name);
    if (!item.enabled) actual_disabled.insert(item.name);
    if (item.checkable) actual_checkable.insert(item.name);
    if (item.checked) actual_checked.insert(item.name);
  }
  EXPECT_EQ(actual_hidden, hidden);
  EXPECT_EQ(actual_disabled, disabled);
  EXPECT_EQ(actual_checkable, checkable);
  EXPECT_EQ(actual_checked, checked);
}

TEST(MenuModelTest, ItemsKeepTableOrderAndLookupsReachThem) {
  MenuModel menus(BuiltInMenuTable());
  const std::span<const MenuRow> table = BuiltInMenuTable();
  ASSERT_EQ(menus.Items().size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(menus.Items()[i].name, table[i].name);
    EXPECT_EQ(&menus.Item(table[i].name), &menus.Items()[i]) << table[i].name;
  }
  // The window mirrors changes made through Item(), so they must stick.
  menus.Item("Cut1").enabled = false;
  menus.Item("RecentFile2").caption = "&2  /home/ann/Hello.java";
  EXPECT_FALSE(std::as_const(menus).Item("Cut1").enabled);
  EXPECT_EQ(std::as_const(menus).Item("RecentFile2").caption, "&2  /home/ann/Hello.java");
  EXPECT_TRUE(menus.Item("Copy1").enabled);
  EXPECT_TRUE(menus.Item("Cut2").enabled);
}

TEST(MenuModelTest, UnknownNamesFailLoudly) {
  MenuModel menus(BuiltInMenuTable());
  EXPECT_FALSE(menus.Has("Cut3"));
  EXPECT_FALSE(menus.Has("cut1"));
  EXPECT_TRUE(menus.Has("Cut1"));
  EXPECT_TRUE(menus.Children("Cut3").empty());
  try {
    menus.Item("Cut3");
    FAIL() << "no exception for Cut3";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("Cut3"), std::string::npos) << error.what();
  }
  EXPECT_THROW(std::as_const(menus).Item("PopupMenu1"), std::out_of_range);
}

struct ExpectedButton {
  int group;
  const char* hint;
  const char* command;
  const char* mirror;
  bool enabled;
  bool repeats;
};

// Left to right. The page change copies thirteen menu states onto buttons;
// Compile, Run, Calculator, About and Exit keep theirs.
constexpr ExpectedButton kExpectedButtons[] = {
    {1, "New", "New1", "New1", true, false},
    {1, "Open", "Open1", "Open1", true, false},
    {1, "Save", "Save1", "Save1", false, false},
    {1, "Print", "Print1", "Print1", true, false},
    {2, "Undo", "Undo1", "Undo1", true, false},
    {3, "Cut", "Cut1", "Cut1", false, false},
    {3, "Copy", "Copy1", "Copy1", false, false},
    {3, "Paste", "Paste1", "Paste1", true, false},
    {3, "Delete", "Delete1", "Delete1", false, false},
    {4, "Find", "Find1", "Find1", true, false},
    {4, "Find Next", "FindNext1", "FindNext1", true, false},
    {5, "Previous Method", "GotoPreviousMethod1", "GotoPreviousMethod1", true, true},
    {5, "Next Method", "GotoNextMethod1", "GotoNextMethod1", true, true},
    {6, "Compile", "Compile2", "", true, false},
    {6, "Run", "Run1", "", true, false},
    {7, "Calculator", "Calculator1", "", true, false},
    {8, "About", "Bookmarks1", "", true, false},
    {9, "Exit", "Exit1", "", true, false},
};

TEST(ToolbarTableTest, ButtonsMatchTheDocumentedGroups) {
  const std::span<const ToolButtonRow> table = BuiltInToolbarTable();
  ASSERT_EQ(table.size(), std::size(kExpectedButtons));
  for (size_t i = 0; i < table.size(); ++i) {
    const ToolButtonRow& button = table[i];
    const ExpectedButton& expected = kExpectedButtons[i];
    SCOPED_TRACE(expected.hint);
    EXPECT_EQ(button.group, expected.group);
    EXPECT_STREQ(button.hint, expected.hint);
    EXPECT_STREQ(button.command, expected.command);
    EXPECT_STREQ(button.mirror, expected.mirror);
    EXPECT_EQ(button.enabled, expected.enabled);
    EXPECT_EQ(button.repeats, expected.repeats);
    std::string name = button.hint;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    EXPECT_EQ(std::string(button.name), name + "Button");
    EXPECT_STRNE(button.icon, "");
  }
}

// A button runs a menu command and may mirror one; both must be real items
// that do something when clicked, not a submenu or a separator.
TEST(ToolbarTableTest, CommandsAndMirrorsNameClickableMenuItems) {
  const MenuModel menus(BuiltInMenuTable());
  for (const ToolButtonRow& button : BuiltInToolbarTable()) {
    std::vector<std::string> names = {button.command};
    if (*button.mirror != '\0') names.push_back(button.mirror);
    for (const std::string& name : names) {
      ASSERT_TRUE(menus.Has(name)) << button.hint << " names " << name;
      EXPECT_FALSE(menus.Item(name).separator) << button.hint << " names " << name;
      EXPECT_TRUE(menus.Children(name).empty()) << button.hint << " names submenu " << name;
      EXPECT_NE(menus.Item(name).parent, "") << button.hint << " names top menu " << name;
    }
  }
}

TEST(ToolbarModelTest, ButtonsStartFromTheTableAndKeepChanges) {
  ToolbarModel toolbar(BuiltInToolbarTable());
  const std::span<const ToolButtonRow> table = BuiltInToolbarTable();
  ASSERT_EQ(toolbar.Buttons().size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(toolbar.Buttons()[i].row, &table[i]);
    EXPECT_EQ(toolbar.Buttons()[i].enabled, table[i].enabled) << table[i].hint;
  }
  EXPECT_FALSE(toolbar.Button("SaveButton").enabled);
  toolbar.Button("SaveButton").enabled = true;
  EXPECT_TRUE(toolbar.Buttons()[2].enabled);
  EXPECT_STREQ(toolbar.Button("FindNextButton").row->command, "FindNext1");
  EXPECT_THROW(toolbar.Button("FindNext"), std::out_of_range);
  EXPECT_THROW(toolbar.Button(""), std::out_of_range);
}

}  // namespace
}  // namespace bramble
