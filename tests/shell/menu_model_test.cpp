// The menus and the toolbar as data: the rules every row of the built-in
// tables must keep for the window to build them, the models that hold their
// live state, and a few first states a person notices at once. The captions
// and hints themselves are not repeated here: the tables are their one home.
#include "common/menu_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/toolbar_model.hpp"
#include "shell/menu_table.hpp"
#include "shell/toolbar_table.hpp"

namespace bramble {
namespace {

constexpr std::string_view kMenuBar = "";
constexpr std::string_view kContextMenu = "PopupMenu1";

const MenuModel& BuiltInMenus() {
  static const MenuModel menus(BuiltInMenuTable());
  return menus;
}

bool IsClickableLeaf(const MenuModel& menus, std::string_view name) {
  if (!menus.Has(name)) return false;
  const MenuItem& item = menus.Item(name);
  return !item.separator && !item.parent.empty() && menus.Children(name).empty();
}

// ---- portable key text ----
//
// The window turns each shortcut into a key binding; text it cannot parse
// would leave the item silently without its key. This is the small grammar
// the tables are written in: modifiers, each once, then one key name.

enum Modifier : unsigned { kCtrl = 1, kShift = 2, kAlt = 4 };

struct KeyCombination {
  unsigned modifiers = 0;
  std::string key;
  friend auto operator<=>(const KeyCombination&, const KeyCombination&) = default;
};

constexpr std::pair<std::string_view, Modifier> kModifierNames[] = {
    {"Ctrl", kCtrl}, {"Shift", kShift}, {"Alt", kAlt}};

constexpr std::string_view kNamedKeys[] = {
    "Del", "Ins", "Home",      "End",    "PgUp",  "PgDown", "Left", "Right", "Up", "Down",
    "Esc", "Tab", "Backspace", "Return", "Enter", "Space",  "F1",   "F2",    "F3", "F4",
    "F5",  "F6",  "F7",        "F8",     "F9",    "F10",    "F11",  "F12"};

// A letter, a digit or Space types text; bound without Ctrl or Alt it would
// swallow what a person types into a page.
bool TypesText(std::string_view key) {
  return key == "Space" || (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])));
}

bool IsKeyName(std::string_view key) {
  if (key.size() == 1) {
    return std::isupper(static_cast<unsigned char>(key[0])) ||
           std::isdigit(static_cast<unsigned char>(key[0]));
  }
  return std::find(std::begin(kNamedKeys), std::end(kNamedKeys), key) != std::end(kNamedKeys);
}

// nullopt for text outside the grammar.
std::optional<KeyCombination> ParseKeyText(std::string_view text) {
  KeyCombination combination;
  while (true) {
    const size_t plus = text.find('+');
    if (plus == std::string_view::npos) break;
    const std::string_view word = text.substr(0, plus);
    const auto* modifier = std::find_if(std::begin(kModifierNames), std::end(kModifierNames),
                                        [&](const auto& entry) { return entry.first == word; });
    if (modifier == std::end(kModifierNames)) return std::nullopt;
    if ((combination.modifiers & modifier->second) != 0) return std::nullopt;
    combination.modifiers |= modifier->second;
    text.remove_prefix(plus + 1);
  }
  if (!IsKeyName(text)) return std::nullopt;
  if (TypesText(text) && (combination.modifiers & (kCtrl | kAlt)) == 0) return std::nullopt;
  combination.key = text;
  return combination;
}

// ---- accelerators ----

struct Accelerators {
  int marks = 0;          // single "&"s in the caption
  char letter = '\0';     // the first marked character, lower case; '\0' none
  bool dangling = false;  // an "&" before nothing, a blank or a sign
};

Accelerators ReadAccelerators(std::string_view caption) {
  Accelerators found;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (i + 1 < caption.size() && caption[i + 1] == '&') {
      ++i;  // "&&" shows one literal ampersand
      continue;
    }
    ++found.marks;
    if (i + 1 == caption.size() || !std::isalnum(static_cast<unsigned char>(caption[i + 1]))) {
      found.dangling = true;
    } else if (found.letter == '\0') {
      found.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
    }
  }
  return found;
}

