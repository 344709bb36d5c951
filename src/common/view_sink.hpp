#pragma once
// The window's side of the logic: told which piece of state changed, it
// reads the new state and renders it.
//
// Each module names the pieces of the window that show its state as
// ViewPart constants beside its controller; the module's row of the
// window's table (ui/module_views.cpp) registers one renderer per part. A
// new module therefore adds its parts, their renderers and its row, and no
// switch anywhere names them.
#include <string_view>

namespace bramble {

struct ViewPart {
  std::string_view name;  // unique: "<module>.<part>"
  friend constexpr bool operator==(ViewPart a, ViewPart b) { return a.name == b.name; }
};

class ViewSink {
 public:
  virtual ~ViewSink() = default;
  virtual void Changed(ViewPart part) = 0;
};

// The parts of the main form itself, shared by every module.
namespace view {
inline constexpr ViewPart kTitle{"form.title"};
inline constexpr ViewPart kStatusPanels{"form.status_panels"};
inline constexpr ViewPart kActivePage{"form.active_page"};
inline constexpr ViewPart kMenus{"form.menus"};  // captions too, tab captions with them
inline constexpr ViewPart kToolbar{"form.toolbar"};
// The Project Settings page's scroll box takes the focus.
inline constexpr ViewPart kSettingsFocus{"form.settings_focus"};
inline constexpr ViewPart kClose{"form.close"};  // the logic asks the window to close
}  // namespace view

}  // namespace bramble
