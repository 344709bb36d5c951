#include "toolchain/dos_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/unique_fd.hpp"
#include "toolchain/process_start.hpp"
#include "toolchain/spawn_parts.hpp"

namespace bramble::toolchain {
namespace {

// The output moves straight from the pipe to the file in pieces this large;
// the runner never holds more of it in memory.
constexpr std::size_t kChunkSize = 4096;

// Starts the child with the given standard streams; nullopt when the system
// refuses (no such program, no permission, not an executable, no resources).
// glibc's posix_spawn reports a failed exec as its result, so a missing
// program is known here and not later from the exit status. The child runs
// in a group of its own, so Stop ends the compiler and whatever it started.
std::optional<pid_t> StartDosProcess(const std::vector<std::string>& arguments, int child_stdin,
                                     int child_output) {
  return SpawnInOwnGroup({arguments, "", {}}, [&](posix_spawn_file_actions_t& actions) {
    return posix_spawn_file_actions_adddup2(&actions, child_stdin, STDIN_FILENO) == 0 &&
           posix_spawn_file_actions_adddup2(&actions, child_output, STDOUT_FILENO) == 0 &&
           posix_spawn_file_actions_adddup2(&actions, child_output, STDERR_FILENO) == 0;
  });
}

using Clock = std::chrono::steady_clock;

// A started child in a group of its own, reaped exactly once. Should
// anything leave the run early (the pump may throw), the child's group is
// ended and reaped in the background, after the pipe's read end is closed,
// so that nothing is left running and no wait can hang the editor.
class Child {
 public:
  Child(pid_t pid, UniqueFd& pipe_read_end) : pid_(pid), pipe_read_end_(pipe_read_end) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ <= 0) return;
    pipe_read_end_.Close();
    Signal(SIGTERM);
    ReapWhenDone(std::exchange(pid_, -1));
  }

  void Signal(int signal_number) const { SignalProgramGroup(pid_, signal_number); }