// Both checkers above must themselves reject what they exist to catch, or
// the table checks below would pass on anything.
TEST(MenuTextCheckers, RejectTextTheWindowCouldNotUse) {
  struct KeyCase {
    const char* text;
    bool valid;
  };
  const KeyCase keys[] = {
      {"Ctrl+N", true},       {"F3", true},       {"Ctrl+F9", true},      {"Ctrl+Shift+Del", true},
      {"Alt+Space", true},    {"Ctrl+7", true},   {"ctrl+N", false},      {"Ctrl+n", false},
      {"Ctrl+", false},       {"+N", false},      {"Ctrl+Ctrl+N", false}, {"Meta+N", false},
      {"N", false},           {"Shift+N", false}, {"Space", false},       {"F13", false},
      {"Ctrl+Delete", false}, {"", false},
  };
  for (const KeyCase& c : keys) {
    EXPECT_EQ(ParseKeyText(c.text).has_value(), c.valid) << "\"" << c.text << "\"";
  }
  EXPECT_EQ(ParseKeyText("Shift+Ctrl+Del"), ParseKeyText("Ctrl+Shift+Del"))
      << "one combination, whichever order its modifiers are written in";

  struct CaptionCase {
    const char* caption;
    int marks;
    char letter;
    bool dangling;
  };
  const CaptionCase captions[] = {
      {"&File", 1, 'f', false},         {"Save &As...", 1, 'a', false},
      {"&Date && Time", 1, 'd', false}, {"Applet Template", 0, '\0', false},
      {"Tom && Jerry", 0, '\0', false}, {"&One &Two", 2, 'o', false},
      {"Trailing&", 1, '\0', true},     {"Before& blank", 1, '\0', true},
  };
  for (const CaptionCase& c : captions) {
    const Accelerators found = ReadAccelerators(c.caption);
    EXPECT_EQ(found.marks, c.marks) << c.caption;
    EXPECT_EQ(found.letter, c.letter) << c.caption;
    EXPECT_EQ(found.dangling, c.dangling) << c.caption;
  }
}

// ---- the built-in menu table ----

TEST(MenuTableTest, NamesAreUniqueAndEveryParentIsAnEarlierSubmenu) {
  // The window builds the menus in one pass, so a submenu must exist before
  // anything is put into it.
  std::map<std::string, bool> seen;  // name -> is a separator
  for (const MenuRow& row : BuiltInMenuTable()) {
    const std::string name = row.name;
    EXPECT_NE(name, kMenuBar) << "a row without a name";
    EXPECT_NE(name, kContextMenu) << "the context menu is the window's, not a row";
    const std::string_view parent = row.parent;
    if (parent != kMenuBar && parent != kContextMenu) {
      const auto found = seen.find(std::string(parent));
      if (found == seen.end()) {
        ADD_FAILURE() << name << " is put into " << parent << ", which no earlier row builds";
      } else {
        EXPECT_FALSE(found->second) << name << " is put into the separator " << parent;
      }
    }
    EXPECT_TRUE(seen.emplace(name, (row.flags & kMenuSeparator) != 0).second)
        << name << " is listed twice";
  }
}

TEST(MenuTableTest, SeparatorsAreBareLinesBetweenItems) {
  const MenuModel& menus = BuiltInMenus();
  for (const MenuRow& row : BuiltInMenuTable()) {
    if ((row.flags & kMenuSeparator) == 0) continue;
    EXPECT_EQ(std::string(row.caption) + row.shortcut + row.hint, "") << row.name;
    EXPECT_EQ(row.flags, kMenuSeparator) << row.name << " is a line, nothing to check or hide";
    EXPECT_TRUE(menus.Children(row.name).empty()) << row.name;
  }
  // A line at either end of a menu, or two in a row, separate nothing.
  std::set<std::string> parents = {std::string(kMenuBar), std::string(kContextMenu)};
  for (const MenuItem& item : menus.Items()) parents.insert(item.name);
  for (const std::string& parent : parents) {
    const std::vector<std::string> children = menus.Children(parent);
    for (size_t i = 0; i < children.size(); ++i) {
      if (!menus.Item(children[i]).separator) continue;
      EXPECT_NE(i, 0u) << children[i] << " opens " << parent;
      EXPECT_NE(i + 1, children.size()) << children[i] << " closes " << parent;
      if (i > 0) {
        EXPECT_FALSE(menus.Item(children[i - 1]).separator) << children[i] << " follows a line";
      }
    }
  }
}

