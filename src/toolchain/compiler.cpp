#include "toolchain/compiler.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/line_breaks.hpp"
#include "common/paths.hpp"
#include "scanner/java_entry_api.hpp"
#include "toolchain/command_lines.hpp"
#include "toolchain/compiler_version.hpp"
#include "toolchain/dos_process.hpp"
#include "toolchain/error_lines.hpp"
#include "toolchain/folder_sources.hpp"
#include "toolchain/jdk_kit.hpp"
#include "toolchain/program_run.hpp"

namespace bramble::toolchain {
namespace {

constexpr const char* kCompiling = "Compiling";
// Repainting on every 4 KiB of a long report would cost more than the copy.
constexpr int64_t kRepaintInterval = 20;

// Sets the busy cursor for the life of a step, and the hint panel's text
// when the step ends, however it ends.
// Stop Compiling is available for the same life.
class CompileScope {
 public:
  CompileScope(StatusFeedback& feedback, Platform& host, MenuCommands& menus, bool& compiling)
      : feedback_(feedback), host_(host), menus_(menus), compiling_(compiling) {
    compiling_ = true;
    feedback_.SetStatusText(StatusPanel::kHint, kCompiling);
    SetStopAvailable(true);
    host_.ShowBusy(true);
    host_.SetStoppable(true);
    host_.ProcessMessages();
  }
  ~CompileScope() {
    host_.SetStoppable(false);
    host_.ShowBusy(false);
    SetStopAvailable(false);
    feedback_.SetStatusText(StatusPanel::kHint, final_hint);
    compiling_ = false;
  }
  std::string final_hint;

 private:
  void SetStopAvailable(bool available) {
    menus_.SetEnabled(kStopCompilingItem, available);
    feedback_.Notify(bramble::view::kMenus);
  }

