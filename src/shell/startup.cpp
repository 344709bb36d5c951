// Start-up and shutdown of the main window, in the order the editor has
// always used. Places reserved for features that arrive later are marked
// "Later:" so the order stays visible in one file.
#include <filesystem>

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/paths.hpp"
#include "shell/main_form.hpp"
#include "shell/settings_location.hpp"

namespace bramble {
namespace {

constexpr const char* kGeneral = "General";

std::string RecentCaption(int entry, const std::string& path) {
  return "&" + std::to_string(entry) + "  " + path;
}

}  // namespace

// Start-up steps before this one run in main(): the splash screen and the
// integrity self-check (Later: both), then the application object.
void TMainForm::FormCreate() {
  // Later: the window menu item "Snap To Edge" (command 666) goes here.
  // The hint handler is the window's: it forwards hints to ShowApplicationHint.
  modified_ = compiled_ = false;
  insert_mode_.fill(true);
  settings_ = ProjectSettings::Defaults();
  Page(PageId::kLogbook).SetWordWrap(menus_.Item("WordWrap1").checked);
  ApplyEditorColors();

  settings_file_ = std::make_unique<IniFile>(SettingsFilePath());
  // Later: the language file replaces captions here.
  LoadRecentFiles();
  LoadMacroItems();
  ApplyGeneralOptions();
  // Later: the Java file association check sets "Associate" here.
  // Later: the SmartRef lists (.ref, .lst) are loaded here.
  // Cut, Copy and Delete start as the empty selection of the source says.
  UpdateSelectionCommands(PageId::kSource);
  Notify(ViewPart::kMenus);
  Notify(ViewPart::kToolbar);
  Notify(ViewPart::kTitle);
  Notify(ViewPart::kStatusPanels);
  Notify(ViewPart::kSettingsPage);
  Notify(ViewPart::kWindowState);
}

std::string TMainForm::SettingsFilePath() const {
  return LocateSettingsFile(platform_.ConfigFolder(), platform_.ExecutablePath());
}

void TMainForm::LoadRecentFiles() {
  for (int entry = 1; entry <= kRecentFileCount; ++entry) {
    SetRecentEntry(entry, settings_file_->ReadString("RecentFiles", std::to_string(entry), ""));
  }
}

void TMainForm::SetRecentEntry(int entry, const std::string& path) {
  MenuItem& item = menus_.Item("RecentFile" + std::to_string(entry));
  item.hint = path;
  item.caption = RecentCaption(entry, path);
  item.enabled = item.visible = !path.empty();
}

std::string TMainForm::RecentFile(int entry) const {
  const MenuItem& item = menus_.Item("RecentFile" + std::to_string(entry));
  return item.enabled ? item.hint : std::string();
}

void TMainForm::LoadMacroItems() {
  has_macros_ = false;
  for (int n = 1; n <= kMacroCount; ++n) {
    const std::string file = settings_file_->ReadString("Macros", std::to_string(n), "");
    MenuItem& item = menus_.Item("Macro" + std::to_string(n));
    const bool exists = !file.empty() && FileExists(file);
    item.caption = exists ? FileNameWithoutExt(file) : "Macro";
    item.enabled = item.visible = exists;
    has_macros_ = has_macros_ || exists;
  }
  MenuItem& submenu = menus_.Item("UserDefined1");
  submenu.enabled = submenu.visible = has_macros_;
}

void TMainForm::ApplyGeneralOptions() {
  auto hide = [&](const char* name) {
    MenuItem& item = menus_.Item(name);
    item.enabled = item.visible = false;
  };
  if (settings_file_->ReadBool(kGeneral, "NoOptions", false)) hide("Options1");
  insert_menu_locked_ = settings_file_->ReadBool(kGeneral, "NoInsert", false);
  if (insert_menu_locked_) hide("Insert1");
  // Later: window snapping and the "Snap To Edge" check mark follow this.
  snap_on_ = settings_file_->ReadBool(kGeneral, "SnapOn", true);
  if (settings_file_->ReadBool(kGeneral, "NoRecent", false)) hide("Reopen1");
  window_maximized_ = settings_file_->ReadBool(kGeneral, "Maximize", false);
  menus_.Item("MaximizeAtStartup1").checked = window_maximized_;
  const int32_t alpha = settings_file_->ReadInteger(kGeneral, "MainAlpha", 255);
  if (alpha != 255) window_opacity_ = static_cast<uint8_t>(alpha & 0xFF);
}

void TMainForm::FormShow(const std::vector<std::string>& args) {
  if (shown_) return;
  shown_ = true;
  // Later: the tool paths are read here and their Options commands run when
  // a path is missing.
  if (args.empty()) {
    Page(PageId::kSource).SetFocus();
    return;
  }
  std::string joined;
  for (const auto& arg : args) joined += arg + " ";
  Dispatch([&] {
    LoadProject(ExpandFileName(joined, platform_.CurrentFolder()), Reporting::kOneByOne);
  });
  Page(PageId::kSource).SetFocus();
}

bool TMainForm::FormClose() {
  bool proceed = false;
  Dispatch([&] { proceed = ConfirmSaveChanges(); });
  return proceed;
}

void TMainForm::FormDestroy() {
  if (!settings_file_) return;
  Dispatch([&] {
    for (int entry = 1; entry <= kRecentFileCount; ++entry) {
      // An entry that never held a path leaves its key as the file has it.
      const std::string path = RecentFile(entry);
      if (!path.empty()) settings_file_->WriteString("RecentFiles", std::to_string(entry), path);
    }
  });
}

void TMainForm::Exit1Click() { Notify(ViewPart::kClose); }

void TMainForm::MaximizeAtStartup1Click() {
  MenuItem& item = menus_.Item("MaximizeAtStartup1");
  item.checked = !item.checked;
  Notify(ViewPart::kMenus);
  settings_file_->WriteBool(kGeneral, "Maximize", item.checked);
}

}  // namespace bramble
