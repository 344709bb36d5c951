#include "ui/qt_platform.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>

QtPlatform::~QtPlatform() {
  for (auto& [id, notifier] : notifiers_) delete notifier;
}

void QtPlatform::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtPlatform::ShowBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

QtPlatform::WatchId QtPlatform::WatchReadable(int fd, std::function<void()> on_readable) {
  const WatchId id = ++last_watch_;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [this, call = std::move(on_readable)] {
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
