#include "editor/availability.hpp"

#include <array>
#include <string_view>

namespace bramble::editor {
namespace {

// kSel: enabled while the page has a selection; kIns: enabled unless the
// Insert menu is locked; kKeep: left as it was.
enum Rule { kOn, kOff, kSel, kIns, kKeep };
// Visibility: kMacros shows the entry exactly when macros exist.
enum Shown { kShow, kHide, kStay, kMacros };

struct AvailabilityRow {
  std::string_view item;
  std::array<Rule, kPageCount> on_page;  // Source, Errors, HTML, Logbook, Settings
};

constexpr std::array<AvailabilityRow, 23> kAvailability = {{
    {"Print1", {kOn, kOn, kOn, kOn, kOff}},
    {"Edit1", {kOn, kOn, kOn, kOn, kOff}},
    {"Undo1", {kOn, kOff, kOn, kOn, kOff}},
    {"Cut1", {kSel, kOff, kSel, kSel, kOff}},
    {"Cut2", {kSel, kOff, kSel, kSel, kKeep}},
    {"Copy1", {kSel, kSel, kSel, kSel, kOff}},
    {"Copy2", {kSel, kSel, kSel, kSel, kKeep}},
    {"Paste1", {kOn, kOff, kOn, kOn, kOff}},
    {"Paste2", {kOn, kOff, kOn, kOn, kKeep}},
    {"Delete1", {kSel, kOff, kSel, kSel, kOff}},
    {"Delete2", {kSel, kOff, kSel, kSel, kKeep}},
    {"Change1", {kSel, kOff, kSel, kSel, kOff}},
    {"SelectAll1", {kOn, kOn, kOn, kOn, kOff}},
    {"WordWrap1", {kOff, kOff, kOff, kOn, kOff}},
    {"Search1", {kOn, kOn, kOn, kOn, kOff}},
    {"Find1", {kOn, kOn, kOn, kOn, kOff}},
    {"FindNext1", {kOn, kOn, kOn, kOn, kOff}},
    {"FindandReplace1", {kOn, kOff, kOn, kOn, kOff}},
    {"GotoLineNumber1", {kOn, kOff, kOff, kOff, kOff}},
    {"GotoNextMethod1", {kOn, kOff, kOff, kOff, kOff}},
    {"GotoPreviousMethod1", {kOn, kOff, kOff, kOff, kOff}},
    {"MatchBracket1", {kOn, kOff, kOff, kOff, kOff}},
    {"Insert1", {kIns, kOff, kIns, kIns, kOff}},
}};

struct VisibilityRow {
  std::string_view item;
  std::array<Shown, kPageCount> on_page;
};

constexpr std::array<VisibilityRow, 15> kInsertVisibility = {{
    {"Header1", {kShow, kStay, kHide, kHide, kStay}},
    {"SeparatorLine1", {kShow, kStay, kHide, kHide, kStay}},
    {"Insert1Sep1", {kShow, kStay, kHide, kHide, kStay}},
    {"ImportLibrary1", {kShow, kStay, kHide, kHide, kStay}},
    {"AppletTemplate1", {kShow, kStay, kHide, kHide, kStay}},
    {"PublicMethod1", {kShow, kStay, kHide, kHide, kStay}},
    {"PrivateMethod1", {kShow, kStay, kHide, kHide, kStay}},
    {"EventHandler1", {kShow, kStay, kHide, kHide, kStay}},
    {"UserDefined1", {kMacros, kStay, kHide, kHide, kStay}},
    {"Insert1Sep2", {kShow, kStay, kHide, kHide, kStay}},
    {"ColorCode1", {kShow, kStay, kHide, kHide, kStay}},
    {"GenerateHTMLCode1", {kHide, kStay, kShow, kHide, kStay}},
    {"DateTime1", {kHide, kStay, kHide, kShow, kStay}},
    {"BuildBuildTime1", {kHide, kStay, kHide, kShow, kStay}},
    {"FileName1", {kShow, kStay, kHide, kHide, kStay}},
}};

// The thirteen toolbar buttons that copy their menu command's state on a
// page change are named by the toolbar table's mirror column.

struct SelectionRow {
  PageId page;
  std::array<Rule, 4> rules;  // Cut1, Copy1, Delete1, Change1
};
constexpr std::array<std::string_view, 4> kSelectionItems = {"Cut1", "Copy1", "Delete1", "Change1"};
constexpr std::array<SelectionRow, kTextPageCount> kSelectionTable = {{
    {PageId::kSource, {kSel, kSel, kSel, kSel}},
    {PageId::kErrors, {kOff, kSel, kOff, kOff}},
    {PageId::kHtml, {kSel, kSel, kSel, kSel}},
    {PageId::kLogbook, {kSel, kSel, kSel, kSel}},
}};
// Context entries and buttons that follow Cut1, Copy1 and Delete1.
struct Follower {
  std::string_view source, context_item, button;
};
constexpr std::array<Follower, 3> kSelectionFollowers = {{
    {"Cut1", "Cut2", "CutButton"},
    {"Copy1", "Copy2", "CopyButton"},
    {"Delete1", "Delete2", "DeleteButton"},
}};

}  // namespace

void Availability::PageControlChange(PageId page) {
  const int column = PageIndex(page);
  const bool selected = IsTextPage(page) && pages_.Page(page).SelLength() > 0;
  for (const auto& row : kAvailability) {
    const Rule rule = row.on_page[column];
    if (rule == kKeep) continue;
    menus_.SetEnabled(row.item, rule == kOn || (rule == kSel && selected) ||
                                    (rule == kIns && !insert_menu_locked_));
  }
  // An entry built hidden is also built disabled, and a hidden entry must
  // not answer its shortcut: showing and hiding moves both states together.
  for (const auto& row : kInsertVisibility) {
    const Shown shown = row.on_page[column];
    if (shown == kStay) continue;
    menus_.SetShown(row.item, shown == kShow || (shown == kMacros && has_macros_));
  }
  feedback_.Notify(bramble::view::kMenus);

  if (IsTextPage(page)) {
    pages_.Page(page).SetFocus();
  } else {
    feedback_.Notify(bramble::view::kSettingsFocus);
  }

  for (const ToolButton& button : toolbar_.Buttons()) {
    const ToolButtonRow& row = *button.row;
    if (*row.mirror) toolbar_.SetButtonEnabled(row.name, menus_.Enabled(row.mirror));
  }
  feedback_.Notify(bramble::view::kToolbar);
  status_.UpdateCaretPanel();
  status_.UpdateInsertPanel();
}

void Availability::UpdateSelectionCommands(PageId page) {
  if (!IsTextPage(page)) return;
  const bool selected = pages_.Page(page).SelLength() > 0;
  const SelectionRow& row = kSelectionTable[static_cast<int>(page)];
  bool menus_changed = false;
  for (size_t i = 0; i < kSelectionItems.size(); ++i) {
    menus_changed |= menus_.SetEnabled(kSelectionItems[i], row.rules[i] == kSel && selected);
  }
  bool toolbar_changed = false;
  for (const auto& follower : kSelectionFollowers) {
    const bool enabled = menus_.Enabled(follower.source);
    menus_changed |= menus_.SetEnabled(follower.context_item, enabled);
    toolbar_changed |= toolbar_.SetButtonEnabled(follower.button, enabled);
  }
  // Selection changes come with every keystroke: tell the window only when
  // a state really moved.
  if (menus_changed) feedback_.Notify(bramble::view::kMenus);
  if (toolbar_changed) feedback_.Notify(bramble::view::kToolbar);
}

}  // namespace bramble::editor
