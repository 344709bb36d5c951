#pragma once
// The window's side of the logic: told what changed, it reads the new state
// from TMainForm and renders it.
namespace bramble {

enum class ViewPart {
  kTitle,
  kStatusPanels,
  kActivePage,
  kMenus,
  kToolbar,
  kToolbarVisible,
  kEditorColors,
  kSettingsPage,  // a project settings control, Build or BuildTime changed
  kWindowState,   // maximized and opacity
  kSettingsFocus, // the Project Settings page's scroll box takes the focus
  kClose,         // the logic asks the window to close (Exit)
};

class ViewSink {
 public:
  virtual ~ViewSink() = default;
  virtual void Changed(ViewPart part) = 0;
};

}  // namespace bramble
