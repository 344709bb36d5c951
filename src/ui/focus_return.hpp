#pragma once
// Gives the focus back, when a modal box or form closes, to the control
// that had it when the box opened. Left alone, the window manager hands
// the activation to the box's parent, the main window, whose editor then
// takes the next keys: after "Can't find" the Find dialog is still open,
// and the next letter typed replaced the selected match.
#include <QPointer>
#include <QWidget>

class FocusReturn {
 public:
  FocusReturn();
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  // Gone with its window (a command may close what opened the box) it is
  // given nothing.
  QPointer<QWidget> control_;
};
