#pragma once
// One toolbar button: its row of the toolbar table and its live state.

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

}  // namespace bramble
