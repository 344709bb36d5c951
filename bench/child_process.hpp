#pragma once
// Starts a program as a child of the benchmark and waits for it: what the
// benchmarks that time other programs share.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Runs arguments (argv[0] without a "/" looked for along PATH) with its
// standard output in output_file, and its standard error too when
// with_errors; environment is "NAME=value" lines, or the benchmark's own when
// empty. The exit status, or -1 when it could not start or a signal ended it.
inline int RunToFile(const std::vector<std::string>& arguments, const std::string& output_file,
                     bool with_errors = false, const std::vector<std::string>& environment = {}) {
  auto pointers = [](const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
  };
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (with_errors) posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(),
                                 environment.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bench
