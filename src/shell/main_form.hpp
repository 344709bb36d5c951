#pragma once
// TMainForm: the main window's state and command handlers, without a window.
// It is the composition root of the editor's logic; each subsystem defines
// its own handlers in its own folder (project lifecycle in src/project, the
// edit commands and page events in src/editor).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialogs.hpp"
#include "common/ini_file.hpp"
#include "common/line_breaks.hpp"
#include "common/platform.hpp"
#include "common/text_page.hpp"
#include "editor/keys.hpp"
#include "project/project_settings.hpp"
#include "shell/menu_model.hpp"
#include "shell/pages.hpp"
#include "shell/toolbar_model.hpp"
#include "shell/view_sink.hpp"

namespace bramble {

constexpr int kRecentFileCount = 5;
constexpr int kMacroCount = 10;

// The four text pages in tab order: Source Code, Error Messages,
// HyperText Markup, Logbook.
using TextPages = std::array<TextPage*, kTextPageCount>;

enum class Reporting { kCollected, kOneByOne };

class TMainForm {
 public:
  TMainForm(TextPages pages, Dialogs& dialogs, Platform& platform);
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  void SetViewSink(ViewSink* sink) { sink_ = sink; }

  // ---- start-up and shutdown (src/shell/startup.cpp) ----
  void FormCreate();
  // The first showing; later calls do nothing. args are the command line
  // without the program name.
  void FormShow(const std::vector<std::string>& args);
  // The close handler: false keeps the window open.
  bool FormClose();
  void FormDestroy();
  void Exit1Click();
  void MaximizeAtStartup1Click();

  // ---- the one dispatcher ----
  // Runs command; an exception leaving it is shown in the error box.
  void Dispatch(const std::function<void()>& command);
  // A menu or context-menu item was chosen (by its component name).
  void MenuClick(std::string_view item_name);
  // A toolbar button was pressed (by its hint).
  void ToolButtonClick(std::string_view hint);

  // ---- state the window shows ----
  const std::string& ProjectPath() const { return project_path_; }
  bool Modified() const { return modified_; }
  bool Compiled() const { return compiled_; }
  int32_t Build() const { return settings_.Number(SettingField::kBuild); }
  int32_t BuildTime() const { return settings_.Number(SettingField::kBuildTime); }
  int32_t Bookmark(int digit) const { return settings_.Number(MarkerField(digit)); }
  const std::string& Title() const { return title_; }
  const std::string& StatusPanel(int panel) const { return status_.at(panel - 1); }  // 1-based
  PageId ActivePage() const { return active_page_; }
  const MenuModel& Menus() const { return menus_; }
  MenuModel& Menus() { return menus_; }
  const ToolbarModel& Toolbar() const { return toolbar_; }
  const ProjectSettings& Settings() const { return settings_; }
  bool ToolbarVisible() const { return settings_.Flag(SettingField::kShowToolbar); }
  bool WindowMaximized() const { return window_maximized_; }
  // nullopt: opaque; else the opacity 0 .. 255.
  std::optional<uint8_t> WindowOpacity() const { return window_opacity_; }
  bool HasMacros() const { return has_macros_; }
  // [General] SnapOn as read at start-up.
  bool SnapOn() const { return snap_on_; }
  bool InsertMenuLocked() const { return insert_menu_locked_; }
  bool InsertMode(PageId page) const;
  // Tab captions in tab order (a language file may replace them).
  const std::array<std::string, kPageCount>& PageCaptions() const { return page_captions_; }
  const IniFile& SettingsFile() const { return *settings_file_; }
  TextPage& Page(PageId page) const { return *pages_.at(static_cast<int>(page)); }
  // Foreground and background of the text pages, as ApplyEditorColors set them.
  std::pair<std::optional<Rgb>, std::optional<Rgb>> EditorColors() const;

