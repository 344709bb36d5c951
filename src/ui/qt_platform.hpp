#pragma once
// The POSIX platform inside the window program: Qt's event loop is the
// message pump, watched descriptors are socket notifiers of that loop, and
// the busy cursor is Qt's override cursor. While a step can be stopped,
// the pump lets through only the input that can stop it (ui/busy_input.hpp).
#include <functional>
#include <unordered_map>

#include "common/platform.hpp"

class QSocketNotifier;
class BusyInputFilter;

class QtPlatform final : public bramble::PosixPlatform {
 public:
  // Runs a watch's call: the window's dispatcher, so that an error shows in
  // the error box instead of leaving Qt's event loop.
  using EventRunner = std::function<void(const std::function<void()>& call)>;

  using PosixPlatform::PosixPlatform;
  ~QtPlatform() override;

  void ProcessMessages() override;
  void ShowBusy(bool busy) override;
  void SetStoppable(bool stoppable) override;
  WatchId WatchReadable(int fd, std::function<void()> on_readable) override;
  WatchId WatchWritable(int fd, std::function<void()> on_writable) override;
  void StopWatching(WatchId id) override;

  void SetEventRunner(EventRunner runner) { event_runner_ = std::move(runner); }

 private:
  EventRunner event_runner_;
  // Installed on the application while a step can be stopped.
  BusyInputFilter* busy_filter_ = nullptr;
  WatchId Watch(int fd, bool write, std::function<void()> on_ready);
  std::unordered_map<WatchId, QSocketNotifier*> notifiers_;
  WatchId last_watch_ = 0;
};
