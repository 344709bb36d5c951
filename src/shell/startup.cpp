// Start-up and shutdown of the main window, in the order the editor has
// always used, so the order stays visible in one file.
#include "common/paths.hpp"
#include "i18n/language_file.hpp"
#include "shell/main_form.hpp"
#include "shell/settings_location.hpp"

namespace bramble {
namespace {

constexpr const char* kGeneral = "General";

void Hide(MenuItem& item) { item.enabled = item.visible = false; }

}  // namespace

// Start-up steps before this one run in main(): the application object, the
// splash screen and the integrity self-check.
void TMainForm::FormCreate() {
  // The switch "Snap To Edge" (command 666), checked: snapping is on.
  edge_snapping_.Initialize();
  // The hint handler is the window's: it forwards hints to ShowApplicationHint.
  lifecycle_.Initialize();
  page_status_.Initialize();
  settings_page_.Initialize();
  // The SmartRef line shows as the settings record says: Auto SmartRef
  // starts checked.
  smart_ref_.Initialize();
  bookmarks_.Initialize();
  edit_commands_.Initialize();

  // Start-up reads many keys of the settings file; the file is read once,
  // as IniFile reads it again only when it changed.
  settings_file_ = std::make_unique<IniFile>(LocateSettingsFile(), IniFile::kLargestSettingsFile);
  if (settings_file_->Snapshot().TooLarge()) {
    too_large_note_ =
        NotReadForItsSize("settings file", settings_file_->Path(),
                          "Bramble starts with the default settings and leaves the file as it is");
  }
  // The language file beside the program replaces the menu and tab
  // captions, before the recent files and macros give their items theirs.
  const std::string language = i18n::LanguageFilePath(platform_.ExecutablePath());
  if (i18n::LoadLanguageFile(language, {menus_, page_captions_}) ==
      i18n::LanguageFileUse::kTooLarge) {
    if (!too_large_note_.empty()) too_large_note_ += "\n\n";
    too_large_note_ +=
        NotReadForItsSize("language file", language, "the menus keep their built-in captions");
  }
  lifecycle_.LoadRecentFiles();
  macros_.LoadMacroItems();
  availability_.SetHasMacros(macros_.HasMacros());
  ApplyGeneralOptions();
  java_association_.CheckAssociation();
  // The SmartRef lists ship beside the program: bramble.ref, bramble.lst.
  smart_ref_.LoadLists(platform_.ExecutablePath());
  // A page of Java colours the words of the same keyword list as keywords.
  for (int i = 0; i < kTextPageCount; ++i) {
    if (kPageTable[i].keys.syntax == SyntaxLanguage::kJava) {
      pages_[i]->SetKeywords(smart_ref_.Lists().KeywordList());
    }
  }
  // Cut, Copy and Delete start as the empty selection of the source says.
  availability_.UpdateSelectionCommands(PageId::kSource);
  Notify(view::kMenus);
  Notify(view::kToolbar);
  Notify(view::kTitle);
  Notify(view::kStatusPanels);
  Notify(project::view::kSettingsPage);
  Notify(editor::view::kSmartRef);
}

std::string TMainForm::LocateSettingsFile() const {
  return bramble::LocateSettingsFile(platform_.ConfigFolder(), platform_.ExecutablePath());
}

void TMainForm::ApplyGeneralOptions() {
  const IniSnapshot settings = settings_file_->Snapshot();
  if (settings.ReadBool(kGeneral, "NoOptions", false)) Hide(menus_.Item("Options1"));
  const bool insert_locked = settings.ReadBool(kGeneral, "NoInsert", false);
  availability_.SetInsertMenuLocked(insert_locked);
  if (insert_locked) Hide(menus_.Item("Insert1"));
  if (settings.ReadBool(kGeneral, "NoRecent", false)) Hide(menus_.Item("Reopen1"));
  window_options_.Load();
  edge_snapping_.ApplySnapOn(window_options_.SnapOn());
}

void TMainForm::FormShow(const std::vector<std::string>& args) {
  if (shown_) return;
  shown_ = true;
  // Said once, with the window on the screen: a box raised while the
  // window is made could hide behind the splash.
  if (!too_large_note_.empty()) dialogs_.ErrorBox(too_large_note_);
  // The tool paths; the command choosing one whose target is missing runs
  // now, before a project opens.
  Dispatch([&] { tool_paths_.LoadToolPaths(); });
  if (!args.empty()) {
    std::string joined;
    for (const auto& arg : args) joined += arg + " ";
    Dispatch([&] {
      lifecycle_.LoadProject(ExpandFileName(joined, platform_.CurrentFolder()),
                             project::Reporting::kOneByOne);
    });
  }
  pages_[PageIndex(PageId::kSource)]->SetFocus();
}

bool TMainForm::FormClose() {
  // Closing while the compiler runs stops it, and the window stays: the
  // compile's own steps are still on the way out.
  if (compiler_.Compiling()) {
    compiler_.StopCompiling1Click();
    return false;
  }
  bool proceed = false;
  Dispatch([&] { proceed = lifecycle_.ConfirmSaveChanges(); });
  return proceed;
}

void TMainForm::FormDestroy() {
  // A settings file too large to read is left as it is, as start-up said.
  if (!settings_file_ || settings_file_->TooLarge()) return;
  Dispatch([&] { lifecycle_.StoreRecentFiles(); });
}

void TMainForm::Exit1Click() { Notify(view::kClose); }

}  // namespace bramble