  // ---- shared operations (src/shell/main_form.cpp) ----
  void SetModified(bool reset_compiled);
  void ClearModified();
  void SetTitleFor(std::string_view path);
  void UpdateCaretPanel();
  void UpdateInsertPanel();
  void ShowApplicationHint(const std::string& hint);
  void SetStatusText(int panel, std::string text);
  // The SmartRef line; its lists and lookup arrive with the SmartRef panel.
  void SmartRefLookup();
  bool AutoSmartRefChecked() const { return settings_.Number(SettingField::kAutoRef) == 1; }

  // ---- page changes and availability (src/editor/availability.cpp) ----
  void PageControlChange(PageId page);
  void UpdateSelectionCommands(PageId page);

  // ---- page events and keys (src/editor/page_events.cpp) ----
  void PageTextChanged(PageId page);
  void PageSelectionChanged(PageId page);
  void EditorKeyDown(PageId page, KeyStroke stroke);
  void EditorKeyUp(PageId page, KeyStroke stroke);
  void EditorMouseDown(PageId page);

  // ---- edit commands (src/editor/edit_commands.cpp) ----
  void Undo1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Delete1Click();
  void SelectAll1Click();
  void WordWrap1Click();

  // ---- project lifecycle (src/project/lifecycle.cpp) ----
  bool IsWriteProtected(const std::string& path);
  // true: proceed; false: the user cancelled.
  bool ConfirmSaveChanges(bool raised_by_new = false);
  void SaveProjectFiles();
  void LoadProject(const std::string& path, Reporting reporting);
  void UpdateRecentFiles();
  void New1Click();
  void Open1Click();
  void RecentFileClick(int entry);  // 1 .. 5
  void Save1Click();
  void SaveAs1Click();
  // The recent-file entry's path ("" when it holds none).
  std::string RecentFile(int entry) const;

  // ---- project settings (src/project/settings_page.cpp) ----
  void ResetProjectSettings();
  void ReadProjectSettings(const std::string& path);
  void WriteProjectSettings(const std::string& path);
  void ApplyEditorColors();
  // A control of the Project Settings page changed by the user.
  void ProjectSettingChanged(SettingField field, SettingValue value);
  // The "Auto SmartRef" box was clicked: unchecked, grayed, checked, unchecked.
  void AutoSmartRefCheckBoxClick();

 private:
  class PageListener;
  friend class PageListener;

  void Notify(ViewPart part) const {
    if (sink_) sink_->Changed(part);
  }
  // Applies a whole record, running each changed field's change handling.
  void ApplySettings(const ProjectSettings& next);
  void RunSettingEffect(SettingField field);
  void WritePageFile(PageId page, const std::string& path);
  void WritePageFiles();
  // Save without the write probe: pages, settings file, recent list, state.
  void SaveUnderProjectPath();
  void LoadPageFile(PageId page, const std::string& path, bool* found);
  void SetRecentEntry(int entry, const std::string& path);
  void LoadRecentFiles();
  void LoadMacroItems();
  void ApplyGeneralOptions();
  std::string SettingsFilePath() const;

  TextPages pages_;
  Dialogs& dialogs_;
  Platform& platform_;
  ViewSink* sink_ = nullptr;
  std::vector<std::unique_ptr<PageListener>> listeners_;

  std::unique_ptr<IniFile> settings_file_;
  MenuModel menus_;
  ToolbarModel toolbar_;
  ProjectSettings settings_ = ProjectSettings::Defaults();

  std::string project_path_ = "NoName.java";
  std::string title_ = "Bramble - NoName.java";
  bool modified_ = false;
  bool compiled_ = false;
  std::array<bool, kTextPageCount> insert_mode_{true, true, true, true};
  // The line-break style each page's file had, so a save writes it back.
  std::array<LineBreak, kTextPageCount> line_break_{};
  std::array<std::string, 4> status_{"1 : 1", "Unmodified", "Insert", ""};
  PageId active_page_ = PageId::kSource;
  bool has_macros_ = false;
  bool insert_menu_locked_ = false;
  bool window_maximized_ = false;
  bool snap_on_ = true;
  std::optional<uint8_t> window_opacity_;
  bool shown_ = false;
  std::array<std::string, kPageCount> page_captions_;
};

}  // namespace bramble
