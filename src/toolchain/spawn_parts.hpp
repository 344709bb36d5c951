#pragma once
// What every child the editor starts shares: its argument vector as the
// system takes it, the pipes of its streams, and a clean signal state.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/unique_fd.hpp"

extern char** environ;

namespace bramble::toolchain {

// The argument vector of arguments, ending in nullptr; it points into them.
inline std::vector<char*> ArgvOf(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// The editor's environment with overrides set over it: a NAME the editor
// already has takes the override's value. envp() is for posix_spawn and
// points into this object.
class ChildEnvironment {
 public:
  explicit ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& overrides) {
    for (const auto& [name, value] : overrides) entries_.push_back(name + "=" + value);
    for (char** entry = environ; entry && *entry; ++entry) {
      const std::string_view text(*entry);
      const bool overridden = std::any_of(overrides.begin(), overrides.end(), [&](const auto& o) {
        return text.size() > o.first.size() && text.starts_with(o.first) &&
               text[o.first.size()] == '=';
      });
      if (!overridden) entries_.emplace_back(text);
    }
    for (std::string& entry : entries_) envp_.push_back(entry.data());
    envp_.push_back(nullptr);
  }
  ChildEnvironment(const ChildEnvironment&) = delete;
  ChildEnvironment& operator=(const ChildEnvironment&) = delete;
  char** envp() { return envp_.data(); }

 private:
  std::vector<std::string> entries_;
  std::vector<char*> envp_;
};

struct Pipe {
  UniqueFd read_end;
  UniqueFd write_end;
};

// Both ends of a pipe (or socket pair) numbered above the standard streams,
// close-on-exec: an editor started with a closed standard stream would
// otherwise get an end as fd 0, 1 or 2, and the child's dup2 onto those
// numbers could overwrite an end it still had to copy.
inline std::optional<Pipe> AboveStandardStreams(Pipe pipe) {
  for (UniqueFd* end : {&pipe.read_end, &pipe.write_end}) {
    if (end->Get() > STDERR_FILENO) continue;
    UniqueFd moved(::fcntl(end->Get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    if (!moved.Valid()) return std::nullopt;
    *end = std::move(moved);
  }
  return pipe;
}

// Both ends are close-on-exec, so no other child of the editor inherits
// them, and above the standard streams.
inline std::optional<Pipe> MakePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  return AboveStandardStreams({UniqueFd(fds[0]), UniqueFd(fds[1])});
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
