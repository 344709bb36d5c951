/*
 * Passes window activation, deactivation and timer ticks to the form's backup logic, each through
 * the run_ dispatcher. The timer starts and stops only in FollowLogic, so a changed state takes
 * effect at its next call.
 */
#include "ui/backup_timer.hpp"

#include <QEvent>
#include <QTimer>
#include <QWidget>

BackupTimer::BackupTimer(QWidget* window, bramble::TMainForm& form, Runner run)
    : window_(window), form_(form), run_(std::move(run)), timer_(new QTimer(window)) {
  timer_->setObjectName(QStringLiteral("Timer"));
  timer_->setInterval(bramble::backup::kTimerIntervalMilliseconds);
  connect(timer_, &QTimer::timeout, this,
          [this] { run_([this] { form_.Backup().TimerTimer(); }); });
  window_->installEventFilter(this);
}

BackupTimer::~BackupTimer() { window_->removeEventFilter(this); }

void BackupTimer::FollowLogic() {
  if (!form_.Backup().TimerEnabled()) {
    timer_->stop();
  } else if (!timer_->isActive()) {
    // Only a stopped timer is started: start() on a running one would begin the interval again and
    // delay the tick.
    timer_->start();
  }
}

bool BackupTimer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    // A dialog or message box of the editor takes the activation from the
    // window, and with it the count of working minutes.
    if (event->type() == QEvent::WindowActivate) {
      run_([this] { form_.Backup().FormActivate(); });
    } else if (event->type() == QEvent::WindowDeactivate) {
      run_([this] { form_.Backup().FormDeactivate(); });
    }
  }
  // The event is only observed; the window still receives it.
  return QObject::eventFilter(watched, event);
}
