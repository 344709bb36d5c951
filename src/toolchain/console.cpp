#include "toolchain/console.hpp"

#include <signal.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "common/unique_fd.hpp"

namespace bramble::toolchain {

struct Console::Program {
  uint64_t writer = 0;
  pid_t pid = -1;
  UniqueFd output;
  Platform::WatchId output_watch = 0;
  // Readable once the program has ended; closed once it was reaped (or
  // never valid, when a watcher thread reaps it).
  UniqueFd ended;
  Platform::WatchId ended_watch = 0;
  OutputDecoder decoder;
  std::optional<ProgramExit> exit;
  // A program that reads what the input line sends.
  bool reads_input = false;
  UniqueFd input;
  Platform::WatchId input_watch = 0;
  std::string unsent;        // sent lines the input has not taken yet
  bool close_input = false;  // closes once unsent has gone
  bool stop_asked = false;   // a second Stop kills

  bool Finished() const { return !output.Valid() && !ended.Valid(); }
  // Without a pidfd the end shows only as the end of the output.
  bool Running() const { return !exit && (ended.Valid() || output.Valid()); }
};

std::string ProgramEndedText(const ProgramExit& exit) {
  if (exit.code) return "Program ended (exit status " + std::to_string(*exit.code) + ")";
  if (exit.signal != 0) {
    const char* name = ::sigabbrev_np(exit.signal);
    return "Program ended (signal " + std::to_string(exit.signal) +
           (name ? std::string(", SIG") + name : std::string()) + ")";
  }
  return "Program ended";
}

Console::Console(StatusFeedback& feedback, Platform& host) : feedback_(feedback), host_(host) {}

Console::~Console() {
  for (const auto& program : programs_) {
    if (program->output_watch) host_.StopWatching(program->output_watch);
    if (program->input_watch) host_.StopWatching(program->input_watch);
    if (program->ended_watch) host_.StopWatching(program->ended_watch);
    // A program that read the input line loses its terminal with the
    // console, and is told so as a terminal's program is; left alone, one
    // that loops would run on unseen with nobody to stop it.
    if (program->reads_input && program->Running()) SignalProgramGroup(program->pid, SIGHUP);
    if (program->ended.Valid() && !ReapIfEnded(program->pid)) ReapWhenDone(program->pid);
  }
}

bool Console::Start(const ProgramLaunch& launch, ChildInput input) {
  std::optional<StartedProgram> started = StartProgramWithOutput(launch, input);
  if (!started) return false;
  // Only the newest record of a finished program is worth keeping.
  std::erase_if(programs_, [](const auto& program) { return program->Finished(); });
  auto record = std::make_unique<Program>();
  record->writer = ++last_writer_;
  record->pid = started->pid;
  record->output = std::move(started->output);
  record->ended = std::move(started->ended);
  record->input = std::move(started->input);
  record->reads_input = input == ChildInput::kLine;
  Program& program = *record;
  // In the list before anything can fail, so the destructor reaps it.
  programs_.push_back(std::move(record));
  program.output_watch =
      host_.WatchReadable(program.output.Get(), [this, &program] { ReadOutput(program); });
  if (program.ended.Valid()) {
    program.ended_watch =
        host_.WatchReadable(program.ended.Get(), [this, &program] { ReapEnded(program); });
  }
  if (program.reads_input) {
    ++input_programs_;
    feedback_.Notify(view::kConsoleProgram);
  }
  return true;
}

void Console::Clear() {
  text_.Clear();
  feedback_.Notify(view::kConsole);
}

void Console::ReadOutput(Program& program) {
  if (!buffer_) buffer_ = std::make_unique<char[]>(kReadBytes);
  const ssize_t count = ::read(program.output.Get(), buffer_.get(), kReadBytes);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
  decoded_.clear();
  const bool was_running = program.Running();
  if (count > 0) {
    // A read that did not fill the buffer found the pipe empty: the
    // program has said all it has for now, unfinished line and all.
    const auto flush = static_cast<size_t>(count) < kReadBytes
                           ? OutputDecoder::Flush::kWhatIsThere
                           : OutputDecoder::Flush::kCompleteLines;
    program.decoder.Decode(std::string_view(buffer_.get(), static_cast<size_t>(count)), flush,
                           decoded_);
  } else {
    // The end of the output, or a read error, which ends it as well.
    program.decoder.Decode({}, OutputDecoder::Flush::kEnd, decoded_);
    host_.StopWatching(program.output_watch);
    program.output_watch = 0;
    program.output.Reset();
    // Without a pidfd this is all the editor learns of the program's end.
    if (program.reads_input && was_running && !program.Running()) {
      EndInput(program);
      feedback_.Notify(view::kConsoleProgram);
    }
  }
  if (decoded_.empty()) return;
  text_.Append(program.writer, decoded_);
  feedback_.Notify(view::kConsole);
}

void Console::ReapEnded(Program& program) {
  program.exit = ReapIfEnded(program.pid);
  if (!program.exit) return;
  host_.StopWatching(program.ended_watch);
  program.ended_watch = 0;
  program.ended.Reset();
  if (!program.reads_input) return;
  // Lines the program never took are said, not dropped unseen.
  if (!program.unsent.empty()) {
    text_.Append(program.writer, "[The program ended before it took the last " +
                                     std::to_string(program.unsent.size()) + " bytes sent.]\n");
    feedback_.Notify(view::kConsole);
  }
  EndInput(program);
  feedback_.SetStatusText(StatusPanel::kHint, ProgramEndedText(*program.exit));
  feedback_.Notify(view::kConsoleProgram);
}

Console::Program* Console::RunningProgram() const {
  for (auto it = programs_.rbegin(); it != programs_.rend(); ++it) {
    if ((*it)->reads_input && (*it)->Running()) return it->get();
  }
  return nullptr;
}

bool Console::ProgramRunning() const { return RunningProgram() != nullptr; }

void Console::SendLine(std::string_view line) {
  Program* program = RunningProgram();
  if (!program) {
    feedback_.SetStatusText(StatusPanel::kHint, "No program is running to read the line");
    return;
  }
  const std::string sent = std::string(line) + "\n";
  text_.Append(program->writer, sent);
  feedback_.Notify(view::kConsole);
  if (!program->input.Valid() || program->close_input) {
    Note(*program, "[The program's input is closed: the line was not sent.]\n");
    return;
  }
  program->unsent += sent;
  WriteInput(*program);
}

void Console::CloseInput() {
  Program* program = RunningProgram();
  if (!program || !program->input.Valid()) return;
  program->close_input = true;
  WriteInput(*program);
}

void Console::StopProgram() {
  Program* program = RunningProgram();
  if (!program) return;
  SignalProgramGroup(program->pid, program->stop_asked ? SIGKILL : SIGTERM);
  program->stop_asked = true;
}

// Writes what the input takes now; the rest waits for the input to take
// more, so that a program that does not read never holds up the editor.
void Console::WriteInput(Program& program) {
  while (!program.unsent.empty()) {
    const ssize_t count = ::send(program.input.Get(), program.unsent.data(), program.unsent.size(),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count > 0) {
      program.unsent.erase(0, static_cast<size_t>(count));
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!program.input_watch) {
        program.input_watch =
            host_.WatchWritable(program.input.Get(), [this, &program] { WriteInput(program); });
      }
      return;
    }
    // The program closed its input (or it failed): what is left cannot go.
    const std::string reason = count < 0 ? ::strerror(errno) : "nothing was taken";
    Note(program, "[The program's input is closed (" + reason +
                      "): " + std::to_string(program.unsent.size()) + " bytes were not sent.]\n");
    EndInput(program);
    return;
  }
  if (program.input_watch) {
    host_.StopWatching(program.input_watch);
    program.input_watch = 0;
  }
  if (program.close_input) program.input.Reset();
}

void Console::EndInput(Program& program) {
  if (program.input_watch) host_.StopWatching(program.input_watch);
  program.input_watch = 0;
  program.unsent.clear();
  program.input.Reset();
}

void Console::Note(Program& program, std::string_view note) {
  text_.Append(program.writer, note);
  feedback_.Notify(view::kConsole);
  feedback_.SetStatusText(StatusPanel::kHint, "The program's input is closed");
}

std::vector<Console::ProgramState> Console::Programs() const {
  std::vector<ProgramState> states;
  for (size_t i = 0; i < programs_.size(); ++i) {
    const Program& program = *programs_[i];
    if (program.Finished() && i + 1 < programs_.size()) continue;
    states.push_back({program.pid, program.output.Valid(), program.exit});
  }
  return states;
}

}  // namespace bramble::toolchain
