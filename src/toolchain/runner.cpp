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
  HintScope(FormServices& form, const char* hint) : form_(form) {
    form_.SetStatusText(StatusPanel::kHint, hint);
    form_.Host().ProcessMessages();
  }
  ~HintScope() { form_.SetStatusText(StatusPanel::kHint, ""); }

 private:
  FormServices& form_;
};

}  // namespace

CommandRows Runner::Commands() { return {Row("Run1", this, &Runner::Run1Click)}; }

void Runner::Run1Click() {
  console_.Clear();
  if (!form_.Compiled()) {
    compiler_.Compile2Click();
    // A stopped compile is the person's no to this Run.
    if (compiler_.LastCompileStopped()) return;
  }
  // A good build's report holds the compiler's warnings; asking about it on
  // every Run would teach a person to click the question away, also when
  // there really are errors.
  if (compiler_.LastCompileFailed() && !form_.Boxes().Warning(kStillErrorsWarning)) return;
  HintScope viewing(form_, "Viewing");
  if (form_.IsWriteProtected(form_.ProjectPath())) return;
  if (form_.Page(PageId::kHtml).LineCount() == 0) {
    form_.PageControlChange(PageId::kHtml);
    form_.Boxes().Stop(kNoHtmlStop);
    return;
  }
  const std::string html_file = ChangeFileExt(form_.ProjectPath(), ".html");
  form_.WriteProjectPage(PageId::kHtml, html_file);
  form_.Host().ProcessMessages();
  StartViewer(html_file);
  form_.Host().ProcessMessages();
}

void Runner::StartViewer(const std::string& html_file) {
  const std::string& viewer = tools_.ViewerPath();
  const std::string full_html = ExpandFileName(html_file, form_.Host().CurrentFolder());
  const std::string folder = ExtractFilePath(full_html);
  const bool applet_viewer = IsAppletViewer(viewer);
  if (applet_viewer && !DirectoryExists(folder)) {
    throw BrambleError("Cannot change to the folder " + folder);
  }
  // A viewer that cannot be started has no message of its own.
  console_.Start(ViewerLaunch({viewer, full_html, tools_.CompilerPath(), tools_.ClassPath()}));
}

}  // namespace bramble::toolchain
