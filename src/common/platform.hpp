#pragma once
// What the logic needs from the operating system. The POSIX implementation
// is real; the window program adds a message pump.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bramble {

class Platform {
 public:
  virtual ~Platform() = default;

  virtual std::string CurrentFolder() const = 0;
  // Throws BrambleError("Invalid filename") when the folder cannot be made
  // current (it no longer exists, or it is no folder).
  virtual void SetCurrentFolder(const std::string& folder) = 0;
  virtual std::string ExecutablePath() const = 0;
  // The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config);
  // nullopt when neither can be found.
  virtual std::optional<std::string> ConfigFolder() const = 0;
  // Creates a new empty file "BRM" + four hex digits + ".TMP" in folder
  // ("" is the current folder) and returns its path; nullopt when none could
  // be created.
  virtual std::optional<std::string> CreateUniqueProbeFile(const std::string& folder) = 0;
  virtual int64_t TickMilliseconds() const = 0;
  // Lets the window repaint during a long step; nothing without a window.
  // Input a person gives meanwhile waits until the step is over.
  virtual void ProcessMessages() {}
  // The busy cursor while a step keeps the window waiting (a compile).
  virtual void ShowBusy(bool busy) {}
  // While a step can be stopped (a compile), ProcessMessages also lets
  // through the input that may stop it: the window's Stop command and its
  // triggers. Every other input still waits, and the logic runs no other
  // command meanwhile.
  virtual void SetStoppable(bool stoppable) {}

  // A watch on a descriptor; 0 is none.
  using WatchId = uint64_t;
  // Calls on_readable from the program's own event loop (never from another
  // thread) whenever fd has something to read, its other end was closed or
  // it failed, until StopWatching(id). The caller keeps fd open meanwhile,
  // and on_readable should read what is there: a watch that is not read
  // from is called again at once. This is how the logic follows a child's
  // output without a thread of its own.
  virtual WatchId WatchReadable(int fd, std::function<void()> on_readable) = 0;
  // The same for writing: calls on_writable whenever fd can take more (or
  // its other end was closed, which the next write reports), so that the
  // logic writes to a child's input without ever blocking the loop. The
  // caller ends the watch once it has nothing left to write.
  virtual WatchId WatchWritable(int fd, std::function<void()> on_writable) = 0;
  // Ends the watch (also from inside its own call); an id that is no watch
  // any more is ignored.
  virtual void StopWatching(WatchId id) = 0;
};

class PosixPlatform : public Platform {
 public:
  // executable_path overrides the real one (a test places the "executable"
  // in its temporary folder).
  explicit PosixPlatform(std::optional<std::string> executable_path = std::nullopt);

  std::string CurrentFolder() const override;
  void SetCurrentFolder(const std::string& folder) override;
  std::string ExecutablePath() const override;
  std::optional<std::string> ConfigFolder() const override;
  std::optional<std::string> CreateUniqueProbeFile(const std::string& folder) override;
  int64_t TickMilliseconds() const override;
  // Runs the calls of the watched descriptors that are readable now.
  void ProcessMessages() override;
  WatchId WatchReadable(int fd, std::function<void()> on_readable) override;
  WatchId WatchWritable(int fd, std::function<void()> on_writable) override;
  void StopWatching(WatchId id) override;

  // Waits up to timeout_ms (0: not at all, negative: for ever) until a
  // watched descriptor is ready, then runs the calls of all that are.
  // False when none was, or nothing is watched. A headless run turns its
  // loop with this.
  bool RunReadyWatches(int timeout_ms);

 private:
  struct Watch {
    WatchId id;
    int fd;
    short events;  // POLLIN or POLLOUT
    // Shared, so that a call that ends its own watch runs to its end.
    std::shared_ptr<std::function<void()>> on_ready;
  };

  std::optional<std::string> executable_path_;
  std::vector<Watch> watches_;
  WatchId last_watch_ = 0;
};

}  // namespace bramble
