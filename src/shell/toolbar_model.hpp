#pragma once
// The toolbar as data: nine groups of buttons, each running a menu command.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bramble {

struct ToolButtonSpec {
  const char* name;     // "NewButton"
  int group;            // 1 to 9; a separator line stands between groups
  const char* hint;     // "New": shown in status panel 4, never a tooltip
  const char* command;  // the menu item whose click the button runs
  const char* mirror;   // menu item whose enabled state a page change copies, "" none
  const char* icon;     // freedesktop icon name for the desktop theme
  bool enabled;         // state when the window is built
  bool repeats;         // repeats its command while held down
};

std::span<const ToolButtonSpec> BuiltInToolbarTable();

struct ToolButton {
  const ToolButtonSpec* row;
  bool enabled;
};

class ToolbarModel {
 public:
  ToolbarModel();
  const std::vector<ToolButton>& Buttons() const { return buttons_; }
  std::vector<ToolButton>& Buttons() { return buttons_; }
  // By hint text ("Save"), which names a button uniquely; throws
  // std::out_of_range for an unknown one.
  ToolButton& Button(std::string_view hint);

 private:
  std::vector<ToolButton> buttons_;
};

}  // namespace bramble
