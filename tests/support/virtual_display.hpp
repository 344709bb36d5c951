#pragma once
// An X server of the test's own (Xvfb on a display number it picks itself,
// so parallel test programs never share one), ended with its owner.
#include <sys/types.h>

#include <string>

namespace bramble::testing {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N"; empty if Xvfb did not start.
  const std::string& Display() const { return display_; }
  // "DISPLAY=:N", ready for a child's environment; empty if Xvfb did not start.
  std::string Variable() const { return display_.empty() ? "" : "DISPLAY=" + display_; }
  // The server's process, whose memory a test may watch; -1 if it did not start.
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace bramble::testing
