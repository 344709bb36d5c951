/*
 * Keeps one on/off state for window snapping and mirrors it in the menu item. Each method that
 * changes the state ends in ShowSwitch, and missing support overrides both the start-up setting
 * and the toggle command.
 */
#include "desktop/edge_snapping.hpp"

namespace bramble::desktop {

CommandRows EdgeSnapping::Commands() {
  return {Row(kSnapToEdgeItem, this, &EdgeSnapping::SnapToEdge1Click)};
}

void EdgeSnapping::Initialize() {
  snap_to_edge_.SetEnabled(supported_);
  ShowSwitch();
}

void EdgeSnapping::ApplySnapOn(bool snap_on) {
  snap_to_edge_.SetEnabled(snap_on && supported_);
  ShowSwitch();
}

void EdgeSnapping::SetSupported(bool supported) {
  supported_ = supported;
  // Only losing support changes the switch; regaining it does not turn snapping back on.
  if (!supported) snap_to_edge_.SetEnabled(false);
  ShowSwitch();
}

void EdgeSnapping::WMSysCommand(int command) {
  if (command != kSnapToEdgeCommand || !supported_) return;
  snap_to_edge_.SetEnabled(!snap_to_edge_.Enabled());
  ShowSwitch();
}

void EdgeSnapping::ShowSwitch() {
  menus_.SetChecked(kSnapToEdgeItem, snap_to_edge_.Enabled());
  menus_.SetEnabled(kSnapToEdgeItem, supported_);
  // Notified last, so that a view reading the menu state finds the new values.
  feedback_.Notify(bramble::view::kMenus);
}

}  // namespace bramble::desktop
