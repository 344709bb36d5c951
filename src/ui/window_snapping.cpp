#include "ui/window_snapping.hpp"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "shell/main_form.hpp"

namespace {

using bramble::desktop::kWindowMenu;
using bramble::desktop::ScreenRect;
using bramble::desktop::WindowCommand;

// How often a move that may still be a drag looks at the pointer again.
constexpr int kSettleMs = 25;

ScreenRect ToScreenRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Whether a pointer button is down, asked of the X server: while the
// window manager drags the window it holds the pointer, so the program
// sees none of the pointer's own events.
bool PointerButtonHeld(const QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* connection = x11->connection();
  const xcb_query_pointer_cookie_t cookie =
      xcb_query_pointer(connection, static_cast<xcb_window_t>(window->winId()));
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(connection, cookie, nullptr);
  if (!reply) return false;
  const bool held =
      (reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3)) != 0;
  std::free(reply);
  return held;
}

}  // namespace

WindowSnapping::WindowSnapping(QWidget* window, bramble::TMainForm& form,
                               std::function<void(const std::function<void()>&)> run)
    : window_(window), form_(form), run_(std::move(run)) {
  // A Wayland client can neither see nor set where its window is.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    form_.EdgeSnapping().SetSupported(false);
  }
  BuildWindowMenu();
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &WindowSnapping::SnapAfterDrag);
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window_);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, &WindowSnapping::ShowWindowMenu);
  window_->installEventFilter(this);
}

void WindowSnapping::BuildWindowMenu() {
  menu_ = new QMenu(window_);
  for (size_t i = 0; i < kWindowMenu.size(); ++i) {
    const bramble::desktop::WindowMenuRow& row = kWindowMenu[i];
    if (row.command == WindowCommand::kSeparator) {
      actions_[i] = menu_->addSeparator();
      continue;
    }
    QString text = QString::fromLatin1(row.caption);
    // Text after a tab shows as the item's key without binding it: the
    // window manager owns Alt+F4.
    if (*row.shortcut) text += QLatin1Char('\t') + QString::fromLatin1(row.shortcut);
    QAction* action = menu_->addAction(text);
    action->setCheckable(row.command == WindowCommand::kSnapToEdge);
    const WindowCommand command = row.command;
    // Queued: Move and Size hand the pointer to the window manager, which
    // must happen after the menu has let it go.
    connect(
        action, &QAction::triggered, this, [this, command] { Run(command); }, Qt::QueuedConnection);
    actions_[i] = action;
  }
  connect(menu_, &QMenu::aboutToShow, this, &WindowSnapping::MirrorWindowMenu);
}

QAction* WindowSnapping::WindowMenuAction(WindowCommand command) const {
  for (size_t i = 0; i < kWindowMenu.size(); ++i) {
    if (kWindowMenu[i].command == command) return actions_[i];
  }
  return nullptr;
}

void WindowSnapping::MirrorWindowMenu() {
  const Qt::WindowStates state = window_->windowState();
  const bool maximized = state & (Qt::WindowMaximized | Qt::WindowFullScreen);
  const bool minimized = state & Qt::WindowMinimized;
  const bramble::MenuItem& snap = form_.Menus().Item(bramble::desktop::kSnapToEdgeItem);
  for (size_t i = 0; i < kWindowMenu.size(); ++i) {
    const bramble::desktop::WindowMenuRow& row = kWindowMenu[i];
    if (row.command == WindowCommand::kSeparator) continue;
    bool enabled = minimized ? row.command != WindowCommand::kMinimize
                             : (maximized ? row.when_maximized : row.when_normal);
    if (minimized && (row.command == WindowCommand::kMove || row.command == WindowCommand::kSize)) {
      enabled = false;
    }
    if (row.command == WindowCommand::kSnapToEdge) {
      enabled = snap.enabled;
      actions_[i]->setChecked(snap.checked);
    }
    actions_[i]->setEnabled(enabled);
  }
}

void WindowSnapping::ShowWindowMenu() {
  MirrorWindowMenu();
  menu_->popup(window_->frameGeometry().topLeft());
}

void WindowSnapping::Run(WindowCommand command) {
  QWindow* handle = window_->windowHandle();
  switch (command) {
    case WindowCommand::kRestore:
      window_->showNormal();
      break;
    case WindowCommand::kMove:
      if (handle) handle->startSystemMove();
      break;
    case WindowCommand::kSize:
      if (handle) handle->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
      break;
    case WindowCommand::kMinimize:
      window_->showMinimized();
      break;
    case WindowCommand::kMaximize:
      window_->showMaximized();
      break;
    case WindowCommand::kSnapToEdge:
      run_([this] { form_.EdgeSnapping().WMSysCommand(bramble::desktop::kSnapToEdgeCommand); });
      break;
    case WindowCommand::kClose:
      window_->close();
      break;
    case WindowCommand::kSeparator:
      break;
  }
  MirrorWindowMenu();
}

bool WindowSnapping::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Move) WindowMoved();
  return QObject::eventFilter(watched, event);
}

// The window managers tried here move the window themselves while they
// drag it and take no other position until the drag is over: a move asked
// for meanwhile is lost, or is carried out after the drop even when the
// window was dragged on since. So a drag is judged where it ends: once the
// window has stopped moving and no pointer button is held any more, its
// final place is the move the snapping logic sees.
void WindowSnapping::WindowMoved() { settle_.start(); }

void WindowSnapping::SnapAfterDrag() {
  if (PointerButtonHeld(window_)) {
    settle_.start();
    return;
  }
  if (!window_->isVisible() || !form_.EdgeSnapping().SnappingOn()) return;
  // Only a window that a person can drag: a maximized or minimized one is
  // placed by the window manager.
  if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
    return;
  }
  const QRect frame = window_->frameGeometry();
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = window_->screen();
  if (!screen) return;
  ScreenRect rect = ToScreenRect(frame);
  const ScreenRect proposed = rect;
  if (!form_.EdgeSnapping().WindowMoving(rect, ToScreenRect(screen->availableGeometry()))) return;
  // The window's own move to the edge comes back as one more move, which
  // the logic sees as no move at all.
  if (rect != proposed) window_->move(rect.left, rect.top);
}
