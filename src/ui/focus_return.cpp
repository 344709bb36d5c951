#include "ui/focus_return.hpp"

#include <QApplication>

FocusReturn::FocusReturn() : control_(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn() {
  if (!control_ || !control_->isVisible()) return;
  // The control may be in another window than the box's parent (the Find
  // and Replace dialogs are windows of their own), which must be active
  // again before its control can have the keys.
  QWidget* window = control_->window();
  if (!window->isActiveWindow()) window->activateWindow();
  control_->setFocus(Qt::OtherFocusReason);
}
