#pragma once
// What the logic needs from the operating system. The POSIX implementation
// is real; the window program adds a message pump.
#include <cstdint>
#include <optional>
#include <string>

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

 private:
  std::optional<std::string> executable_path_;
};

}  // namespace bramble
