// The plain edit commands. Each acts on the active page's editor only, on
// the pages the command applies to; elsewhere it does nothing.
#include "shell/main_form.hpp"

namespace bramble {
namespace {

// Pages a person may change: every text page but Error Messages.
bool Editable(PageId page) { return page != PageId::kErrors && page != PageId::kSettings; }

}  // namespace

void TMainForm::Undo1Click() {
  if (!Editable(active_page_)) return;
  TextPage& page = Page(active_page_);
  if (page.CanUndo()) page.Undo();
}

void TMainForm::Cut1Click() {
  if (Editable(active_page_)) Page(active_page_).CutToClipboard();
}

void TMainForm::Copy1Click() {
  if (active_page_ != PageId::kSettings) Page(active_page_).CopyToClipboard();
}

void TMainForm::Paste1Click() {
  if (Editable(active_page_)) Page(active_page_).PasteFromClipboard();
}

void TMainForm::Delete1Click() {
  if (Editable(active_page_)) Page(active_page_).ClearSelection();
}

void TMainForm::SelectAll1Click() {
  if (active_page_ == PageId::kSettings) return;
  TextPage& page = Page(active_page_);
  page.SetSelection(0, page.Length());
}

void TMainForm::WordWrap1Click() {
  MenuItem& item = menus_.Item("WordWrap1");
  item.checked = !item.checked;
  Page(PageId::kLogbook).SetWordWrap(item.checked);
  Notify(ViewPart::kMenus);
}

}  // namespace bramble
