#include "toolchain/console.hpp"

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

  bool Finished() const { return !output.Valid() && !ended.Valid(); }
};

Console::Console(StatusFeedback& feedback, Platform& host) : feedback_(feedback), host_(host) {}

Console::~Console() {
  for (const auto& program : programs_) {
    if (program->output_watch) host_.StopWatching(program->output_watch);
    if (program->ended_watch) host_.StopWatching(program->ended_watch);
    if (program->ended.Valid() && !ReapIfEnded(program->pid)) ReapWhenDone(program->pid);
  }
}

bool Console::Start(const ProgramLaunch& launch) {
  std::optional<StartedProgram> started = StartProgramWithOutput(launch);
  if (!started) return false;
  // Only the newest record of a finished program is worth keeping.
  std::erase_if(programs_, [](const auto& program) { return program->Finished(); });
  auto record = std::make_unique<Program>();
  record->writer = ++last_writer_;
  record->pid = started->pid;
  record->output = std::move(started->output);
  record->ended = std::move(started->ended);
  Program& program = *record;
  // In the list before anything can fail, so the destructor reaps it.
  programs_.push_back(std::move(record));
  program.output_watch =
      host_.WatchReadable(program.output.Get(), [this, &program] { ReadOutput(program); });
  if (program.ended.Valid()) {
    program.ended_watch =
        host_.WatchReadable(program.ended.Get(), [this, &program] { ReapEnded(program); });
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