  StatusFeedback& feedback_;
  Platform& host_;
  MenuCommands& menus_;
  bool& compiling_;
};

// How long a compiler may take to say its version before the compile goes
// on without the note: a wrong program chosen as compiler may never answer.
constexpr int kVersionQuestionMs = 5000;

// The byte position of the 1-based character column in the 0-based line:
// the last position with column - 1 characters before it, so the caret
// sits before that character, never inside it; the line's end for a column
// beyond it.
int64_t ColumnPosition(const TextPage& page, int line, int32_t column) {
  int64_t low = page.LineStart(line);
  const int64_t start = low;
  int64_t high = start + page.LineLength(line);
  while (low < high) {
    const int64_t middle = low + (high - low + 1) / 2;
    if (page.CharacterCount(start, middle) <= column - 1) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

// Selects nothing at the start of the 1-based line, or at its 1-based
// column when one is given (the end of the text for a line beyond it), and
// shows it.
void PlaceSourceCaret(PageAccess& pages, int32_t line, int32_t column = 0) {
  TextPage& source = pages.Page(PageId::kSource);
  int64_t position = line <= 1 ? 0 : source.LineStart(line - 1);
  if (column > 1 && line >= 1 && line <= source.LineCount()) {
    position = ColumnPosition(source, line - 1, column);
  }
  source.SetSelection(position, 0);
  source.ScrollCaretIntoView();
}

}  // namespace

CommandRows Compiler::Commands() {
  return {Row("Compile2", this, &Compiler::Compile2Click),
          Row(kStopCompilingItem, this, &Compiler::StopCompiling1Click).WhileBusy()};
}

void Compiler::StopCompiling1Click() {
  if (compiling_) stop_requested_ = true;
}

std::string Compiler::SourceFile() const { return ChangeFileExt(project_.ProjectPath(), ".java"); }

std::vector<std::string> Compiler::CompilerCommand() {
  CompileCommand command;
  command.compiler_path = tools_.CompilerPath();
  command.extra_parameters = ports_.SettingsFile().ReadString("General", "CompilerParams", "");
  command.class_path = tools_.ClassPath();
  command.options = settings_.CompilerOptions();
  command.source_path = SourceFile();
  const std::string full_source =
      ExpandFileName(command.source_path, ports_.Host().CurrentFolder());
  command.project_folder = ProjectFolderOf(full_source);
  // A packaged source's classes are found from its package's root.
  const std::string package =
      scanner::ScanJavaEntry(pages_.Page(PageId::kSource).TextView()).package;
  if (const auto root = PackageRootOf(command.project_folder, package); root && !package.empty()) {
    command.project_folder = *root;
    command.packaged = true;
  }
  if (command.options.folder_sources) command.other_sources = OtherSourcesOf(full_source);
  // A decoded source is written back in its own encoding; a page of the
  // file's own bytes that are not UTF-8 is shown, and so read, as Latin-1.
  command.source_encoding = project_.SourceJavaEncoding();
  if (command.source_encoding.empty() && !IsValidUtf8(pages_.Page(PageId::kSource).TextView())) {
    command.source_encoding = "ISO-8859-1";
  }
  // The bundled viewer runs on the person's JAVA_HOME when one is set; its
  // runtime must be able to load what this compiler writes.
  if (IsAppletViewer(tools_.ViewerPath())) {
    const std::string runtime = ViewerRuntime(command.compiler_path, std::getenv("JAVA_HOME"));
    if (!runtime.empty()) {
      command.release =
          ReleaseForRuntime(KitVersion(command.compiler_path, true), KitVersion(runtime, false));
    }
  }
  return CompilerArguments(command);
}

std::optional<int> Compiler::KitVersion(const std::string& tool, bool is_compiler,
                                        const RunControl* control) {
  auto it = kit_versions_.find(tool);
  if (it != kit_versions_.end()) return it->second;
  RunControl asking = control ? *control : RunControl{};
  const auto version = is_compiler ? CompilerMajorVersion(tool, asking, kVersionQuestionMs)
                                   : RuntimeMajorVersion(tool, asking, kVersionQuestionMs);
  // A question the person stopped is asked again next time.
  if (!stop_requested_) kit_versions_.emplace(tool, version);
  return version;
}

// Asked once per compiler: a kit without the applet API cannot compile an
// applet, and the status bar says so instead of leaving only the errors.
std::string Compiler::CompilerNote(const RunControl& control) {
  const std::string& compiler = tools_.CompilerPath();
  auto it = compiler_notes_.find(compiler);
  if (it != compiler_notes_.end()) return it->second;
  const std::optional<int> major = KitVersion(compiler, true, &control);
  std::string note;
  if (major && *major >= kFirstKitWithoutApplets) note = NoAppletApiNote(*major);
  if (!stop_requested_) compiler_notes_.emplace(compiler, note);
  return note;
}

void Compiler::Compile2Click() {
  if (compiling_) return;
  if (RunCompile()) {
    // Again once the compile's own hint is written: where that left the
    // panel empty, the message of the line the jump put the caret on shows.
    feedback_.CaretMoved();
  }
}

bool Compiler::RunCompile() {
  last_compile_stopped_ = false;
  // Before the scope offers Stop and lets events in: a Stop pressed from
  // then on, while the source is saved, ends this compile.
  stop_requested_ = false;
  CompileScope scope(feedback_, ports_.Host(), menus_, compiling_);
  if (project_.IsWriteProtected(project_.ProjectPath())) return false;

  const std::string source_file = SourceFile();
  project_.WriteProjectPage(PageId::kSource, source_file, Unencodable::kAskToConvert);
  ports_.Host().ProcessMessages();

  Platform& host = ports_.Host();
  int64_t last_repaint = host.TickMilliseconds();
  const RunControl control{[&] {
                             const int64_t now = host.TickMilliseconds();
                             if (now - last_repaint < kRepaintInterval) return;
                             last_repaint = now;
                             host.ProcessMessages();
                           },
                           [this] { return stop_requested_; }};
  const std::string note = CompilerNote(control);
  const DosProcessResult result =
      stop_requested_
          ? DosProcessResult{}
          : RunDosProcessWithStatus(CompilerCommand(),
                                    ChangeFileExt(project_.ProjectPath(), ".err"), control);
  host.ProcessMessages();
  last_compile_stopped_ = stop_requested_;
  if (last_compile_stopped_) {
    // What the compiler printed stays to be read; nothing counts.
    if (!result.output_file.empty()) project_.LoadProjectPage(PageId::kErrors, result.output_file);
    MarkReportedLines();
    last_compile_failed_ = true;
    scope.final_hint = kCompilingStopped;
    return false;
  }

  project_.LoadProjectPage(PageId::kErrors, result.output_file);
  MarkReportedLines();
  const CompileOptions options = settings_.CompilerOptions();
  const TextPage& errors = pages_.Page(PageId::kErrors);
  const bool has_report = errors.LineCount() > 0;
  const bool success = result.exit_status ? *result.exit_status == 0
                                          : options.verbose || options.deprecation || !has_report;
  bool jump_failed = false;
  bool jumped = false;
  if (options.jump_on_error && has_report) {
    // Warnings and notes never move the caret; a failed build whose report
    // places no error in the source is a jump that failed.
    jumped = JumpToErrorLine();
    jump_failed = !jumped && !success;
  }
  last_compile_failed_ = !success;
  if (success) {
    settings_.CountSuccessfulBuild();
  } else {
    pages_.PageControlChange(PageId::kErrors);
  }
  if (jump_failed) {
    scope.final_hint = kJumpFailedWarning;
  } else if (!note.empty()) {
    scope.final_hint = note;
  } else if (success) {
    // A good build that printed something says what, so nothing is hidden.
    scope.final_hint = GoodCompileNote(CountReportLines(errors.TextView()), !has_report);
  }
  return jumped;
}

bool Compiler::JumpToErrorLine() {
  const auto line = FirstErrorLine(pages_.Page(PageId::kErrors).TextView(), SourceFile());
  if (!line) return false;
  PlaceSourceCaret(pages_, *line);
  feedback_.CaretMoved();
  return true;
}

void Compiler::ErrorMessagesDoubleClick(int line) {
  const TextPage& errors = pages_.Page(PageId::kErrors);
  if (line < 0 || line >= errors.LineCount()) return;
  const int64_t start = errors.LineStart(line);
  const auto location = ParseErrorLine(errors.RangeView(start, start + errors.LineLength(line)));
  if (!location) return;
  const std::string foreign = GoToReportPlace(location->path, location->line, 0);
  if (!foreign.empty()) feedback_.SetStatusText(StatusPanel::kHint, foreign);
}

std::string Compiler::GoToReportPlace(std::string_view path, int32_t line, int32_t column) {
  const std::string cwd = ports_.Host().CurrentFolder();
  if (ExpandFileName(path, cwd) != ExpandFileName(SourceFile(), cwd)) {
    // Another source of the folder: the jump is for the project's own, but
    // the place is named.
    return ExtractFileName(path) + ": line " + std::to_string(line);
  }
  // A jump a person asked for: the source page comes to the front with the
  // caret on the line, ready for the fix.
  pages_.PageControlChange(PageId::kSource);
  PlaceSourceCaret(pages_, line, column);
  pages_.Page(PageId::kSource).SetFocus();
  feedback_.CaretMoved();
  return "";
}

void Compiler::MarkReportedLines() {
  const TextPage& errors = pages_.Page(PageId::kErrors);
  LineMarks marks;
  const TextPage& source = pages_.Page(PageId::kSource);
  reported_lines_ = ReportedLines(errors.TextView(), SourceFile());
  std::erase_if(reported_lines_, [&](const ReportedLine& reported) {
    return reported.line < 1 || reported.line > source.LineCount();
  });
  for (const ReportedLine& reported : reported_lines_) {
    const MarkKind kind =
        reported.kind == ReportKind::kError ? MarkKind::kError : MarkKind::kWarning;
    marks.push_back({reported.line - 1, kind});
  }
  marked_line_count_ = source.LineCount();
  ++report_generation_;
  SetReportMarks(std::move(marks));
}

void Compiler::SourceTextChanged() {
  last_compile_failed_ = false;
  if (report_marks_.empty()) return;
  const TextPage& source = pages_.Page(PageId::kSource);
  if (source.LineCount() != marked_line_count_) {
    SetReportMarks({});
    return;
  }
  const int edited = source.LineFromPosition(source.SelStart());
  LineMarks marks = report_marks_;
  std::erase_if(marks, [edited](const LineMark& mark) { return mark.line == edited; });
  SetReportMarks(std::move(marks));
}

void Compiler::SourceReplaced() {
  last_compile_failed_ = false;
  // A project's own report page came with it: a report of its own.
  ++report_generation_;
  reported_lines_.clear();
  SetReportMarks({});
}

const std::string* Compiler::ReportMessage(int32_t line) const {
  const auto found = std::lower_bound(
      reported_lines_.begin(), reported_lines_.end(), line,
      [](const ReportedLine& reported, int32_t wanted) { return reported.line < wanted; });
  if (found == reported_lines_.end() || found->line != line) return nullptr;
  return &found->message;
}

void Compiler::SetReportMarks(LineMarks marks) {
  if (marks == report_marks_) return;
  report_marks_ = std::move(marks);
  pages_.Page(PageId::kSource).SetLineMarks(MarkLayer::kReport, report_marks_);
}

}  // namespace bramble::toolchain