TEST(MenuTableTest, ShortcutsAreKeyTextAndEachCombinationIsBoundOnce) {
  std::map<KeyCombination, std::string> bound_to;
  for (const MenuItem& item : BuiltInMenus().Items()) {
    if (item.shortcut.empty()) continue;
    const std::optional<KeyCombination> combination = ParseKeyText(item.shortcut);
    if (!combination) {
      ADD_FAILURE() << item.name << " has the shortcut \"" << item.shortcut
                    << "\", which is no key text";
      continue;
    }
    const auto [owner, fresh] = bound_to.emplace(*combination, item.name);
    EXPECT_TRUE(fresh) << item.shortcut << " is bound to " << owner->second << " and " << item.name;
  }
  EXPECT_FALSE(bound_to.empty());
}

TEST(MenuTableTest, EveryCaptionMarksAtMostOneAccelerator) {
  for (const MenuItem& item : BuiltInMenus().Items()) {
    const Accelerators found = ReadAccelerators(item.caption);
    EXPECT_LE(found.marks, 1) << item.name << ": \"" << item.caption << "\"";
    EXPECT_FALSE(found.dangling) << item.name << ": \"" << item.caption << "\"";
  }
}

// Two items of one menu sharing a letter make that letter move between them
// instead of choosing one. These two pairs have shared theirs from the start
// ("Ch&ange Case" and "Select &All"; "&Code Checksum..." and
// "&Calculator..."); any other pair is a new clash, and a pair that is
// resolved comes off this list.
const std::set<std::pair<std::string, char>> kKnownAcceleratorClashes = {
    {"Edit1", 'a'},
    {"Tools1", 'c'},
};

TEST(MenuTableTest, AcceleratorsAreUniqueWithinEachMenuButTheKnownClashes) {
  const MenuModel& menus = BuiltInMenus();
  std::map<std::pair<std::string, char>, std::vector<std::string>> holders;
  for (const MenuItem& item : menus.Items()) {
    const char letter = ReadAccelerators(item.caption).letter;
    if (letter != '\0') holders[{item.parent, letter}].push_back(item.name);
  }
  std::set<std::pair<std::string, char>> clashes;
  for (const auto& [level, names] : holders) {
    if (names.size() < 2) continue;
    clashes.insert(level);
    if (!kKnownAcceleratorClashes.contains(level)) {
      std::string list;
      for (const std::string& name : names) list += " " + name;
      ADD_FAILURE() << "in " << (level.first.empty() ? "the menu bar" : level.first) << ", '"
                    << level.second << "' marks" << list;
    }
  }
  for (const auto& known : kKnownAcceleratorClashes) {
    EXPECT_TRUE(clashes.contains(known))
        << known.first << " no longer shares '" << known.second << "': take it off the list";
  }
}

