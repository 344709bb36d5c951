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
// A program (not an applet's viewer) also reads what the person types into
// the input line, written from the same loop as its input takes it.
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
// A program that reads its input started or ended: the input line and
// Stop follow ProgramRunning, and a newly started program's input line
// takes the focus (NewestProgram).
inline constexpr ViewPart kConsoleProgram{"toolchain.console_program"};
}  // namespace view

// The status when a program that read the input line has ended.
std::string ProgramEndedText(const ProgramExit& exit);

class Console {
 public:
  // At most this much of a program's output is read per call from the
  // event loop, so the loop keeps turning (keys, paints) while a program
  // floods its output.
  static constexpr size_t kReadBytes = 64 * 1024;

  // host: the platform whose watches read the programs' output.
  Console(StatusFeedback& feedback, Platform& host);
  // Programs still running are handed to a watcher that reaps them; their
  // pipes close with the console, and a program that reads the input line
  // gets SIGHUP, as when a terminal closes.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Starts launch with its output shown here (StartProgramWithOutput);
  // false when it could not be started. A program started with
  // ChildInput::kLine reads what SendLine sends, and the status says how it
  // ended.
  bool Start(const ProgramLaunch& launch, ChildInput input = ChildInput::kNone);
  // Empties the text; programs still running go on printing into it.
  void Clear();

  const ConsoleText& Text() const { return text_; }

  // Whether the newest program that reads its input still runs: the input
  // line and Stop act on it.
  bool ProgramRunning() const;
  // Counts the programs started with input; a new number is a new program.
  uint64_t NewestProgram() const { return input_programs_; }
  // Sends line and an LF to that program's input, and echoes both into
  // the text after what the program printed, as a terminal shows what is
  // typed. Never waits: what the input cannot take yet is written as it
  // can. A program that closed its input is said so in the text.
  void SendLine(std::string_view line);
  // Closes that program's input once what was sent before has gone (the
  // end of input a terminal's Ctrl+D gives).
  void CloseInput();
  // Ends that program's process group: SIGTERM, and SIGKILL when it is
  // asked again for a program still running.
  void StopProgram();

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
  Program* RunningProgram() const;
  void WriteInput(Program& program);
  void EndInput(Program& program);
  void Note(Program& program, std::string_view note);

  StatusFeedback& feedback_;
  Platform& host_;
  ConsoleText text_;
  std::vector<std::unique_ptr<Program>> programs_;
  uint64_t last_writer_ = 0;
  uint64_t input_programs_ = 0;
  std::unique_ptr<char[]> buffer_;  // kReadBytes, made at the first read
  std::string decoded_;
};

}  // namespace bramble::toolchain
