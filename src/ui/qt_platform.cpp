#include "ui/qt_platform.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>

#include "ui/busy_input.hpp"

QtPlatform::~QtPlatform() {
  for (auto& [id, notifier] : notifiers_) delete notifier;
  delete busy_filter_;
}

void QtPlatform::ProcessMessages() {
  // A step that can be stopped lets through what may stop it (the filter
  // holds back the rest); any other long step's repaints let no input
  // through at all.
  QCoreApplication::processEvents(busy_filter_ ? QEventLoop::AllEvents
                                               : QEventLoop::ExcludeUserInputEvents);
}

void QtPlatform::ShowBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtPlatform::SetStoppable(bool stoppable) {
  if (stoppable && !busy_filter_) {
    busy_filter_ = new BusyInputFilter;
    QCoreApplication::instance()->installEventFilter(busy_filter_);
  } else if (!stoppable && busy_filter_) {
    delete busy_filter_;  // which also takes it off the application
    busy_filter_ = nullptr;
  }
}

QtPlatform::WatchId QtPlatform::WatchReadable(int fd, std::function<void()> on_readable) {
  return Watch(fd, false, std::move(on_readable));
}

QtPlatform::WatchId QtPlatform::WatchWritable(int fd, std::function<void()> on_writable) {
  return Watch(fd, true, std::move(on_writable));
}

QtPlatform::WatchId QtPlatform::Watch(int fd, bool write, std::function<void()> on_ready) {
  const WatchId id = ++last_watch_;
  auto* notifier = new QSocketNotifier(fd, write ? QSocketNotifier::Write : QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [this, call = std::move(on_ready)] {
                     if (event_runner_) {
                       event_runner_(call);
                     } else {
                       call();
                     }
                   });
  notifiers_.emplace(id, notifier);
  return id;
}

void QtPlatform::StopWatching(WatchId id) {
  const auto it = notifiers_.find(id);
  if (it == notifiers_.end()) return;
  // The call that ends its own watch is still running inside the
  // notifier's signal: the notifier goes once the loop has left it.
  it->second->setEnabled(false);
  it->second->deleteLater();
  notifiers_.erase(it);
}
