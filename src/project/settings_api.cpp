/*
 * Passes the handles' calls on to the SettingsPage each refers to, so they read and change the
 * page's own record and keep no copy. Values written here take the page's change path, with its
 * effects and notifications; a successful build also reports to the Lifecycle.
 */
#include "project/settings_api.hpp"

#include <limits>

#include "common/file_io.hpp"
#include "project/lifecycle.hpp"
#include "project/settings_page.hpp"

namespace bramble::project {

int32_t SettingsAccess::BuildTime() const { return page_.BuildTime(); }

void SettingsAccess::CountBuildMinute() {
  const int32_t minutes = page_.BuildTime();
  // Stops before minutes + 1 would overflow; the page is then not told of any change.
  if (minutes == std::numeric_limits<int32_t>::max()) return;
  page_.ProjectSettingChanged(SettingField::kBuildTime, {minutes + 1, {}});
}

bool SettingsAccess::BackupSourceCodeOn() const {
  return page_.Settings().Flag(SettingField::kBackupSourceCode);
}

bool SettingsAccess::ReadProjectSettings(const std::string& path) {
  // The page's own reader takes a missing file for the defaults, which is
  // right for a project's companion file but would quietly reset the page
  // when a person picked a file that cannot be read.
  if (!ReadFileBytes(path)) return false;
  // Opens the file a second time: the bytes read by the check above are dropped.
  page_.ReadProjectSettings(path);
  return true;
}

void SettingsAccess::WriteProjectSettings(const std::string& path) {
  page_.WriteProjectSettings(path);
}

bool EditorSettings::AutoIndentOn() const {
  return page_.Settings().Flag(SettingField::kAutoIndent);
}

bool EditorSettings::KeywordCheckOn() const {
  return page_.Settings().Flag(SettingField::kKeywords);
}

int32_t EditorSettings::AutoSmartRefState() const { return page_.AutoSmartRefState(); }

bool EditorSettings::AutoSmartRefChecked() const { return page_.AutoSmartRefChecked(); }

int32_t EditorSettings::Bookmark(int digit) const { return page_.Bookmark(digit); }

void EditorSettings::SetBookmark(int digit, int32_t line) { page_.SetBookmark(digit, line); }

void EditorSettings::WatchBookmarks(std::function<void()> watcher) {
  page_.WatchBookmarks(std::move(watcher));
}

CompileOptions BuildSettings::CompilerOptions() const { return page_.CompilerOptions(); }

// The match is exact, case included: "applet" or an empty text gives kBySource.
RunAsChoice BuildSettings::RunAs() const {
  const std::string& choice = page_.Settings().Text(SettingField::kRunAs);
  if (choice == kRunAsApplet) return RunAsChoice::kApplet;
  if (choice == kRunAsProgram) return RunAsChoice::kProgram;
  return RunAsChoice::kBySource;
}

void BuildSettings::CountSuccessfulBuild() {
  page_.CountBuild();
  // The false does not mean unmodified: it leaves Compiled alone, where true would clear it. This
  // runs even when Build is at its largest value and did not grow.
  lifecycle_.SetModified(false);
  lifecycle_.SetCompiled();
}

}  // namespace bramble::project
