/*
 * Turns the [General] settings into menu states and member values, and writes one of them back.
 * Load takes a single snapshot, so its reads agree with each other, and notifies once the members
 * are set. The click handler works from the menu's check and the settings file alone, so
 * WindowMaximized keeps the value Load read.
 */
#include "shell/window_options.hpp"

namespace bramble::shell {
namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kMaximizeItem = "MaximizeAtStartup1";

}  // namespace

CommandRows WindowOptions::Commands() {
  return {Row(kMaximizeItem, this, &WindowOptions::MaximizeAtStartup1Click)};
}

void WindowOptions::Load() {
  const IniSnapshot settings = ports_.SettingsFile().Snapshot();
  if (settings.ReadBool(kGeneral, "NoOptions", false)) menus_.SetShown("Options1", false);
  insert_menu_locked_ = settings.ReadBool(kGeneral, "NoInsert", false);
  if (insert_menu_locked_) menus_.SetShown("Insert1", false);
  if (settings.ReadBool(kGeneral, "NoRecent", false)) menus_.SetShown("Reopen1", false);
  // Start-up hands it to edge snapping, which sets the "Snap To Edge" check.
  snap_on_ = settings.ReadBool(kGeneral, "SnapOn", true);
  window_maximized_ = settings.ReadBool(kGeneral, "Maximize", false);
  menus_.SetChecked(kMaximizeItem, window_maximized_);
  const int32_t alpha = settings.ReadInteger(kGeneral, "MainAlpha", 255);
  window_opacity_.reset();
  // Only the low eight bits are kept: 128 stays 128, 300 becomes 44.
  if (alpha != 255) window_opacity_ = static_cast<uint8_t>(alpha & 0xFF);
  feedback_.Notify(view::kWindowState);
}

void WindowOptions::MaximizeAtStartup1Click() {
  // The item's check is the state being toggled, so Load must have set it from the file first.
  const bool maximize = !menus_.Checked(kMaximizeItem);
  menus_.SetChecked(kMaximizeItem, maximize);
  feedback_.Notify(bramble::view::kMenus);
  ports_.SettingsFile().WriteBool(kGeneral, "Maximize", maximize);
}

}  // namespace bramble::shell
