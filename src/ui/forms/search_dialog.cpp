#include "ui/forms/search_dialog.hpp"

#include <QHideEvent>
#include <QLineEdit>

#include "ui/forms/find_dialog.hpp"
#include "ui/forms/replace_dialog.hpp"

SearchDialog::SearchDialog(SearchRunner run, QWidget* parent)
    : QDialog(parent), run_(std::move(run)) {
  setModal(false);
  // A fixed layout: the dialog has nothing that would use more room.
  setSizeGripEnabled(false);
}

void SearchDialog::ShowAsLogicSays(bool shown, QWidget* first_field) {
  if (!shown) {
    if (isVisible()) hide();
    return;
  }
  show();
  raise();
  activateWindow();
  first_field->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(first_field)) edit->selectAll();
}

void SearchDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Hidden by Cancel, Escape or the title bar, or by the logic itself (then
  // the logic knows already and Closed changes nothing).
  if (!event->spontaneous()) run_([this](bramble::search::FindReplace& logic) { Closed(logic); });
}

void InstallSearchDialogs(ViewRouter& router, QWidget* parent, const SearchRunner& run,
                          const std::function<const bramble::search::FindReplace&()>& logic) {
  auto* find = new FindDialog(run, parent);
  auto* replace = new ReplaceDialog(run, parent);
  router.On(bramble::search::view::kFindDialog, [find, logic] { find->Render(logic()); });
  router.On(bramble::search::view::kReplaceDialog, [replace, logic] { replace->Render(logic()); });
}
