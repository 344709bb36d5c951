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
  const IniSnapshot settings = form_.SettingsFile().Snapshot();
  // Start-up hands it to edge snapping, which sets the "Snap To Edge" check.
  snap_on_ = settings.ReadBool(kGeneral, "SnapOn", true);
  window_maximized_ = settings.ReadBool(kGeneral, "Maximize", false);
  form_.SetChecked(kMaximizeItem, window_maximized_);
  const int32_t alpha = settings.ReadInteger(kGeneral, "MainAlpha", 255);
  window_opacity_.reset();
  if (alpha != 255) window_opacity_ = static_cast<uint8_t>(alpha & 0xFF);
  form_.Notify(view::kWindowState);
}

void WindowOptions::MaximizeAtStartup1Click() {
  const bool maximize = !form_.Checked(kMaximizeItem);
  form_.SetChecked(kMaximizeItem, maximize);
  form_.Notify(bramble::view::kMenus);
  form_.SettingsFile().WriteBool(kGeneral, "Maximize", maximize);
}

}  // namespace bramble::shell
