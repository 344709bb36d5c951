#pragma once
// A toolbar as data: groups of buttons, each running a menu command, and
// their live state, which the window mirrors.
#include <span>
#include <string_view>
#include <vector>

namespace bramble {

struct ToolButtonRow {
  const char* name;     // component name: "NewButton"; the key of a button
  int group;            // a separator line stands between groups
  const char* hint;     // "New": shown in status panel 4, never a tooltip
  const char* command;  // the menu item whose click the button runs
  const char* mirror;   // menu item whose enabled state a page change copies, "" none
  const char* icon;     // freedesktop icon name for the desktop theme
  bool enabled;         // state when the window is built
  bool repeats;         // repeats its command while held down
};

struct ToolButton {
  const ToolButtonRow* row;
  bool enabled;
};

class ToolbarModel {
 public:
  // Throws std::logic_error when two rows share a name.
  explicit ToolbarModel(std::span<const ToolButtonRow> table);
  const std::vector<ToolButton>& Buttons() const { return buttons_; }
  std::vector<ToolButton>& Buttons() { return buttons_; }
  // By component name ("SaveButton"); throws std::out_of_range for an
  // unknown one.
  ToolButton& Button(std::string_view name);
  const ToolButton& Button(std::string_view name) const;

 private:
  std::vector<ToolButton> buttons_;
};

}  // namespace bramble
