#pragma once
// The main window's one-minute timer. The window's activation and
// deactivation go to the logic (FormActivate, FormDeactivate), which keeps
// the timer's on/off state; this timer follows that state, and each of its
// ticks runs TimerTimer.
#include <QObject>
#include <functional>

#include "shell/main_form.hpp"

class QTimer;
class QWidget;

class BackupTimer : public QObject {
 public:
  using Runner = std::function<void(const std::function<void()>&)>;

  // run: the window's dispatcher for the handlers.
  BackupTimer(QWidget* window, bramble::TMainForm& form, Runner run);
  ~BackupTimer() override;

  // Starts (a full interval) or stops the timer as the logic says.
  void FollowLogic();
  QTimer* Timer() const { return timer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bramble::TMainForm& form_;
  Runner run_;
  QTimer* timer_;
};
