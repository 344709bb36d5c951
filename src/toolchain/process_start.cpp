#include "toolchain/process_start.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "toolchain/spawn_parts.hpp"

namespace bramble::toolchain {
namespace {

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

}  // namespace

bool StartDetachedProgram(const ProgramLaunch& launch) {
  if (launch.arguments.empty()) return false;
  std::vector<char*> argv = ArgvOf(launch.arguments);
  ChildEnvironment environment(launch.environment);
  const std::string& folder = launch.folder;

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  // The child changes folder itself, so the editor's own stays put even for
  // the moment of the start (another thread may resolve a relative path).
  bool ready =
      (folder.empty() || posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) == 0) &&
      posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
  // A process group of its own: a Ctrl+C in the terminal that started the
  // editor ends the editor, not the applet a person is looking at.
  ready = ready && posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
          ResetChildSignals(attributes, POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  ready = ready && posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environment.envp()) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (!ready) return false;
  ReapWhenDone(pid);
  return true;
}

}  // namespace bramble::toolchain
