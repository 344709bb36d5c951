#include "toolchain/compiler.hpp"

#include <algorithm>
#include <utility>

#include "common/line_breaks.hpp"
#include "common/paths.hpp"
#include "toolchain/command_lines.hpp"
#include "toolchain/compiler_version.hpp"
#include "toolchain/dos_process.hpp"
#include "toolchain/error_lines.hpp"

namespace bramble::toolchain {
namespace {

constexpr const char* kCompiling = "Compiling";
// Repainting on every 4 KiB of a long report would cost more than the copy.
constexpr int64_t kRepaintInterval = 20;

// Sets the busy cursor for the life of a step, and the hint panel's text
// when the step ends, however it ends.
class CompileScope {
 public:
  CompileScope(FormServices& form, bool& compiling) : form_(form), compiling_(compiling) {
    compiling_ = true;
    form_.SetStatusText(StatusPanel::kHint, kCompiling);
    form_.Host().ShowBusy(true);
    form_.Host().ProcessMessages();
  }
  ~CompileScope() {
    form_.Host().ShowBusy(false);
    form_.SetStatusText(StatusPanel::kHint, final_hint);
    compiling_ = false;
  }
  std::string final_hint;

 private:
  FormServices& form_;
  bool& compiling_;
};

std::string_view FirstLine(const TextPage& page) {
  const int64_t start = page.LineStart(0);
  return page.RangeView(start, start + page.LineLength(0));
}

// Selects nothing at the start of the 1-based line (the end of the text for
// a line beyond it) and shows it.
void PlaceSourceCaret(FormServices& form, int32_t line) {
  TextPage& source = form.Page(PageId::kSource);
  const int64_t position = line <= 1 ? 0 : source.LineStart(line - 1);
  source.SetSelection(position, 0);
  source.ScrollCaretIntoView();
}

}  // namespace

CommandRows Compiler::Commands() { return {Row("Compile2", this, &Compiler::Compile2Click)}; }

std::string Compiler::SourceFile() const { return ChangeFileExt(form_.ProjectPath(), ".java"); }

std::vector<std::string> Compiler::CompilerCommand() const {
  CompileCommand command;
  command.compiler_path = tools_.CompilerPath();
  command.extra_parameters = form_.SettingsFile().ReadString("General", "CompilerParams", "");
  command.class_path = tools_.ClassPath();
  command.options = form_.CompilerOptions();
  command.source_path = SourceFile();
  command.source_is_latin1 = !IsValidUtf8(form_.Page(PageId::kSource).TextView());
  return CompilerArguments(command);
}

// Asked once per compiler: a kit without the applet API cannot compile an
// applet, and the status bar says so instead of leaving only the errors.
std::string Compiler::CompilerNote() {
  const std::string& compiler = tools_.CompilerPath();
  auto it = compiler_notes_.find(compiler);
  if (it != compiler_notes_.end()) return it->second;
  const std::optional<int> major = CompilerMajorVersion(compiler);
  std::string note;
  if (major && *major >= kFirstKitWithoutApplets) note = NoAppletApiNote(*major);
  compiler_notes_.emplace(compiler, note);
  return note;
}

void Compiler::Compile2Click() {
  if (compiling_) return;
  CompileScope scope(form_, compiling_);
  if (form_.IsWriteProtected(form_.ProjectPath())) return;

  const std::string source_file = SourceFile();
  form_.WriteProjectPage(PageId::kSource, source_file);
  form_.Host().ProcessMessages();

  const std::string note = CompilerNote();
  Platform& host = form_.Host();
  int64_t last_repaint = host.TickMilliseconds();
  const DosProcessResult result =
      RunDosProcessWithStatus(CompilerCommand(), ChangeFileExt(form_.ProjectPath(), ".err"), [&] {
        const int64_t now = host.TickMilliseconds();
        if (now - last_repaint < kRepaintInterval) return;
        last_repaint = now;
        host.ProcessMessages();
      });
  host.ProcessMessages();

  form_.LoadProjectPage(PageId::kErrors, result.output_file);
  MarkReportedLines();
  const CompileOptions options = form_.CompilerOptions();
  const bool has_report = form_.Page(PageId::kErrors).LineCount() > 0;
  bool jump_failed = false;
  if (options.jump_on_error && has_report) jump_failed = !JumpToErrorLine();

  // A modern compiler prints warnings and notes on a good build, so its exit
  // status counts as well as an empty report.
  const bool success =
      options.verbose || options.deprecation || !has_report || result.exit_status == 0;
  if (success) {
    form_.CountSuccessfulBuild();
  } else {
    form_.PageControlChange(PageId::kErrors);
  }
  scope.final_hint = jump_failed ? kJumpFailedWarning : note;
}

bool Compiler::JumpToErrorLine() {
  const auto line =
      LineNumberAfterPath(FirstLine(form_.Page(PageId::kErrors)), SourceFile().size());
  if (!line) return false;
  PlaceSourceCaret(form_, *line);
  if (form_.AutoSmartRefChecked()) form_.SmartRefLookup();
  form_.UpdateCaretPanel();
  return true;
}

void Compiler::ErrorMessagesDoubleClick(int line) {
  const TextPage& errors = form_.Page(PageId::kErrors);
  if (line < 0 || line >= errors.LineCount()) return;
  const int64_t start = errors.LineStart(line);
  const auto location = ParseErrorLine(errors.RangeView(start, start + errors.LineLength(line)));
  if (!location) return;
  const std::string cwd = form_.Host().CurrentFolder();
  if (ExpandFileName(location->path, cwd) != ExpandFileName(SourceFile(), cwd)) return;
  // A jump a person asked for: the source page comes to the front with the
  // caret on the line, ready for the fix.
  form_.PageControlChange(PageId::kSource);
  PlaceSourceCaret(form_, location->line);
  form_.Page(PageId::kSource).SetFocus();
  form_.UpdateCaretPanel();
  if (form_.AutoSmartRefChecked()) form_.SmartRefLookup();
}

void Compiler::MarkReportedLines() {
  const TextPage& errors = form_.Page(PageId::kErrors);
  std::vector<int> marks;
  const TextPage& source = form_.Page(PageId::kSource);
  for (const int32_t line : ReportedLines(errors.TextView(), SourceFile())) {
    if (line >= 1 && line <= source.LineCount()) marks.push_back(line - 1);
  }
  marked_line_count_ = source.LineCount();
  SetErrorMarks(std::move(marks));
}

void Compiler::SourceTextChanged() {
  if (error_marks_.empty()) return;
  const TextPage& source = form_.Page(PageId::kSource);
  if (source.LineCount() != marked_line_count_) {
    SetErrorMarks({});
    return;
  }
  const int edited = source.LineFromPosition(source.SelStart());
  std::vector<int> marks = error_marks_;
  std::erase(marks, edited);
  SetErrorMarks(std::move(marks));
}

void Compiler::ClearErrorMarks() { SetErrorMarks({}); }

void Compiler::SetErrorMarks(std::vector<int> marks) {
  if (marks == error_marks_) return;
  error_marks_ = std::move(marks);
  form_.Notify(view::kErrorMarks);
}

}  // namespace bramble::toolchain
