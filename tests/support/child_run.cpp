/*
 * Runs a program through fork and execvp with its two output streams on pipes, and drains both in
 * the parent until they close or the deadline passes. The child applies the options to itself, so
 * the test process keeps its own folder, limits and user. Draining comes before waitpid, since a
 * child blocked on a full pipe would never exit.
 */
#include "support/child_run.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace bramble::testing {

ChildResult RunChild(const std::vector<std::string>& argv, const ChildOptions& options) {
  int out_pipe[2], err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) return {};
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    // The copies dup2 makes lack close-on-exec, so they survive execvp while the pipe ends
    // themselves close.
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // Opened before chdir, so a relative path counts from the test's folder.
    const int input = open(options.stdin_path.c_str(), O_RDONLY);
    if (input < 0) _exit(126);
    dup2(input, 0);
    for (const std::string& entry : options.extra_environment)
      putenv(const_cast<char*>(entry.c_str()));
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(126);
    if (options.file_size_limit) {
      const rlimit limit{*options.file_size_limit, *options.file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The user goes last: once setuid gives up root, changing the groups would be refused.
    if (options.as_user && (setgroups(0, nullptr) != 0 || setgid(*options.as_user) != 0 ||
                            setuid(*options.as_user) != 0))
      _exit(125);
    execvp(args[0], args.data());
    _exit(127);
  }
  // While the parent held a write end, read would never report the end of output.
  close(out_pipe[1]);
  close(err_pipe[1]);

  ChildResult result;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeout_ms);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  while (open_count > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      result.timed_out = true;
      kill(child, SIGKILL);
      break;
    }
    if (poll(fds, 2, static_cast<int>(left)) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(got));
      } else {
        close(fds[i].fd);
        // poll ignores a negative descriptor, so the other stream is still waited for.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!result.timed_out && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace bramble::testing
