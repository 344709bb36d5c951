// The project's life: new, open, reopen, save, save as, the unsaved-changes
// prompt and the recent-file list.
#include <array>

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/paths.hpp"
#include "shell/main_form.hpp"

namespace bramble {
namespace {

const FileDialogSpec kProjectDialog{"", "Java source code (*.java)|*.java|All files (*.*)|*.*", "", ""};

// The four page files of a project. The source is read from the project
// path itself, whatever its extension, but always written as ".java".
struct PageFile {
  PageId page;
  const char* extension;
  const char* part;         // in the collected "Cannot open the ... file(s)!"
  const char* one_by_one;   // the message of a command-line start
};
constexpr std::array<PageFile, kTextPageCount> kPageFiles = {{
    {PageId::kSource, ".java", "source code, ", "Cannot open the source code file!"},
    {PageId::kErrors, ".err", "error messages, ", "Cannot open the error messages file!"},
    {PageId::kHtml, ".html", "hypertext markup, ", "Cannot open the hypertext markup file!"},
    {PageId::kLogbook, ".log", "logbook, ", "Cannot open the logbook file!"},
}};

}  // namespace

bool TMainForm::ConfirmSaveChanges(bool raised_by_new) {
  if (!modified_) return true;
  switch (dialogs_.Confirm("You haven't saved your changes to the following project:",
                           ChangeFileExt(project_path_, ".java"), "Do you wish to save it now?")) {
    case ConfirmAnswer::kYes:
      SaveProjectFiles();
      if (!raised_by_new) UpdateRecentFiles();
      return true;
    case ConfirmAnswer::kNo:
      return true;
    case ConfirmAnswer::kCancel:
      break;
  }
  return false;
}

void TMainForm::WritePageFile(PageId page, const std::string& path) {
  const int index = static_cast<int>(page);
  // The page goes to disk converted on the way, without a copy in memory.
  const std::string_view text = Page(page).TextView();
  const LineBreak style = line_break_[index];
  WriteFileAtomic(path, [&](ByteSink& sink) { WritePageText(text, style, sink); });
}

void TMainForm::LoadPageFile(PageId page, const std::string& path, bool* found) {
  const int index = static_cast<int>(page);
  const std::optional<std::string> bytes = ReadFileBytes(path);
  *found = bytes.has_value();
  line_break_[index] = bytes ? DetectLineBreak(*bytes) : LineBreak::kLf;
  Page(page).Load(bytes ? ToPageText(*bytes) : std::string());
}

void TMainForm::WritePageFiles() {
  for (const PageFile& file : kPageFiles) {
    WritePageFile(file.page, ChangeFileExt(project_path_, file.extension));
    platform_.ProcessMessages();
  }
}

void TMainForm::SaveProjectFiles() {
  WritePageFiles();
  WriteProjectSettings(ChangeFileExt(project_path_, ".jps"));
}

void TMainForm::LoadProject(const std::string& path, Reporting reporting) {
  project_path_ = ExpandFileName(path, platform_.CurrentFolder());
  SetTitleFor(project_path_);
  platform_.SetCurrentFolder(ExtractFilePath(project_path_));
  platform_.ProcessMessages();

  std::string missing;
  for (const PageFile& file : kPageFiles) {
    const std::string file_path =
        file.page == PageId::kSource ? project_path_ : ChangeFileExt(project_path_, file.extension);
    bool found = false;
    LoadPageFile(file.page, file_path, &found);
    if (!found) {
      if (reporting == Reporting::kOneByOne) dialogs_.Info(file.one_by_one);
      missing += file.part;
    }
    platform_.ProcessMessages();
  }
  if (reporting == Reporting::kCollected && !missing.empty()) {
    missing.resize(missing.size() - 2);  // the last ", "
    dialogs_.Info("Cannot open the " + missing + " file(s)!");
  }
  ReadProjectSettings(ChangeFileExt(project_path_, ".jps"));

  UpdateRecentFiles();
  ClearModified();
  UpdateCaretPanel();
  if (AutoSmartRefChecked()) SmartRefLookup();
  // A person can type at once into the freshly loaded source.
  if (active_page_ == PageId::kSource) Page(PageId::kSource).SetFocus();
}

void TMainForm::UpdateRecentFiles() {
  const std::string path = ExpandFileName(project_path_, platform_.CurrentFolder());
  if (SameTextAscii(menus_.Item("RecentFile1").hint, path)) return;
  for (int entry = kRecentFileCount; entry > 1; --entry) {
    SetRecentEntry(entry, menus_.Item("RecentFile" + std::to_string(entry - 1)).hint);
  }
  SetRecentEntry(1, path);
  Notify(ViewPart::kMenus);
}

void TMainForm::New1Click() {
  if (!ConfirmSaveChanges(/*raised_by_new=*/true)) return;
  const auto name = dialogs_.InputQuery("Project Name", "Please enter the projects name:", "NoName");
  if (!name) return;
  project_path_ = *name + ".java";
  title_ = "Bramble - " + project_path_;
  Notify(ViewPart::kTitle);
  for (const PageFile& file : kPageFiles) {
    line_break_[static_cast<int>(file.page)] = LineBreak::kLf;
    Page(file.page).Load("");
  }
  ResetProjectSettings();
  ClearModified();
  UpdateCaretPanel();
  if (AutoSmartRefChecked()) SmartRefLookup();
}

void TMainForm::Open1Click() {
  if (!ConfirmSaveChanges()) return;
  FileDialogSpec request = kProjectDialog;
  request.initial_path = project_path_;
  const auto chosen = dialogs_.OpenFile(request);
  if (chosen) LoadProject(*chosen, Reporting::kCollected);
}

void TMainForm::RecentFileClick(int entry) {
  const std::string path = RecentFile(entry);
  if (path.empty() || !ConfirmSaveChanges()) return;
  LoadProject(path, Reporting::kCollected);
}

void TMainForm::Save1Click() {
  if (!IsWriteProtected(project_path_)) SaveUnderProjectPath();
}

void TMainForm::SaveUnderProjectPath() {
  SetTitleFor(project_path_);
  WritePageFiles();
  // The pages are safe on disk at this point, so the project counts as
  // saved even when its settings file could not be written; that failure
  // still reaches the error box.
  try {
    WriteProjectSettings(ChangeFileExt(project_path_, ".jps"));
  } catch (...) {
    UpdateRecentFiles();
    ClearModified();
    throw;
  }
  UpdateRecentFiles();
  ClearModified();
}

void TMainForm::SaveAs1Click() {
  const std::string remembered = project_path_;
  FileDialogSpec request = kProjectDialog;
  request.initial_path = project_path_;
  if (const auto chosen = dialogs_.SaveFile(request)) {
    project_path_ = *chosen;
    if (!IsWriteProtected(project_path_)) {
      project_path_ = ChangeFileExt(project_path_, ".java");
      SaveUnderProjectPath();
    }
  }
  if (project_path_ != remembered) PageControlChange(PageId::kHtml);
}

}  // namespace bramble
