/*
 * Joins the text pages, the modules and the window's state in one form. Construction fills the
 * module list, indexes its commands and then puts a listener on each text page; from there a
 * page's change runs as a step through the module list, tagged with the page's id. Project
 * requests are passed on, while the title, status texts and active page are kept here and
 * announced through Notify when they are set.
 */
#include "shell/main_form.hpp"

#include <stdexcept>

#include "common/errors.hpp"
#include "project/write_probe.hpp"
#include "shell/menu_table.hpp"
#include "shell/modules.hpp"
#include "shell/toolbar_table.hpp"

namespace bramble {

// Hands one page's notifications to the modules that follow the pages,
// with the page's identity.
class TMainForm::PageListener : public TextPageListener {
 public:
  PageListener(const shell::ModuleList& modules, PageId page) : modules_(modules), page_(page) {}
  void PageTextChanged() override { modules_.Run(shell::PageStep::kTextChanged, page_); }
  void PageSelectionChanged() override { modules_.Run(shell::PageStep::kSelectionChanged, page_); }

 private:
  const shell::ModuleList& modules_;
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
  }
  modules_.AddCommands({Row("Exit1", this, &TMainForm::Exit1Click)});
  shell::AddModules(modules_, {*this, *this, *this, *this, menus_, toolbar_});
  // Has to follow both additions above: it indexes the rows present now and throws
  // std::logic_error when a clickable menu item has none.
  IndexCommands();
  // The listeners come last, so a throw from the steps above leaves no page holding a pointer set
  // here; the destructor does not run for a form whose constructor threw.
  for (int i = 0; i < kTextPageCount; ++i) {
    listeners_.push_back(std::make_unique<PageListener>(modules_, static_cast<PageId>(i)));
    // The page gets a raw pointer while listeners_ owns the object. Growing the vector moves only
    // the unique_ptr, so the pointer stays good.
    pages_[i]->SetListener(listeners_.back().get());
  }
}

TMainForm::~TMainForm() {
  // Detaches the pages while the listeners still exist, since the members are destroyed only after
  // this body.
  for (auto* page : pages_) page->SetListener(nullptr);
}

// ---- shared operations ----

TextPage& TMainForm::Page(PageId page) { return *pages_.at(PageIndex(page)); }

// A page id whose index lies beyond the text pages makes at() throw std::out_of_range.
const TextPage& TMainForm::Page(PageId page) const { return *pages_.at(PageIndex(page)); }

void TMainForm::PageControlChange(PageId page) {
  // Set before the notification and the step, so that code reading active_page_ in response finds
  // the new page.
  active_page_ = page;
  Notify(view::kActivePage);
  modules_.Run(shell::PageStep::kShown, page);
}

// The project's state is the lifecycle's; the form hands it to the modules
// that are built before the lifecycle as well as to those after it.
void TMainForm::SetModified(bool reset_compiled) { Project().SetModified(reset_compiled); }

void TMainForm::ClearModified() { Project().ClearModified(); }

bool TMainForm::ConfirmSaveChanges() { return Project().ConfirmSaveChanges(); }

const std::string& TMainForm::ProjectPath() const { return Project().ProjectPath(); }

bool TMainForm::Compiled() const { return Project().Compiled(); }

std::string_view TMainForm::SourceJavaEncoding() const { return Project().SourceJavaEncoding(); }

void TMainForm::WriteProjectPage(PageId page, const std::string& path, Unencodable unencodable) {
  Project().WritePageFile(page, path, unencodable);
}

bool TMainForm::LoadProjectPage(PageId page, const std::string& path) {
  return Project().LoadPageFile(page, path);
}

bool TMainForm::IsWriteProtected(const std::string& path) {
  return project::IsWriteProtected(path, platform_, dialogs_);
}

void TMainForm::SourceTextLoaded() { modules_.Run(shell::Step::kSourceLoaded); }

// Goes to the page status module alone, whereas CaretMoved runs a step through the module list.
void TMainForm::UpdateCaretPanel() { Get<editor::PageStatus>().UpdateCaretPanel(); }

void TMainForm::CaretMoved() { modules_.Run(shell::Step::kCaretMoved); }

void TMainForm::SmartRefSettingsChanged() { SmartRef().SmartRefSettingsChanged(); }

void TMainForm::ShowApplicationHint(const std::string& hint) {
  SetStatusText(StatusPanel::kHint, hint);
}

void TMainForm::SetStatusText(StatusPanel panel, std::string text) {
  std::string& slot = status_[Slot(panel)];
  // Setting the text a panel already shows ends here, without a notification.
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
  // Static because a reference to it is returned; unlike SettingsFile, this getter does not throw
  // before the file is opened.
  static const std::string kNone;
  return settings_file_ ? settings_file_->Path() : kNone;
}

}  // namespace bramble