// One item's children as the window shows them: captions, "-" for a line.
std::vector<std::string> CaptionsOf(const MenuModel& menus, std::string_view parent) {
  std::vector<std::string> captions;
  for (const std::string& name : menus.Children(parent)) {
    const MenuItem& item = menus.Item(name);
    captions.push_back(item.separator ? "-" : item.caption);
  }
  return captions;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  const size_t at = text.find(from);
  if (!from.empty() && at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Export repeats Import, Private Method repeats Public Method: the same
// entries in the same order, named as the second copy ("SourceCode2").
TEST(MenuTableTest, CopiedSubmenusRepeatTheirModel) {
  struct Copy {
    const char* model;
    const char* copy;
    const char* model_hint_word;  // the copy's hints say copy_hint_word instead
    const char* copy_hint_word;
  };
  const Copy copies[] = {
      {"Import1", "Export1", "Import", "Export"},
      {"PublicMethod1", "PrivateMethod1", "", ""},
  };
  const MenuModel& menus = BuiltInMenus();
  for (const Copy& copy : copies) {
    SCOPED_TRACE(copy.copy);
    const std::vector<std::string> model = menus.Children(copy.model);
    const std::vector<std::string> copied = menus.Children(copy.copy);
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(CaptionsOf(menus, copy.copy), CaptionsOf(menus, copy.model));
    ASSERT_EQ(copied.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) {
      const MenuItem& original = menus.Item(model[i]);
      const MenuItem& item = menus.Item(copied[i]);
      if (original.separator) continue;
      ASSERT_TRUE(original.name.ends_with('1')) << original.name;
      EXPECT_EQ(item.name, original.name.substr(0, original.name.size() - 1) + "2");
      EXPECT_EQ(item.hint, Replaced(original.hint, copy.model_hint_word, copy.copy_hint_word))
          << item.name;
    }
  }
}

// The context menu offers the Edit menu's text commands under the same
// captions; its shortcuts stay with the Edit menu.
TEST(MenuTableTest, ContextMenuRepeatsTheEditMenusTextCommands) {
  const std::pair<const char*, const char*> twins[] = {
      {"Undo1", "Undo2"},   {"Cut1", "Cut2"},       {"Copy1", "Copy2"},
      {"Paste1", "Paste2"}, {"Delete1", "Delete2"}, {"SelectAll1", "SelectAll2"},
  };
  const MenuModel& menus = BuiltInMenus();
  std::vector<std::string> expected;
  for (const auto& [edit, context] : twins) {
    const MenuItem& model = menus.Item(edit);
    const MenuItem& item = menus.Item(context);
    EXPECT_EQ(model.parent, "Edit1") << edit;
    EXPECT_EQ(item.parent, kContextMenu) << context;
    EXPECT_EQ(item.caption, model.caption) << context;
    EXPECT_EQ(item.shortcut, "") << context;
    expected.push_back(context);
  }
  std::vector<std::string> shown;
  for (const std::string& name : menus.Children(kContextMenu)) {
    if (!menus.Item(name).separator) shown.push_back(name);
  }
  EXPECT_EQ(shown, expected) << "the context menu holds them in the Edit menu's order, no more";
}

// ---- a few first states, as a person sees them ----

TEST(BuiltInMenusTest, FileMenuEndsWithExitAfterASeparator) {
  const std::vector<std::string> file = BuiltInMenus().Children("File1");
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file.back(), "Exit1");
  EXPECT_TRUE(BuiltInMenus().Item(file[file.size() - 2]).separator);
}

TEST(BuiltInMenusTest, WordWrapStartsCheckedButDisabled) {
  const MenuItem& wrap = BuiltInMenus().Item("WordWrap1");
  EXPECT_TRUE(wrap.checkable);
  EXPECT_TRUE(wrap.checked);
  EXPECT_FALSE(wrap.enabled);
  EXPECT_TRUE(wrap.visible);
}

TEST(BuiltInMenusTest, RecentFileAndMacroEntriesStartHiddenUntilStartUpFillsThem) {
  const MenuModel& menus = BuiltInMenus();
  const std::pair<const char*, int> lists[] = {{"Reopen1", 5}, {"UserDefined1", 10}};
  for (const auto& [parent, count] : lists) {
    const std::vector<std::string> entries = menus.Children(parent);
    EXPECT_EQ(entries.size(), static_cast<size_t>(count)) << parent;
    for (const std::string& name : entries) {
      EXPECT_FALSE(menus.Item(name).visible) << name;
      EXPECT_FALSE(menus.Item(name).enabled) << name;
    }
  }
  EXPECT_TRUE(menus.Item("Reopen1").visible) << "the submenu itself is there, though empty";
  EXPECT_FALSE(menus.Item("UserDefined1").visible) << "no macro, no submenu";
}

TEST(BuiltInMenusTest, MaximizeAndAssociateAreCheckItemsThatStartUnchecked) {
  const MenuModel& menus = BuiltInMenus();
  for (const char* name : {"MaximizeAtStartup1", "AssociateJavaFilesWithBramble1"}) {
    EXPECT_TRUE(menus.Item(name).checkable) << name;
    EXPECT_FALSE(menus.Item(name).checked) << name;
    EXPECT_TRUE(menus.Item(name).enabled) << name;
  }
}

TEST(BuiltInToolbarTest, SaveStartsDisabledAndAboutOpensTheBookmarksHelp) {
  const ToolbarModel toolbar(BuiltInToolbarTable());
  EXPECT_FALSE(toolbar.Button("SaveButton").enabled) << "nothing to save yet";
  EXPECT_TRUE(toolbar.Button("NewButton").enabled);
  EXPECT_STREQ(toolbar.Button("AboutButton").row->command, "Bookmarks1");
}

// ---- MenuModel ----

// Every kind of row once, in a small menu of its own.
// clang-format off
constexpr MenuRow kSmallMenu[] = {
    {"Top", "", "&Top", "", "", 0},
    {"Plain", "Top", "&Plain", "Ctrl+P", "A plain item", 0},
    {"Line", "Top", "", "", "", kMenuSeparator},
    {"Sub", "Top", "&Sub", "", "", 0},
    {"Other", "", "&Other", "", "", 0},
    {"Hidden", "Other", "&Hidden", "", "", kMenuHidden},
    {"Off", "Sub", "O&ff", "", "", kMenuDisabled},
    {"Check", "Top", "&Check", "", "", kMenuCheckable},
    {"Checked", "Sub", "C&hecked", "", "", kMenuCheckable | kMenuChecked},
    {"Copy", "PopupMenu1", "&Copy", "", "", 0},
};
// clang-format on

TEST(MenuModelTest, FirstStatesFollowTheFlags) {
  struct Expected {
    const char* name;
    bool separator, checkable, checked, visible, enabled;
  };
  const Expected expected[] = {
      {"Plain", false, false, false, true, true},
      {"Line", true, false, false, true, true},
      // A hidden item must not answer its shortcut either.
      {"Hidden", false, false, false, false, false},
      {"Off", false, false, false, true, false},
      {"Check", false, true, false, true, true},
      {"Checked", false, true, true, true, true},
  };
  const MenuModel menus(kSmallMenu);
  for (const Expected& e : expected) {
    const MenuItem& item = menus.Item(e.name);
    EXPECT_EQ(item.separator, e.separator) << e.name;
    EXPECT_EQ(item.checkable, e.checkable) << e.name;
    EXPECT_EQ(item.checked, e.checked) << e.name;
    EXPECT_EQ(item.visible, e.visible) << e.name;
    EXPECT_EQ(item.enabled, e.enabled) << e.name;
  }
}

TEST(MenuModelTest, LookupsReachTheRowsItemAndChangesStick) {
  MenuModel menus(kSmallMenu);
  ASSERT_EQ(menus.Items().size(), std::size(kSmallMenu));
  for (size_t i = 0; i < std::size(kSmallMenu); ++i) {
    const MenuRow& row = kSmallMenu[i];
    ASSERT_TRUE(menus.Has(row.name)) << row.name;
    const MenuItem& item = std::as_const(menus).Item(row.name);
    EXPECT_EQ(&item, &menus.Items()[i]) << row.name << " keeps its place in the table";
    EXPECT_EQ(&menus.Item(row.name), &item) << row.name;
    EXPECT_EQ(item.name, row.name);
    EXPECT_EQ(item.parent, row.parent) << row.name;
    EXPECT_EQ(item.caption, row.caption) << row.name;
    EXPECT_EQ(item.shortcut, row.shortcut) << row.name;
    EXPECT_EQ(item.hint, row.hint) << row.name;
  }
  // The window mirrors what is changed through Item(), so it has to stay.
  menus.Item("Plain").enabled = false;
  menus.Item("Hidden").caption = "&1  /home/ann/Hello.java";
  EXPECT_FALSE(std::as_const(menus).Item("Plain").enabled);
  EXPECT_EQ(std::as_const(menus).Item("Hidden").caption, "&1  /home/ann/Hello.java");
  EXPECT_TRUE(menus.Item("Check").enabled) << "its neighbour is untouched";
}

TEST(MenuModelTest, ChildrenComeInDisplayOrder) {
  const MenuModel menus(kSmallMenu);
  EXPECT_EQ(menus.Children(""), (std::vector<std::string>{"Top", "Other"}));
  EXPECT_EQ(menus.Children("Top"), (std::vector<std::string>{"Plain", "Line", "Sub", "Check"}));
  EXPECT_EQ(menus.Children("Sub"), (std::vector<std::string>{"Off", "Checked"}));
  EXPECT_EQ(menus.Children("PopupMenu1"), std::vector<std::string>{"Copy"});
  EXPECT_TRUE(menus.Children("Plain").empty());
  EXPECT_TRUE(menus.Children("Nowhere").empty());
}

TEST(MenuModelTest, UnknownNameThrowsOutOfRange) {
  MenuModel menus(kSmallMenu);
  for (const char* name : {"Nowhere", "plain", "", "PopupMenu1"}) {
    EXPECT_FALSE(menus.Has(name)) << name;
    EXPECT_THROW(menus.Item(name), std::out_of_range) << name;
    EXPECT_THROW(std::as_const(menus).Item(name), std::out_of_range) << name;
  }
  try {
    menus.Item("Nowhere");
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("Nowhere"), std::string::npos) << error.what();
  }
}

