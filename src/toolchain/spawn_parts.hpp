#pragma once
// What every child the editor starts shares: its argument vector as the
// system takes it, and a clean signal state.
#include <signal.h>
#include <spawn.h>

#include <string>
#include <vector>

namespace bramble::toolchain {

// The argument vector of arguments, ending in nullptr; it points into them.
inline std::vector<char*> ArgvOf(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Signal state survives exec: a child should start with no signal blocked or
// ignored, whatever the editor's thread has set, so that for example a closed
// pipe ends it as it would in a terminal. extra_flags are added to the
// attributes' flags.
inline bool ResetChildSignals(posix_spawnattr_t& attributes, short extra_flags = 0) {
  sigset_t no_signals;
  sigset_t all_signals;
  sigemptyset(&no_signals);
  sigfillset(&all_signals);
  return posix_spawnattr_setsigmask(&attributes, &no_signals) == 0 &&
         posix_spawnattr_setsigdefault(&attributes, &all_signals) == 0 &&
         posix_spawnattr_setflags(
             &attributes,
             static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | extra_flags)) == 0;
}

}  // namespace bramble::toolchain
