#include "shell/main_form.hpp"

#include <stdexcept>

#include "common/errors.hpp"
#include "project/write_probe.hpp"
#include "shell/menu_table.hpp"
#include "shell/toolbar_table.hpp"

namespace bramble {

// Forwards one page's notifications to the page events with the page's
// identity.
class TMainForm::PageListener : public TextPageListener {
 public:
  PageListener(editor::PageEvents& events, toolchain::Compiler& compiler, PageId page)
      : events_(events), compiler_(compiler), page_(page) {}
  void PageTextChanged() override {
    events_.PageTextChanged(page_);
    if (page_ == PageId::kSource) compiler_.SourceTextChanged();
  }
  void PageSelectionChanged() override { events_.PageSelectionChanged(page_); }

 private:
  editor::PageEvents& events_;
  toolchain::Compiler& compiler_;
  PageId page_;
};

TMainForm::TMainForm(TextPages pages, Dialogs& dialogs, Forms& forms, Platform& platform)
    : pages_(pages),
      dialogs_(dialogs),
      forms_(forms),
      platform_(platform),
      menus_(BuiltInMenuTable()),
      toolbar_(BuiltInToolbarTable()) {
  for (int i = 0; i < kPageCount; ++i) page_captions_[i] = kPageTable[i].caption;
  for (int i = 0; i < kTextPageCount; ++i) {
    if (!pages_[i]) throw std::invalid_argument("TMainForm needs four text pages");
    listeners_.push_back(std::make_unique<PageListener>(page_events_, compiler_, static_cast<PageId>(i)));
    pages_[i]->SetListener(listeners_.back().get());
  }
  JoinCommands();
}

TMainForm::~TMainForm() {
  for (auto* page : pages_) page->SetListener(nullptr);
}

// ---- shared operations ----

TextPage& TMainForm::Page(PageId page) { return *pages_.at(PageIndex(page)); }

const TextPage& TMainForm::Page(PageId page) const { return *pages_.at(PageIndex(page)); }

void TMainForm::PageControlChange(PageId page) {
  active_page_ = page;
  Notify(view::kActivePage);
  availability_.PageControlChange(page);
}

void TMainForm::SetModified(bool reset_compiled) { lifecycle_.SetModified(reset_compiled); }

void TMainForm::ClearModified() { lifecycle_.ClearModified(); }

bool TMainForm::IsWriteProtected(const std::string& path) {
  return project::IsWriteProtected(path, platform_, dialogs_);
}

void TMainForm::UpdateCaretPanel() { page_status_.UpdateCaretPanel(); }

void TMainForm::CaretMoved() {
  page_status_.UpdateCaretPanel();
  if (settings_page_.AutoSmartRefChecked()) smart_ref_.SmartRefLookup();
}

void TMainForm::SmartRefSettingsChanged() { smart_ref_.SmartRefSettingsChanged(); }

void TMainForm::SourceTextLoaded() {
  bookmarks_.SourceTextLoaded();
  compiler_.SourceReplaced();
}

void TMainForm::WriteProjectPage(PageId page, const std::string& path) {
  lifecycle_.WritePageFile(page, path);
}

bool TMainForm::LoadProjectPage(PageId page, const std::string& path) {
  return lifecycle_.LoadPageFile(page, path);
}

void TMainForm::ShowApplicationHint(const std::string& hint) {
  SetStatusText(StatusPanel::kHint, hint);
}

void TMainForm::SetStatusText(StatusPanel panel, std::string text) {
  std::string& slot = status_[Slot(panel)];
  if (slot == text) return;
  slot = std::move(text);
  Notify(view::kStatusPanels);
}

void TMainForm::ShowProjectName(std::string_view name) {
  title_ = "Bramble - " + std::string(name);
  Notify(view::kTitle);
}

IniFile& TMainForm::SettingsFile() {
  if (!settings_file_) throw std::logic_error("The settings file is opened by FormCreate");
  return *settings_file_;
}

const std::string& TMainForm::SettingsPath() const {
  static const std::string kNone;
  return settings_file_ ? settings_file_->Path() : kNone;
}

}  // namespace bramble