  // The exit code when the child called exit within grace_ms; nullopt when
  // a signal ended it, or it could not be waited for (in an editor that
  // ignores SIGCHLD the system reaps its children itself), or it still runs:
  // it is then reaped whenever it ends, and with end_group its group is
  // killed first.
  std::optional<int> WaitBriefly(int grace_ms, bool end_group) {
    const pid_t pid = pid_;
    if (pid <= 0) return std::nullopt;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(grace_ms);
    for (;;) {
      if (const std::optional<ProgramExit> exit = ReapIfEnded(pid)) {
        pid_ = -1;
        return exit->code;
      }
      if (Clock::now() >= deadline) {
        // Not reaped yet, so the group's number is still this child's.
        if (end_group) Signal(SIGKILL);
        pid_ = -1;
        ReapWhenDone(pid);
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  pid_t pid_;
  UniqueFd& pipe_read_end_;
};

// Stop's steps: SIGTERM to the group at once, SIGKILL after the grace, and
// giving up on the pipe once the SIGKILL had its grace too.
class Stopping {
 public:
  // Called after each pump; false when the copy should give up.
  bool Advance(const Child& child, const RunControl& control) {
    const Clock::time_point now = Clock::now();
    if (!asked_) {
      if (!control.stop || !control.stop()) return true;
      asked_ = true;
      child.Signal(SIGTERM);
      next_ = now + std::chrono::milliseconds(kStopGraceMs);
      return true;
    }
    if (now < next_) return true;
    if (!killed_) {
      killed_ = true;
      child.Signal(SIGKILL);
      next_ = now + std::chrono::milliseconds(kStopGraceMs);
      return true;
    }
    return false;
  }
  bool Stopped() const { return asked_; }

 private:
  bool asked_ = false;
  bool killed_ = false;
  Clock::time_point next_;
};

ssize_t ReadChunk(int fd, char* buffer) {
  ssize_t count;
  do {
    count = ::read(fd, buffer, kChunkSize);
  } while (count < 0 && errno == EINTR);
  return count;
}

// A short write is no failure; only an error (a full disk) is.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Closes the editor's copy of the pipe's write end, so that the pipe reports
// its end once the child (and whatever it started and let inherit the pipe)
// has closed its own, then copies the pipe into output_file until that end.
// Waits for output at most kPumpInterval at a time, so the pump runs while
// the child is silent. False when the write end could not be closed;
// nothing is copied then.
//
// A failed read ends the copy. A failed write, or no file at all (-1), ends
// the writing but not the reading: the rest of the output is read and
// dropped, so the child can finish and be reaped instead of blocking on a
// full pipe. The file keeps what was written before the failure.
bool CopyPipeToFile(UniqueFd& pipe_write_end, int pipe_read_end, int output_file,
                    const Child& child, const RunControl& control, Stopping& stopping) {
  if (!pipe_write_end.Close()) return false;
  char buffer[kChunkSize];
  bool writing = output_file >= 0;
  for (;;) {
    pollfd ready{pipe_read_end, POLLIN, 0};
    const int polled = ::poll(&ready, 1, kPumpIntervalMs);
    if (polled < 0 && errno != EINTR) return true;
    if (polled > 0) {
      const ssize_t count = ReadChunk(pipe_read_end, buffer);
      if (count <= 0) return true;
      if (writing) writing = WriteAll(output_file, buffer, static_cast<std::size_t>(count));
    }
    if (control.pump) control.pump();
    if (!stopping.Advance(child, control)) return true;
  }
}

}  // namespace

// The steps that point the editor's own standard streams at the pipes while
// a child starts, and restore them afterwards, have no counterpart here:
// posix_spawn hands the child its streams directly and the editor's own
// stay as they are. Nor is a private copy of the input pipe's write end
// made: pipe2 creates it close-on-exec already. So "Redirecting STDOUT
// failed", "Redirecting STD_ERR failed", "Redirecting STD_IN failed",
// "DuplicateHandle failed" and the three "Re-redirecting" messages have no
// failure that could raise them.
DosProcessResult RunDosProcessWithStatus(const std::vector<std::string>& arguments,
                                         const std::string& output_file,
                                         const RunControl& control) {
  std::optional<Pipe> output = MakePipe();
  if (!output) throw EDosProcessError("STD_OUT pipe creation failed");
  std::optional<Pipe> input = MakePipe();
  if (!input) throw EDosProcessError("STD_IN pipe creation failed");

  const std::optional<pid_t> pid =
      arguments.empty()
          ? std::nullopt
          : StartDosProcess(arguments, input->read_end.Get(), output->write_end.Get());
  // Nothing is ever written to the child's input. Dropping the editor's ends
  // now means a child that reads its input meets the end at once rather than
  // waiting for ever while the editor waits for it.
  input.reset();
  if (!pid) throw EDosProcessError("Create process failed");
  Child child(*pid, output->read_end);

  UniqueFd file(
      ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
  const bool file_created = file.Valid();
  Stopping stopping;
  const bool write_end_closed = CopyPipeToFile(output->write_end, output->read_end.Get(),
                                               file.Get(), child, control, stopping);
  // Closing the file can report a late write error; like any write failure
  // during the copy it is no error of the run.
  file.Close();
  output->read_end.Close();

  // The output has ended: that is the end of the run. A child that lingers
  // (or, stopped, ignores SIGTERM) is ended and reaped in the background.
  DosProcessResult result{output_file, child.WaitBriefly(kExitGraceMs, stopping.Stopped()),
                          stopping.Stopped()};
  if (!file_created) throw EDosProcessError("No input file");
  if (!write_end_closed) throw EDosProcessError("Closing handle failed");
  return result;
}

std::string RunDosProcess(const std::vector<std::string>& arguments, const std::string& output_file,
                          const std::function<void()>& between_reads) {
  return RunDosProcessWithStatus(arguments, output_file, {between_reads, {}}).output_file;
}

std::vector<std::string> SplitParameters(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // A word exists once any character or quote of it was seen, so "" gives an
  // empty word, as a shell would pass it.
  bool in_word = false;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace bramble::toolchain
