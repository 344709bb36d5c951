#pragma once
// The project's life: its path, the modified and compiled states, new,
// open, reopen, save, save as, the unsaved-changes prompt and the
// recent-file list.
#include <array>
#include <string>
#include <vector>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/line_breaks.hpp"
#include "common/menu_commands.hpp"
#include "common/page_access.hpp"
#include "common/page_file.hpp"
#include "common/project_state.hpp"
#include "common/status_feedback.hpp"
#include "common/text_encoding.hpp"
#include "common/toolbar_commands.hpp"
#include "project/recent_files.hpp"
#include "project/settings_page.hpp"
#include "project/source_encoding.hpp"

namespace bramble::project {

enum class Reporting { kCollected, kOneByOne };

class Lifecycle {
 public:
  // project: the role the other modules see of this one, for telling
  // them that the source was replaced.
  Lifecycle(PageAccess& pages, ProjectState& project, StatusFeedback& feedback, FormPorts& ports,
            MenuCommands& menus, ToolbarCommands& toolbar, SettingsPage& settings)
      : pages_(pages),
        project_(project),
        feedback_(feedback),
        ports_(ports),
        menus_(menus),
        toolbar_(toolbar),
        settings_(settings) {}

  CommandRows Commands();

  const std::string& ProjectPath() const { return project_path_; }
  bool Modified() const { return modified_; }
  bool Compiled() const { return compiled_; }
  const RecentFiles& Recent() const { return recent_; }
  // The recent-file entry's path, 1 .. 5 ("" when it holds none).
  const std::string& RecentFile(int entry) const { return recent_.Path(entry); }

  // The empty project "NoName.java", neither modified nor compiled.
  void Initialize();
  void SetModified(bool reset_compiled);
  void ClearModified();
  // A compile succeeded.
  void SetCompiled() { compiled_ = true; }
  // true: proceed; false: the person cancelled.
  bool ConfirmSaveChanges(bool raised_by_new = false);
  void SaveProjectFiles();
  // One page to or from its file, with the line-break style the file had.
  void WritePageFile(PageId page, const std::string& path,
                     Unencodable unencodable = Unencodable::kAskToConvert);
  // false when path names no regular file; the page is then unchanged.
  bool LoadPageFile(PageId page, const std::string& path);
  void LoadProject(const std::string& path, Reporting reporting);
  // The first showing: a command line names a project to open, its
  // arguments joined by blanks (a path with blanks comes in pieces); each
  // missing page file is said in a box of its own. Nothing without one.
  void OpenCommandLine(const std::vector<std::string>& args);
  void UpdateRecentFiles();
  // The recent-file list from the settings file and back.
  void LoadRecentFiles();
  void StoreRecentFiles();

  void New1Click();
  void Open1Click();
  void RecentFileClick(int entry);  // 1 .. 5
  void Save1Click();
  void SaveAs1Click();
  // File > Reopen with Encoding: the source read again from its file in an
  // encoding a person chooses, which the .jps file keeps for the next open.
  void ReopenWithEncoding1Click();
  // File > Convert to UTF-8: the next save writes the source as UTF-8.
  void ConvertToUtf81Click();

  // The encoding javac is to read the source in: "" when the page holds
  // the file's own bytes (the compiler then decides as before).
  std::string_view SourceJavaEncoding() const;
  // The shown name of the source's encoding ("" for UTF-8 and ASCII).
  std::string_view SourceEncodingName() const;

 private:
  void WritePageFiles();
  // The title: the project's name as last given, and the source's
  // encoding when it is not UTF-8.
  void ShowTitle(std::string name);
  void ShowTitle();
  // The source to path in its encoding; a character the encoding cannot
  // hold asks whether to write UTF-8 instead, or writes UTF-8 unasked.
  void WriteSourceFile(const std::string& path, Unencodable unencodable);
  // The source page gets source.text, or the file of stream when the page
  // is filled from the file itself.
  void TakeSource(DecodedSource& source, PageFileSource* stream = nullptr);
  // Save without the write probe: pages, settings file, recent list, state.
  void SaveUnderProjectPath();

  PageAccess& pages_;
  ProjectState& project_;
  StatusFeedback& feedback_;
  FormPorts& ports_;
  MenuCommands& menus_;
  ToolbarCommands& toolbar_;
  SettingsPage& settings_;
  std::string project_path_ = "NoName.java";
  bool modified_ = false;
  bool compiled_ = false;
  // The line-break style each page's file had, so a save writes it back.
  std::array<LineBreak, kTextPageCount> line_break_{};
  // The encoding the source page was decoded from; nullptr when it holds
  // its file's bytes as they are (latin1: bytes that are not UTF-8).
  const TextEncoding* source_encoding_ = nullptr;
  bool source_latin1_ = false;
  // A person's choice of encoding for the source, kept in the .jps file.
  std::string chosen_encoding_;
  std::string title_name_ = "NoName.java";
  RecentFiles recent_;
  // The last project name the recent-file list could not take, so a
  // person is told once rather than at every save.
  std::string unlisted_path_;
};

}  // namespace bramble::project
