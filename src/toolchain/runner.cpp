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
  if (!form_.Compiled()) compiler_.Compile2Click();
  if (form_.Page(PageId::kErrors).LineCount() > 0 && !form_.Boxes().Warning(kStillErrorsWarning)) {
    return;
  }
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

// The applet viewer reads the page's relative references against its own
// folder, so it runs in the project's folder on the bare page name; a
// browser gets the page's full path. The editor's own folder stays as it
// is: the child changes folder itself.
void Runner::StartViewer(const std::string& html_file) {
  const std::string& viewer = tools_.ViewerPath();
  const std::string full_html = ExpandFileName(html_file, form_.Host().CurrentFolder());
  if (!IsAppletViewer(viewer)) {
    console_.Start({{viewer, full_html}, "", {}});
    return;
  }
  const std::string folder = ExtractFilePath(full_html);
  if (!DirectoryExists(folder)) {
    throw BrambleError("Cannot change to the folder " + folder);
  }
  // A viewer that cannot be started has no message of its own.
  console_.Start({{viewer, ExtractFileName(full_html)}, folder, {}});
}

}  // namespace bramble::toolchain
