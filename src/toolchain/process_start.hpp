#pragma once
// Programs the editor starts and does not wait for: the applet viewer and
// the jar tool.
#include <spawn.h>
#include <sys/types.h>

#include <functional>
#include <optional>

#include "common/unique_fd.hpp"
#include "toolchain/program_launch.hpp"

namespace bramble::toolchain {

// The one way every child starts: launch.arguments[0] by its path (no PATH
// search, no shell), in launch.folder, with the editor's environment plus
// launch.environment, in a process group of its own, with default signal
// handling and no descriptor of the editor's but the three standard
// streams, which add_streams (if given) points elsewhere. The pid, or
// nullopt when it could not be started.
using StreamActions = std::function<bool(posix_spawn_file_actions_t& actions)>;
std::optional<pid_t> SpawnInOwnGroup(const ProgramLaunch& launch, const StreamActions& add_streams);

// Starts launch.arguments[0] (the path as given, no PATH search, no shell)
// with the whole vector as its argument vector, in launch.folder ("" keeps
// the editor's current folder; the editor's own current folder never
// changes), with the editor's environment plus launch.environment, its
// standard streams and no other descriptor of the editor's. Returns false
// when it could not be started. The editor does not wait for it, but a
// watcher reaps it when it ends, so no finished child stays behind as a
// zombie.
bool StartDetachedProgram(const ProgramLaunch& launch);

// A program started with its output on a pipe the editor reads.
struct StartedProgram {
  pid_t pid = -1;
  // The read end of the one pipe the child's standard output and standard
  // error both write to, so what it prints arrives in the order it was
  // printed. Non-blocking and close-on-exec.
  UniqueFd output;
  // Readable once the child has ended, so the event loop knows when to
  // reap it (ReapIfEnded). Not valid where the system has no such
  // descriptor: a watcher then reaps the child as for a detached start, and
  // how it ended stays unknown.
  UniqueFd ended;
  // The editor's end of the child's standard input, when it was started
  // with ChildInput::kLine: a stream socket, non-blocking and close-on-exec,
  // written with send(MSG_NOSIGNAL) so that a child that closed its input
  // makes the write fail with EPIPE instead of ending the editor with
  // SIGPIPE. Closing it is the end of the child's input.
  UniqueFd input;
};

// What a child started with its output on a pipe reads: nothing
// (/dev/null: an applet's viewer), or what the editor sends it.
enum class ChildInput { kNone, kLine };

// Starts launch as StartDetachedProgram does (no shell, own process group,
// folder, environment, default signals, no other descriptor of the
// editor's) but with its output on a pipe; nullopt when it could not be
// started. The caller reaps the child once `ended` is readable, or hands it
// to ReapWhenDone when it stops watching before that.
std::optional<StartedProgram> StartProgramWithOutput(const ProgramLaunch& launch,
                                                     ChildInput input = ChildInput::kNone);

// Ends the process group a child leads (every child the editor starts leads
// one, so this reaches what it started too) with signal_number; false when
// there is no such group any more.
bool SignalProgramGroup(pid_t pid, int signal_number);

// How a child ended: its exit code when it called exit, the signal that
// ended it otherwise; neither when that cannot be known (it was reaped
// elsewhere).
struct ProgramExit {
  std::optional<int> code;
  int signal = 0;
  friend bool operator==(const ProgramExit&, const ProgramExit&) = default;
};

// Reaps pid if it has ended; nullopt while it still runs.
std::optional<ProgramExit> ReapIfEnded(pid_t pid);

// Reaps pid whenever it ends, without anyone waiting for it.
void ReapWhenDone(pid_t pid);

}  // namespace bramble::toolchain
