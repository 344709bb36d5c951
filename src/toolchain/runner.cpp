#include "toolchain/runner.hpp"

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/paths.hpp"
#include "toolchain/command_lines.hpp"
#include "toolchain/jdk_kit.hpp"
#include "toolchain/program_run.hpp"

namespace bramble::toolchain {
namespace {

// Clears the hint panel when the command ends, however it ends.
class HintScope {
 public:
  HintScope(StatusFeedback& feedback, Platform& host, const char* hint) : feedback_(feedback) {
    feedback_.SetStatusText(StatusPanel::kHint, hint);
    host.ProcessMessages();
  }
  ~HintScope() { feedback_.SetStatusText(StatusPanel::kHint, ""); }

 private:
  StatusFeedback& feedback_;
};

}  // namespace

CommandRows Runner::Commands() { return {Row("Run1", this, &Runner::Run1Click)}; }

void Runner::Run1Click() {
  console_.Clear();
  const scanner::JavaEntry entry = scanner::ScanJavaEntry(pages_.Page(PageId::kSource).TextView());
  const std::string source = ExpandFileName(compiler_.SourceFile(), ports_.Host().CurrentFolder());
  // Said before the compile: the compile would go well and the run then
  // fail to find the class, which names neither the package nor the folder.
  const std::optional<std::string> class_root =
      PackageRootOf(ProjectFolderOf(source), entry.package);
  if (!class_root) {
    ports_.Boxes().Stop(PackageMismatchText(source, entry.package));
    return;
  }
  const bool program = RunsAsProgram(entry, settings_.RunAs());
  if (!project_.Compiled()) {
    compiler_.Compile2Click();
    // A stopped compile is the person's no to this Run.
    if (compiler_.LastCompileStopped()) return;
  }
  // A good build's report holds the compiler's warnings; asking about it on
  // every Run would teach a person to click the question away, also when
  // there really are errors.
  if (compiler_.LastCompileFailed() &&
      !ports_.Boxes().Warning(program ? kStillErrorsProgramWarning : kStillErrorsWarning)) {
    return;
  }
  if (program) {
    StartProgram(entry, *class_root);
    return;
  }
  HintScope viewing(feedback_, ports_.Host(), "Viewing");
  if (project_.IsWriteProtected(project_.ProjectPath())) return;
  if (pages_.Page(PageId::kHtml).LineCount() == 0) {
    pages_.PageControlChange(PageId::kHtml);
    ports_.Boxes().Stop(kNoHtmlStop);
    return;
  }
  const std::string html_file = ChangeFileExt(project_.ProjectPath(), ".html");
  project_.WriteProjectPage(PageId::kHtml, html_file, Unencodable::kAskToConvert);
  ports_.Host().ProcessMessages();
  StartViewer(html_file, entry.package.empty() ? "" : *class_root);
  ports_.Host().ProcessMessages();
}

void Runner::StartProgram(const scanner::JavaEntry& entry, const std::string& class_root) {
  const std::string java = JavaBesideCompiler(tools_.CompilerPath());
  if (java.empty()) {
    throw BrambleError("There is no java program beside the compiler " + tools_.CompilerPath() +
                       " to run the program with");
  }
  if (!DirectoryExists(class_root)) throw BrambleError("Cannot change to the folder " + class_root);
  const std::string name = FileNameWithoutExt(project_.ProjectPath());
  const ProgramRun run{java, class_root, tools_.ClassPath(),
                       QualifiedClassName(entry.package, name)};
  if (!console_.Start(ProgramRunLaunch(run), ChildInput::kLine)) {
    throw BrambleError("Cannot start " + java);
  }
  feedback_.SetStatusText(StatusPanel::kHint, "Running " + run.class_name);
}

void Runner::StartViewer(const std::string& html_file, const std::string& class_root) {
  const std::string& viewer = tools_.ViewerPath();
  const std::string full_html = ExpandFileName(html_file, ports_.Host().CurrentFolder());
  const std::string folder = ExtractFilePath(full_html);
  const bool applet_viewer = IsAppletViewer(viewer);
  if (applet_viewer && !DirectoryExists(folder)) {
    throw BrambleError("Cannot change to the folder " + folder);
  }
  // A viewer that cannot be started has no message of its own.
  console_.Start(
      ViewerLaunch({viewer, full_html, tools_.CompilerPath(), tools_.ClassPath(), class_root}));
}

}  // namespace bramble::toolchain
