#include "toolchain/process_start.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <thread>

#include "toolchain/spawn_parts.hpp"

namespace bramble::toolchain {

std::optional<pid_t> SpawnInOwnGroup(const ProgramLaunch& launch,
                                     const StreamActions& add_streams) {
  if (launch.arguments.empty()) return std::nullopt;
  std::vector<char*> argv = ArgvOf(launch.arguments);
  ChildEnvironment environment(launch.environment);
  const std::string& folder = launch.folder;

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return std::nullopt;
  }
  // The child changes folder itself, so the editor's own stays put even for
  // the moment of the start (another thread may resolve a relative path).
  bool ready =
      (folder.empty() || posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) == 0) &&
      (!add_streams || add_streams(actions)) &&
      posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
  // A process group of its own: a Ctrl+C in the terminal that started the
  // editor ends the editor, not the applet a person is looking at.
  ready = ready && posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
          ResetChildSignals(attributes, POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  ready = ready &&
          posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environment.envp()) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (!ready) return std::nullopt;
  return pid;
}

// One small thread per running child: the child may run for hours (a viewer
// left open), and a thread blocked in waitpid costs nothing meanwhile. A
// SIGCHLD handler could not tell our children from the compiler the editor
// waits for itself.
void ReapWhenDone(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::optional<ProgramExit> ReapIfEnded(pid_t pid) {
  int status = 0;
  pid_t waited;
  do {
    waited = ::waitpid(pid, &status, WNOHANG);
  } while (waited < 0 && errno == EINTR);
  if (waited == 0) return std::nullopt;
  if (waited != pid) return ProgramExit{};
  if (WIFEXITED(status)) return ProgramExit{WEXITSTATUS(status), 0};
  if (WIFSIGNALED(status)) return ProgramExit{std::nullopt, WTERMSIG(status)};
  return std::nullopt;  // stopped or continued: it still runs
}

bool StartDetachedProgram(const ProgramLaunch& launch) {
  const std::optional<pid_t> pid = SpawnInOwnGroup(launch, nullptr);
  if (!pid) return false;
  ReapWhenDone(*pid);
  return true;
}

namespace {

// A connected pair of stream sockets, numbered above the standard streams
// and close-on-exec like MakePipe's ends; the first is the editor's
// (non-blocking), the second the child's standard input.
std::optional<Pipe> MakeInputSocket() {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return std::nullopt;
  std::optional<Pipe> ends = AboveStandardStreams({UniqueFd(fds[0]), UniqueFd(fds[1])});
  if (!ends) return std::nullopt;
  // The child only reads and the editor only writes.
  ::shutdown(ends->read_end.Get(), SHUT_RD);
  ::shutdown(ends->write_end.Get(), SHUT_WR);
  if (::fcntl(ends->read_end.Get(), F_SETFL, O_NONBLOCK) != 0) return std::nullopt;
  return ends;
}

}  // namespace

std::optional<StartedProgram> StartProgramWithOutput(const ProgramLaunch& launch,
                                                     ChildInput input) {
  std::optional<Pipe> pipe = MakePipe();
  if (!pipe) return std::nullopt;
  // Set before the start: the read end is the editor's alone (close-on-exec),
  // and the event loop must never block on it.
  if (::fcntl(pipe->read_end.Get(), F_SETFL, O_NONBLOCK) != 0) return std::nullopt;
  // read_end is the editor's (writing) end, write_end the child's input.
  std::optional<Pipe> input_ends;
  if (input == ChildInput::kLine && !(input_ends = MakeInputSocket())) return std::nullopt;
  const int write_end = pipe->write_end.Get();
  const int child_input = input_ends ? input_ends->write_end.Get() : -1;
  const std::optional<pid_t> pid =
      SpawnInOwnGroup(launch, [&](posix_spawn_file_actions_t& actions) {
        const bool input_ready =
            child_input >= 0
                ? posix_spawn_file_actions_adddup2(&actions, child_input, STDIN_FILENO) == 0
                : posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY,
                                                   0) == 0;
        return input_ready &&
               posix_spawn_file_actions_adddup2(&actions, write_end, STDOUT_FILENO) == 0 &&
               posix_spawn_file_actions_adddup2(&actions, write_end, STDERR_FILENO) == 0;
      });
  if (!pid) return std::nullopt;
  // Only the child writes now, so the pipe ends when the child (and
  // whatever it started and let inherit the pipe) has closed its end; its
  // input likewise is the child's alone.
  pipe->write_end.Reset();
  if (input_ends) input_ends->write_end.Reset();
  // The child is ours and not reaped yet, so its pid cannot name another
  // process here. A pidfd is close-on-exec from the start.
  StartedProgram started{*pid, std::move(pipe->read_end),
                         UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, *pid, 0))),
                         input_ends ? std::move(input_ends->read_end) : UniqueFd()};
  if (!started.ended.Valid()) ReapWhenDone(*pid);
  return started;
}

bool SignalProgramGroup(pid_t pid, int signal_number) {
  return pid > 0 && ::kill(-pid, signal_number) == 0;
}

}  // namespace bramble::toolchain
