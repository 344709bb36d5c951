#pragma once
// Window edge snapping as the main window uses it: the window's
// TSnapToEdge, the "Snap To Edge" switch (command 666, offered in the
// window menu and as the Options item SnapToEdge1, both showing the same
// check mark), and its start from [General] SnapOn. Toggling is never
// written back.
#include "common/commands.hpp"
#include "common/menu_commands.hpp"
#include "common/status_feedback.hpp"
#include "desktop/snap_to_edge.hpp"

namespace bramble::desktop {

// The switch's command identifier, as the window menu sends it.
inline constexpr int kSnapToEdgeCommand = 666;
inline constexpr const char* kSnapToEdgeItem = "SnapToEdge1";

class EdgeSnapping {
 public:
  EdgeSnapping(StatusFeedback& feedback, MenuCommands& menus)
      : feedback_(feedback), menus_(menus) {}

  CommandRows Commands();

  // Start-up: snapping on and the switch checked, as built.
  void Initialize();
  // Start-up, from [General] SnapOn: false turns snapping off and the
  // switch shows unchecked.
  void ApplySnapOn(bool snap_on);
  // Where the window system lets no program see or set its position
  // (Wayland), snapping stays off and the switch disabled.
  void SetSupported(bool supported);
  bool Supported() const { return supported_; }

  // The window menu's commands reach the logic here; 666 toggles
  // snapping, every other command is the window's own.
  void WMSysCommand(int command);
  // The Options item: the same switch.
  void SnapToEdge1Click() { WMSysCommand(kSnapToEdgeCommand); }

  // The window is being dragged; see TSnapToEdge::WindowMoving.
  bool WindowMoving(ScreenRect& rect, const ScreenRect& desktop) {
    return snap_to_edge_.WindowMoving(rect, desktop);
  }
  const TSnapToEdge& SnapToEdge() const { return snap_to_edge_; }
  bool SnappingOn() const { return snap_to_edge_.Enabled(); }

 private:
  void ShowSwitch();

  StatusFeedback& feedback_;
  MenuCommands& menus_;
  TSnapToEdge snap_to_edge_;
  bool supported_ = true;
};

}  // namespace bramble::desktop
