#include "shell/main_form.hpp"

#include <stdexcept>

#include "common/errors.hpp"
#include "common/paths.hpp"

namespace bramble {

// Forwards one page's notifications to the form with the page's identity.
class TMainForm::PageListener : public TextPageListener {
 public:
  PageListener(TMainForm& form, PageId page) : form_(form), page_(page) {}
  void PageTextChanged() override { form_.PageTextChanged(page_); }
  void PageSelectionChanged() override { form_.PageSelectionChanged(page_); }

 private:
  TMainForm& form_;
  PageId page_;
};

TMainForm::TMainForm(TextPages pages, Dialogs& dialogs, Platform& platform)
    : pages_(pages), dialogs_(dialogs), platform_(platform) {
  for (int i = 0; i < kPageCount; ++i) page_captions_[i] = kPageTable[i].caption;
  for (int i = 0; i < kTextPageCount; ++i) {
    if (!pages_[i]) throw std::invalid_argument("TMainForm needs four text pages");
    listeners_.push_back(std::make_unique<PageListener>(*this, static_cast<PageId>(i)));
    pages_[i]->SetListener(listeners_.back().get());
  }
}

TMainForm::~TMainForm() {
  for (auto* page : pages_) page->SetListener(nullptr);
}

void TMainForm::Dispatch(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    dialogs_.ErrorBox(ErrorBoxText(error.what()));
  }
}

bool TMainForm::InsertMode(PageId page) const {
  const int index = static_cast<int>(page);
  return index < kTextPageCount && insert_mode_[index];
}

std::pair<std::optional<Rgb>, std::optional<Rgb>> TMainForm::EditorColors() const {
  return {EditorColor(settings_.Number(SettingField::kForegroundIndex)),
          EditorColor(settings_.Number(SettingField::kBackgroundIndex))};
}

void TMainForm::SetModified(bool reset_compiled) {
  modified_ = true;
  if (reset_compiled) compiled_ = false;
  SetStatusText(2, "Modified");
  if (auto& save = toolbar_.Button("Save"); !save.enabled) {
    save.enabled = true;
    Notify(ViewPart::kToolbar);
  }
}

void TMainForm::ClearModified() {
  modified_ = false;
  status_[1] = "Unmodified";
  toolbar_.Button("Save").enabled = false;
  Notify(ViewPart::kStatusPanels);
  Notify(ViewPart::kToolbar);
}

void TMainForm::SetTitleFor(std::string_view path) {
  title_ = "Bramble - " + ExtractFileName(path);
  Notify(ViewPart::kTitle);
}

void TMainForm::SetStatusText(int panel, std::string text) {
  auto& slot = status_.at(panel - 1);
  if (slot == text) return;
  slot = std::move(text);
  Notify(ViewPart::kStatusPanels);
}

void TMainForm::ShowApplicationHint(const std::string& hint) { SetStatusText(4, hint); }

void TMainForm::UpdateCaretPanel() {
  if (active_page_ == PageId::kSettings) {
    SetStatusText(1, "- : -");
    return;
  }
  // Only the caret's own line is looked at, so the cost does not grow with
  // the size of the text.
  const TextPage& page = Page(active_page_);
  const int64_t caret = page.SelStart() + page.SelLength();
  const int caret_line = page.LineFromPosition(caret);
  const int64_t column = page.CharacterCount(page.LineStart(caret_line), caret) + 1;
  const int line = page.LineFromPosition(page.SelStart()) + 1;
  SetStatusText(1, std::to_string(column) + " : " + std::to_string(line));
}

void TMainForm::UpdateInsertPanel() {
  static constexpr const char* kReadOnly = "Read Only";
  std::string text;
  switch (active_page_) {
    case PageId::kErrors: text = kReadOnly; break;
    case PageId::kSettings: break;
    default: text = InsertMode(active_page_) ? "Insert" : "Overwrite";
  }
  SetStatusText(3, std::move(text));
}

void TMainForm::SmartRefLookup() {
  // The reference and keyword lists, and the panel they fill, come with the
  // SmartRef feature; until then there is nothing to look up.
}

}  // namespace bramble
