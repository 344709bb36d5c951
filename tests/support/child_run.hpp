#pragma once
// Runs a real program as a child process, waits for it and collects what it
// printed on its two output streams.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bramble::testing {

struct ChildOptions {
  std::vector<std::string> extra_environment{};    // "NAME=value", added to the test's own
  std::optional<uid_t> as_user{};                  // run as this user (the test must be root)
  std::optional<unsigned long> file_size_limit{};  // RLIMIT_FSIZE of the child, in bytes
  std::string folder{};                            // working folder; "" keeps the test's
  std::string stdin_path = "/dev/null";            // what the child reads as its input
  int timeout_ms = 60000;                          // then the child is killed and the run fails
};

struct ChildResult {
  int status = -1;  // exit status; -1 when killed by a signal or the timeout
  bool timed_out = false;
  std::string out, err;
};

// argv[0] without a "/" is looked for along PATH.
ChildResult RunChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

}  // namespace bramble::testing
