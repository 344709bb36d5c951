#pragma once
// Input while a step that can be stopped (a compile) keeps the window
// waiting: the window repaints, and the only input that gets through is what
// can stop the step
// (the menus, whose other commands the logic does not run then, the Stop
// button in the status bar, and the keys of menu shortcuts such as Esc).
// Everything else a person types or clicks meanwhile is dropped, never
// replayed into a page once the step is over.
#include <QObject>

class QEvent;

// The object name of the status bar's Stop button.
inline constexpr char kStopButtonName[] = "StopButton";

class BusyInputFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
