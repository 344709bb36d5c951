#pragma once
// Window-level options of [General]: the menus it hides (NoOptions,
// NoInsert, NoRecent), maximizing at start-up, translucency and edge
// snapping, and the Options menu's check item that writes Maximize at once.
#include <cstdint>
#include <optional>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/menu_commands.hpp"
#include "common/status_feedback.hpp"

namespace bramble::shell {

namespace view {
inline constexpr ViewPart kWindowState{"shell.window_state"};  // maximized and opacity
}  // namespace view

class WindowOptions {
 public:
  WindowOptions(StatusFeedback& feedback, FormPorts& ports, MenuCommands& menus)
      : feedback_(feedback), ports_(ports), menus_(menus) {}

  CommandRows Commands();

  // Reads the menu locks, Maximize, MainAlpha and SnapOn from the settings
  // file; a locked menu is hidden and disabled.
  void Load();
  // [General] NoInsert: the Insert menu stays hidden while the editor runs.
  bool InsertMenuLocked() const { return insert_menu_locked_; }
  bool WindowMaximized() const { return window_maximized_; }
  // nullopt: opaque; else the opacity 0 .. 255.
  std::optional<uint8_t> WindowOpacity() const { return window_opacity_; }
  // [General] SnapOn as read at start-up.
  bool SnapOn() const { return snap_on_; }

  void MaximizeAtStartup1Click();

 private:
  StatusFeedback& feedback_;
  FormPorts& ports_;
  MenuCommands& menus_;
  bool insert_menu_locked_ = false;
  bool window_maximized_ = false;
  bool snap_on_ = true;
  std::optional<uint8_t> window_opacity_;
};

}  // namespace bramble::shell
