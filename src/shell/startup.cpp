// Start-up and shutdown of the main window, in the order the editor has
// always used: the form's own steps here, the modules' steps from the
// module list (shell/modules.cpp), whose order is theirs.
#include "common/paths.hpp"
#include "common/settings_location.hpp"
#include "i18n/language_file.hpp"
#include "shell/main_form.hpp"

namespace bramble {

// Start-up steps before this one run in main(): the application object, the
// splash screen and the integrity self-check.
void TMainForm::FormCreate() {
  // Each module's state as the form starts: the "Snap To Edge" switch, the
  // empty project, the insert modes, the settings record, the SmartRef
  // line, the bookmark tracker and the Logbook's wrapping. The hint handler
  // is the window's: it forwards hints to ShowApplicationHint.
  modules_.Run(shell::Step::kInitialize);

  // Start-up reads many keys of the settings file; the file is read once,
  // as IniFile reads it again only when it changed.
  // Its folder may be a configuration folder no program has made yet.
  settings_file_ = std::make_unique<IniFile>(LocateSettingsFile(), IniFile::kLargestSettingsFile,
                                             IniFile::MissingFolder::kCreated);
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
  // Each module's step with the settings file: the recent files, the macro
  // items, the [General] options, the file association, the SmartRef lists
  // and the selection commands of the source.
  modules_.Run(shell::Step::kLoad);
  Notify(view::kMenus);
  Notify(view::kToolbar);
  Notify(view::kTitle);
  Notify(view::kStatusPanels);
  for (const ViewPart part : modules_.StartParts()) Notify(part);
}

std::string TMainForm::LocateSettingsFile() const {
  return bramble::LocateSettingsFile(platform_.ConfigFolder(), platform_.ExecutablePath());
}

void TMainForm::FormShow(const std::vector<std::string>& args) {
  if (shown_) return;
  shown_ = true;
  // Said once, with the window on the screen: a box raised while the
  // window is made could hide behind the splash.
  if (!too_large_note_.empty()) dialogs_.ErrorBox(too_large_note_);
  // The tool paths, then the command line's project, each through the
  // dispatcher.
  modules_.Show(args, [this](const std::function<void()>& step) { Dispatch(step); });
  pages_[PageIndex(PageId::kSource)]->SetFocus();
}

bool TMainForm::FormClose() {
  // Closing while a long step (a compile) runs stops it, and the window
  // stays: the step's own work is still on the way out.
  if (modules_.Busy()) {
    modules_.StopBusy();
    return false;
  }
  return modules_.Close([this](const std::function<void()>& step) { Dispatch(step); });
}

void TMainForm::FormDestroy() {
  // A settings file too large to read is left as it is, as start-up said.
  if (!settings_file_ || settings_file_->TooLarge()) return;
  modules_.RunEach(shell::Step::kDestroy,
                   [this](const std::function<void()>& step) { Dispatch(step); });
}

void TMainForm::Exit1Click() { Notify(view::kClose); }

}  // namespace bramble