TEST(MenuModelTest, TwoRowsWithOneNameThrowLogicError) {
  // clang-format off
  constexpr MenuRow kTwice[] = {
      {"Top", "", "&Top", "", "", 0},
      {"Item", "Top", "&Item", "", "", 0},
      {"Item", "PopupMenu1", "&Item", "", "", 0},
  };
  // clang-format on
  EXPECT_THROW(MenuModel{kTwice}, std::logic_error);
}

// ---- the built-in toolbar table ----

TEST(ToolbarTableTest, NamesHintsAndGroupsAreWellFormed) {
  std::set<std::string> names, hints;
  int previous_group = 1;
  for (const ToolButtonRow& button : BuiltInToolbarTable()) {
    const std::string name = button.name;
    EXPECT_TRUE(name.ends_with("Button") && name != "Button") << name;
    EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
    // The hint is all a person reads about a button, in the status bar.
    EXPECT_STRNE(button.hint, "") << name;
    EXPECT_TRUE(hints.insert(button.hint).second) << name << " repeats the hint " << button.hint;
    EXPECT_STRNE(button.icon, "") << name;
    // Groups run from 1 and only ever move on by one: a skipped number would
    // be an empty group between two separator lines.
    EXPECT_TRUE(button.group == previous_group || button.group == previous_group + 1)
        << name << " is in group " << button.group << " after group " << previous_group;
    previous_group = button.group;
  }
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(BuiltInToolbarTable().front().group, 1);
}

