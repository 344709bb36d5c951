/*
 * Keeps the settings record and routes edits, resets and file reads through ApplySettings, which
 * compares a complete new record with the current one. Each differing field is stored and then
 * runs the effect its table row names; the page notification and the bookmark watcher follow after
 * the last field. Initialize alone replaces the record directly.
 */
#include "project/settings_page.hpp"

#include <limits>
#include <utility>

namespace bramble::project {

void SettingsPage::Initialize() {
  // Assigned directly, so no field's effect runs; the colours have to be pushed separately.
  settings_ = ProjectSettings::Defaults();
  ApplyEditorColors();
}

void SettingsPage::ApplySettings(const ProjectSettings& next) {
  bool changed = false;
  for (const SettingRow& row : SettingTable()) {
    if (settings_.Value(row.field) == next.Value(row.field)) continue;
    // Stored before its effect runs, because ApplyEditorColors reads settings_.
    settings_.Set(row.field, next.Value(row.field));
    changed = true;
    RunSettingEffect(row.field);
  }
  if (changed) feedback_.Notify(view::kSettingsPage);
  // The flag is cleared before the watcher runs, so a bookmark changed from inside it is noticed
  // anew. Three moved bookmarks give one call.
  if (std::exchange(bookmarks_changed_, false) && bookmarks_watcher_) bookmarks_watcher_();
}

void SettingsPage::RunSettingEffect(SettingField field) {
  switch (RowOf(field).effect) {
    case SettingEffect::kNone:
      break;
    case SettingEffect::kBookmark:
      bookmarks_changed_ = true;
      break;
    case SettingEffect::kCompilerOption:
      project_.SetModified(true);
      break;
    case SettingEffect::kModify:
      project_.SetModified(false);
      break;
    case SettingEffect::kToolbar:
      feedback_.Notify(view::kToolbarVisible);
      break;
    case SettingEffect::kSmartRef:
      // The panels follow the box and show a fresh lookup before the
      // project counts as changed.
      feedback_.SmartRefSettingsChanged();
      project_.SetModified(false);
      break;
    case SettingEffect::kColors:
      ApplyEditorColors();
      project_.SetModified(false);
      break;
  }
}

void SettingsPage::ResetProjectSettings() { ApplySettings(settings_.Reset()); }

void SettingsPage::ReadProjectSettings(const std::string& path) {
  ApplyProjectSettingsFile(ReadProjectSettingsFile(path));
}

void SettingsPage::ApplyProjectSettingsFile(const ProjectSettingsFile& file) {
  ApplySettings(file.settings);
  TextPage& source = pages_.Page(PageId::kSource);
  source.SetSelection(CaretPosition(source, file.caret), 0);
  source.ScrollCaretIntoView();
  feedback_.CaretMoved();
}

void SettingsPage::WriteProjectSettings(const std::string& path, std::string_view source_encoding) {
  WriteProjectSettingsFile(path, settings_, CaretPlaceOf(pages_.Page(PageId::kSource)),
                           source_encoding);
}

void SettingsPage::ApplyEditorColors() {
  for (int i = 0; i < kTextPageCount; ++i) {
    TextPage& page = pages_.Page(static_cast<PageId>(i));
    page.SetColors(PageColor(settings_.Number(SettingField::kForegroundIndex)),
                   PageColor(settings_.Number(SettingField::kBackgroundIndex)));
    page.SetSyntaxColors(settings_.Flag(SettingField::kSyntaxColors));
  }
  feedback_.Notify(view::kEditorColors);
}

void SettingsPage::ProjectSettingChanged(SettingField field, SettingValue value) {
  ProjectSettings next = settings_;
  // The field's rule applies to the copy first: a minor version of -5 becomes -1 and, if it was -1
  // already, counts as no change.
  next.Set(field, std::move(value));
  ApplySettings(next);
}

void SettingsPage::CountBuild() {
  const int32_t build = Build();
  if (build < std::numeric_limits<int32_t>::max()) {
    ProjectSettingChanged(SettingField::kBuild, {build + 1, {}});
  }
}

CompileOptions SettingsPage::CompilerOptions() const {
  // Filled by position, so the order must match CompileOptions; all members are bool, and a swap
  // would still compile.
  return {settings_.Flag(SettingField::kDepend),       settings_.Flag(SettingField::kNowarn),
          settings_.Flag(SettingField::kVerbose),      settings_.Flag(SettingField::kNowrite),
          settings_.Flag(SettingField::kDeprecation),  settings_.Flag(SettingField::kJumpOnError),
          settings_.Flag(SettingField::kFolderSources)};
}

void SettingsPage::AutoSmartRefCheckBoxClick() {
  // Unchecked (0) -> grayed (2) -> checked (1) -> unchecked.
  static constexpr int32_t kNext[] = {2, 0, 1};
  const int32_t state = settings_.Number(SettingField::kAutoRef);
  // Set keeps the state within 0 .. 2, so it is a valid index.
  ProjectSettingChanged(SettingField::kAutoRef, {kNext[state], {}});
}

}  // namespace bramble::project
