#pragma once
// The Console: what the programs Run starts print (standard output and
// error, an applet's uncaught exceptions), read while they run, into a text
// the window shows under the pages. It is no compiler output: the Error
// Messages page never sees it.
//
// The output is read in the program's own event loop, through the
// platform's watches, never by a thread; each program's pipe stays open
// and read until the program closes it, also after a Clear or a later Run
// (closing it early would end a program that prints with a broken pipe).
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/platform.hpp"
#include "common/status_feedback.hpp"
#include "toolchain/console_text.hpp"
#include "toolchain/process_start.hpp"
#include "toolchain/program_launch.hpp"

namespace bramble::toolchain {

// The pane's caption, so nobody takes it for the Error Messages page.
inline constexpr const char* kConsoleCaption = "Console";

namespace view {
// The console's text changed; ConsoleText::CatchUp says what is new.
inline constexpr ViewPart kConsole{"toolchain.console"};
}  // namespace view

class Console {
 public:
  // At most this much of a program's output is read per call from the
  // event loop, so the loop keeps turning (keys, paints) while a program
  // floods its output.
  static constexpr size_t kReadBytes = 64 * 1024;

  // host: the platform whose watches read the programs' output.
  Console(StatusFeedback& feedback, Platform& host);
  // Programs still running are handed to a watcher that reaps them; their
  // pipes close with the console.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Starts launch with its output shown here (StartProgramWithOutput);
  // false when it could not be started.
  bool Start(const ProgramLaunch& launch);
  // Empties the text; programs still running go on printing into it.
  void Clear();

  const ConsoleText& Text() const { return text_; }

  // What is known of a started program.
  struct ProgramState {
    pid_t pid;
    bool printing;                    // its output is still open
    std::optional<ProgramExit> exit;  // once it has ended and was reaped
  };
  // The programs still printing or running, and the last one started
  // whatever its state, oldest first.
  std::vector<ProgramState> Programs() const;

 private:
  struct Program;

  void ReadOutput(Program& program);
  void ReapEnded(Program& program);

  StatusFeedback& feedback_;
  Platform& host_;
  ConsoleText text_;
  std::vector<std::unique_ptr<Program>> programs_;
  uint64_t last_writer_ = 0;
  std::unique_ptr<char[]> buffer_;  // kReadBytes, made at the first read
  std::string decoded_;
};

}  // namespace bramble::toolchain