// A button runs a menu command and may copy one's enabled state; both must
// be items a person could click, not a submenu, a line or a top menu.
TEST(ToolbarTableTest, CommandsAndMirrorsNameClickableMenuItems) {
  const MenuModel& menus = BuiltInMenus();
  for (const ToolButtonRow& button : BuiltInToolbarTable()) {
    EXPECT_TRUE(IsClickableLeaf(menus, button.command))
        << button.name << " runs " << button.command;
    if (*button.mirror != '\0') {
      EXPECT_TRUE(IsClickableLeaf(menus, button.mirror))
          << button.name << " mirrors " << button.mirror;
    }
  }
}

// ---- ToolbarModel ----

// clang-format off
constexpr ToolButtonRow kSmallToolbar[] = {
    {"GoButton", 1, "Go", "Go1", "Go1", "go", true, false},
    {"StopButton", 2, "Stop", "Stop1", "", "stop", false, true},
};
// clang-format on

TEST(ToolbarModelTest, LookupsByNameReachTheRowAndStateChangesStick) {
  ToolbarModel toolbar(kSmallToolbar);
  ASSERT_EQ(toolbar.Buttons().size(), 2u);
  EXPECT_EQ(toolbar.Button("GoButton").row, &kSmallToolbar[0]);
  EXPECT_EQ(std::as_const(toolbar).Button("StopButton").row, &kSmallToolbar[1]);
  EXPECT_TRUE(toolbar.Button("GoButton").enabled) << "first state from the row";
  EXPECT_FALSE(toolbar.Button("StopButton").enabled) << "first state from the row";

  toolbar.Button("StopButton").enabled = true;
  toolbar.Buttons()[0].enabled = false;
  EXPECT_TRUE(std::as_const(toolbar).Button("StopButton").enabled);
  EXPECT_FALSE(std::as_const(toolbar).Button("GoButton").enabled);
  EXPECT_TRUE(kSmallToolbar[1].repeats) << "the row itself is left as built";
}

TEST(ToolbarModelTest, UnknownNameThrowsOutOfRange) {
  ToolbarModel toolbar(kSmallToolbar);
  // Buttons are keyed by their own name, not by the command they run.
  for (const char* name : {"Go1", "Go", "gobutton", ""}) {
    EXPECT_THROW(toolbar.Button(name), std::out_of_range) << name;
    EXPECT_THROW(std::as_const(toolbar).Button(name), std::out_of_range) << name;
  }
}

TEST(ToolbarModelTest, TwoRowsWithOneNameThrowLogicError) {
  // clang-format off
  constexpr ToolButtonRow kTwice[] = {
      {"GoButton", 1, "Go", "Go1", "", "go", true, false},
      {"GoButton", 2, "Go again", "Go2", "", "go", true, false},
  };
  // clang-format on
  EXPECT_THROW(ToolbarModel{kTwice}, std::logic_error);
}

}  // namespace
}  // namespace bramble
