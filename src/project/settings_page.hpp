#pragma once
// The Project Settings page: the .jps record and its change handling.
// Applying a record runs each control's change handling, but only for the
// values that really change.
#include <functional>
#include <string>

#include "common/page_access.hpp"
#include "common/project_state.hpp"
#include "common/status_feedback.hpp"
#include "project/project_settings.hpp"
#include "project/settings_api.hpp"

namespace bramble::project {

// The parts of the window that show this page's state.
namespace view {
inline constexpr ViewPart kSettingsPage{"project.settings_page"};  // a control, Build, BuildTime
inline constexpr ViewPart kToolbarVisible{"project.toolbar_visible"};
inline constexpr ViewPart kEditorColors{"project.editor_colors"};
}  // namespace view

class SettingsPage {
 public:
  SettingsPage(PageAccess& pages, ProjectState& project, StatusFeedback& feedback)
      : pages_(pages), project_(project), feedback_(feedback) {}

  const ProjectSettings& Settings() const { return settings_; }
  int32_t Build() const { return settings_.Number(SettingField::kBuild); }
  int32_t BuildTime() const { return settings_.Number(SettingField::kBuildTime); }
  int32_t Bookmark(int digit) const { return settings_.Number(MarkerField(digit)); }
  // Through the page's change handling, which keeps the record's rules; a
  // bookmark's change runs nothing but the watcher.
  void SetBookmark(int digit, int32_t line) {
    ProjectSettingChanged(MarkerField(digit), {line, {}});
  }
  // Called once after each change of the record that moved a bookmark,
  // whoever changed it (a key, a project read, a reset).
  void WatchBookmarks(std::function<void()> watcher) { bookmarks_watcher_ = std::move(watcher); }
  bool ToolbarVisible() const { return settings_.Flag(SettingField::kShowToolbar); }
  // kAutoSmartRefUnchecked, kAutoSmartRefChecked or kAutoSmartRefGrayed.
  int32_t AutoSmartRefState() const { return settings_.Number(SettingField::kAutoRef); }
  // Checked, not grayed.
  bool AutoSmartRefChecked() const { return AutoSmartRefState() == kAutoSmartRefChecked; }
  // The boxes a compile reads.
  CompileOptions CompilerOptions() const;

  // The record at its read defaults, as the form starts.
  void Initialize();
  void ResetProjectSettings();
  void ReadProjectSettings(const std::string& path);
  // The same for a file read before: applies its record and places the
  // source caret where it says.
  void ApplyProjectSettingsFile(const ProjectSettingsFile& file);
  // source_encoding: a person's choice for the source, "" for none.
  void WriteProjectSettings(const std::string& path, std::string_view source_encoding = "");
  void ApplyEditorColors();
  // A control of the page changed by the person.
  void ProjectSettingChanged(SettingField field, SettingValue value);
  // The "Auto SmartRef" box was clicked: unchecked, grayed, checked, unchecked.
  void AutoSmartRefCheckBoxClick();
  // A good build: Build grows by one (and stays at its largest value).
  void CountBuild();

 private:
  void ApplySettings(const ProjectSettings& next);
  void RunSettingEffect(SettingField field);

  PageAccess& pages_;
  ProjectState& project_;
  StatusFeedback& feedback_;
  ProjectSettings settings_ = ProjectSettings::Defaults();
  std::function<void()> bookmarks_watcher_;
  bool bookmarks_changed_ = false;
};

}  // namespace bramble::project
