#pragma once
// The main window's side of edge snapping: it feeds the logic each
// position the window system reports while the window moves, puts the
// window where the logic says, and offers the editor's own window menu on
// Alt+Space with the "Snap To Edge" switch in it.
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

#include "desktop/window_menu.hpp"

class QAction;
class QMenu;
class QWidget;

namespace bramble {
class TMainForm;
}

class WindowSnapping : public QObject {
  Q_OBJECT

 public:
  // run: the window's way of running a handler through the form's
  // dispatcher. Owned beside the form and destroyed after it, never by the
  // window's children, so no window event reaches a form that is gone.
  // Make it before the form's start-up, so that a window system
  // without positions (Wayland) has the switch disabled from the start.
  WindowSnapping(QWidget* window, bramble::TMainForm& form,
                 std::function<void(const std::function<void()>&)> run);

  QMenu* WindowMenu() const { return menu_; }
  QAction* WindowMenuAction(bramble::desktop::WindowCommand command) const;
  // Opens the window menu at the window's top left corner.
  void ShowWindowMenu();
  // The window menu's states from the window and the logic.
  void MirrorWindowMenu();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindowMenu();
  void Run(bramble::desktop::WindowCommand command);
  void WindowMoved();
  void SnapAfterDrag();

  QWidget* window_;
  bramble::TMainForm& form_;
  std::function<void(const std::function<void()>&)> run_;
  QMenu* menu_ = nullptr;
  std::array<QAction*, bramble::desktop::kWindowMenu.size()> actions_{};
  // Runs once the window has stopped moving, and again while the drag
  // holds the pointer.
  QTimer settle_;
};
