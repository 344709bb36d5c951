#pragma once
// The editor's own window menu, opened with Alt+Space: the window
// manager's usual commands with the "Snap To Edge" switch among them. On
// this desktop the window manager owns its menu and no program can add to
// it, so the editor offers one of its own for desktops that pass the key on.
#include <array>

namespace bramble::desktop {

enum class WindowCommand {
  kRestore,
  kMove,
  kSize,
  kMinimize,
  kMaximize,
  kSnapToEdge,
  kClose,
  kSeparator,
};

struct WindowMenuRow {
  WindowCommand command;
  const char* caption;   // "&" marks the accelerator
  const char* shortcut;  // shown beside the caption only; the window manager binds it
  bool when_normal;      // enabled while the window is neither maximized nor minimized
  bool when_maximized;   // enabled while it is maximized
};

// clang-format off
inline constexpr std::array kWindowMenu = {
    WindowMenuRow{WindowCommand::kRestore, "&Restore", "", false, true},
    WindowMenuRow{WindowCommand::kMove, "&Move", "", true, false},
    WindowMenuRow{WindowCommand::kSize, "&Size", "", true, false},
    WindowMenuRow{WindowCommand::kMinimize, "Mi&nimize", "", true, true},
    WindowMenuRow{WindowCommand::kMaximize, "Ma&ximize", "", true, false},
    WindowMenuRow{WindowCommand::kSeparator, "", "", true, true},
    // Its check mark and its enabled state are those of the Options item.
    WindowMenuRow{WindowCommand::kSnapToEdge, "Snap To Edge", "", true, true},
    WindowMenuRow{WindowCommand::kSeparator, "", "", true, true},
    WindowMenuRow{WindowCommand::kClose, "&Close", "Alt+F4", true, true},
};
// clang-format on

}  // namespace bramble::desktop
