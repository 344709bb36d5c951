#pragma once
// A program the editor starts and does not wait for (the applet viewer, the
// jar tool): what to run, where, and what its environment adds to the
// editor's own.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bramble::toolchain {

struct ProgramLaunch {
  // arguments[0] is the program's path as given: no PATH search, no shell.
  std::vector<std::string> arguments;
  // The folder the child starts in; "" keeps the editor's current one.
  std::string folder;
  // NAME, value: set in the child's environment over the editor's own (a
  // name the editor's environment already has takes this value instead).
  std::vector<std::pair<std::string, std::string>> environment;
  friend bool operator==(const ProgramLaunch&, const ProgramLaunch&) = default;
};

// Starts a program in the background without waiting for it; false when it
// could not start.
using StartProgram = std::function<bool(const ProgramLaunch&)>;

}  // namespace bramble::toolchain
