#include "support/virtual_display.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace bramble::testing {

VirtualDisplay::VirtualDisplay() {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return;
  // Xvfb writes the display number it chose to this descriptor once it
  // accepts clients. -noreset: the server would reset each time its last
  // client left, and refuse a client that connects during the reset.
  std::vector<std::string> arguments = {"Xvfb",     "-displayfd", std::to_string(pipe_ends[1]),
                                        "-noreset", "-nolisten",  "tcp",
                                        "-screen",  "0",          "1024x768x24"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int error = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  if (error != 0) {
    pid_ = -1;
    ::close(pipe_ends[0]);
    return;
  }
  std::string number;
  pollfd ready{pipe_ends[0], POLLIN, 0};
  char c = 0;
  while (::poll(&ready, 1, 10000) == 1 && ::read(pipe_ends[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  ::close(pipe_ends[0]);
  if (!number.empty()) display_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  // Xvfb can miss a SIGTERM that lands just before it sleeps, and then
  // sleeps for minutes: after a grace it is killed outright.
  ::kill(pid_, SIGTERM);
  int status = 0;
  for (int waited_ms = 0;; waited_ms += 10) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno != EINTR)) return;
    if (waited_ms == 3000) ::kill(pid_, SIGKILL);
    ::usleep(10000);
  }
}

}  // namespace bramble::testing
