// Which handler each menu item and toolbar button runs. Items whose
// commands have not been built yet are absent: choosing them does nothing.
#include <algorithm>
#include <array>
#include <string_view>

#include "shell/main_form.hpp"

namespace bramble {
namespace {

struct Command {
  std::string_view item;
  void (*run)(TMainForm&);
};

constexpr std::array kCommands = {
    Command{"New1", [](TMainForm& f) { f.New1Click(); }},
    Command{"Open1", [](TMainForm& f) { f.Open1Click(); }},
    Command{"RecentFile1", [](TMainForm& f) { f.RecentFileClick(1); }},
    Command{"RecentFile2", [](TMainForm& f) { f.RecentFileClick(2); }},
    Command{"RecentFile3", [](TMainForm& f) { f.RecentFileClick(3); }},
    Command{"RecentFile4", [](TMainForm& f) { f.RecentFileClick(4); }},
    Command{"RecentFile5", [](TMainForm& f) { f.RecentFileClick(5); }},
    Command{"Save1", [](TMainForm& f) { f.Save1Click(); }},
    Command{"SaveAs1", [](TMainForm& f) { f.SaveAs1Click(); }},
    Command{"Exit1", [](TMainForm& f) { f.Exit1Click(); }},
    Command{"Undo1", [](TMainForm& f) { f.Undo1Click(); }},
    Command{"Undo2", [](TMainForm& f) { f.Undo1Click(); }},
    Command{"Cut1", [](TMainForm& f) { f.Cut1Click(); }},
    Command{"Cut2", [](TMainForm& f) { f.Cut1Click(); }},
    Command{"Copy1", [](TMainForm& f) { f.Copy1Click(); }},
    Command{"Copy2", [](TMainForm& f) { f.Copy1Click(); }},
    Command{"Paste1", [](TMainForm& f) { f.Paste1Click(); }},
    Command{"Paste2", [](TMainForm& f) { f.Paste1Click(); }},
    Command{"Delete1", [](TMainForm& f) { f.Delete1Click(); }},
    Command{"Delete2", [](TMainForm& f) { f.Delete1Click(); }},
    Command{"SelectAll1", [](TMainForm& f) { f.SelectAll1Click(); }},
    Command{"SelectAll2", [](TMainForm& f) { f.SelectAll1Click(); }},
    Command{"WordWrap1", [](TMainForm& f) { f.WordWrap1Click(); }},
    Command{"MaximizeAtStartup1", [](TMainForm& f) { f.MaximizeAtStartup1Click(); }},
};

// A shortcut must not reach an item that a person could not choose: the
// item and every menu above it have to be enabled.
bool Available(const MenuModel& menus, std::string_view name) {
  while (menus.Has(name)) {
    const MenuItem& item = menus.Item(name);
    if (!item.enabled) return false;
    name = item.parent;
  }
  return true;
}

}  // namespace

void TMainForm::MenuClick(std::string_view item_name) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [&](const Command& c) { return c.item == item_name; });
  if (it == kCommands.end() || !Available(menus_, item_name)) return;
  Dispatch([&] { it->run(*this); });
}

void TMainForm::ToolButtonClick(std::string_view hint) {
  const ToolButton& button = toolbar_.Button(hint);
  if (button.enabled) MenuClick(button.row->command);
}

}  // namespace bramble
