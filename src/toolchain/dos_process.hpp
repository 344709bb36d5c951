#pragma once
// The console process runner: starts one console program, sends everything it
// prints (standard output and standard error through one pipe, so the two
// keep the order in which they were written) into a file, and returns once
// that output has ended. The compile command runs the Java compiler through
// it and then loads the file into the Error Messages page.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.hpp"

namespace bramble::toolchain {

// Every failure of the runner, with the text the error box shows.
class EDosProcessError : public BrambleError {
 public:
  using BrambleError::BrambleError;
};

struct DosProcessResult {
  std::string output_file;
  // The child's exit code when it ended by exit(); nullopt when a signal
  // ended it, or it was still running a moment after its output ended (it is
  // then reaped in the background), or it could not be reaped.
  std::optional<int> exit_status;
  // The run was stopped (RunControl::stop) and the child's group ended.
  bool stopped = false;
};

// What a caller does while the child runs.
struct RunControl {
  // Runs after each chunk of output, and at least every kPumpInterval while
  // the child prints nothing, so a window can repaint during a long run.
  std::function<void()> pump;
  // Asked after each pump: true ends the child's process group, SIGTERM
  // first and SIGKILL kStopGrace later; the run then returns once the
  // output has ended (or kStopGrace after the SIGKILL, should a program
  // outside the group still hold the pipe).
  std::function<bool()> stop;
};

inline constexpr int kPumpIntervalMs = 20;
inline constexpr int kStopGraceMs = 2000;
// How long a child that has closed its output may take to exit before the
// run returns without its status.
inline constexpr int kExitGraceMs = 250;

// Runs arguments[0] with the whole vector as its argument vector, never
// through a shell. arguments[0] is used as the path it is: there is no PATH
// search, so a bare name means a file in the current folder (the settings
// always hold a full path, and a search could pick another program than the
// one a person chose). The child runs in the editor's environment and current
// folder, with a standard input that is already at its end and no descriptor
// of the editor's besides its three standard streams.
//
// output_file is created or truncated once the child has started (never when
// it could not start) and receives its output byte for byte. between_reads,
// when given, runs after each chunk of output and at least every
// kPumpInterval, so a window can repaint during a long compile. The run
// returns once the child's output has ended; a child still running then
// (it closed its output, or left a child of its own holding the pipe) is
// reaped in the background. The child runs in a process group of its own.
// Returns output_file as passed.
//
// Throws EDosProcessError: "STD_OUT pipe creation failed", "STD_IN pipe
// creation failed", "Create process failed" (output_file untouched), "No input
// file" (output_file cannot be created), "Closing handle failed". The child is
// reaped in every case in which it started.
std::string RunDosProcess(const std::vector<std::string>& arguments, const std::string& output_file,
                          const std::function<void()>& between_reads = {});

// The same run, also reporting how the child ended. The compile command
// judges a build by its exit status, since a modern compiler prints warnings
// on good builds.
DosProcessResult RunDosProcessWithStatus(const std::vector<std::string>& arguments,
                                         const std::string& output_file,
                                         const RunControl& control = {});

// Splits a person's free-form extra parameters into words as a shell would
// for blanks and double quotes, without ever giving them to one: blanks (space,
// tab, line breaks) separate words; a double-quoted part may hold blanks and
// loses its quotes; quoted and unquoted parts that touch form one word; "" is
// an empty word; an unclosed quote runs to the end of the text. A backslash
// and a single quote are ordinary characters, so a path like C:\jdk\lib or
// O'Brien passes as written.
std::vector<std::string> SplitParameters(std::string_view text);

}  // namespace bramble::toolchain
