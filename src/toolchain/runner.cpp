#include "toolchain/runner.hpp"

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/paths.hpp"
#include "toolchain/command_lines.hpp"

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
  if (!project_.Compiled()) {
    compiler_.Compile2Click();
    // A stopped compile is the person's no to this Run.
    if (compiler_.LastCompileStopped()) return;
  }
  // A good build's report holds the compiler's warnings; asking about it on
  // every Run would teach a person to click the question away, also when
  // there really are errors.
  if (compiler_.LastCompileFailed() && !ports_.Boxes().Warning(kStillErrorsWarning)) return;
  HintScope viewing(feedback_, ports_.Host(), "Viewing");
  if (project_.IsWriteProtected(project_.ProjectPath())) return;
  if (pages_.Page(PageId::kHtml).LineCount() == 0) {
    pages_.PageControlChange(PageId::kHtml);
    ports_.Boxes().Stop(kNoHtmlStop);
    return;
  }
  const std::string html_file = ChangeFileExt(project_.ProjectPath(), ".html");
  project_.WriteProjectPage(PageId::kHtml, html_file);
  ports_.Host().ProcessMessages();
  StartViewer(html_file);
  ports_.Host().ProcessMessages();
}

void Runner::StartViewer(const std::string& html_file) {
  const std::string& viewer = tools_.ViewerPath();
  const std::string full_html = ExpandFileName(html_file, ports_.Host().CurrentFolder());
  const std::string folder = ExtractFilePath(full_html);
  const bool applet_viewer = IsAppletViewer(viewer);
  if (applet_viewer && !DirectoryExists(folder)) {
    throw BrambleError("Cannot change to the folder " + folder);
  }
  // A viewer that cannot be started has no message of its own.
  console_.Start(ViewerLaunch({viewer, full_html, tools_.CompilerPath(), tools_.ClassPath()}));
}

}  // namespace bramble::toolchain
