#pragma once
// What the find and the replace dialog share. Both are modeless and belong
// to the main window for its whole life, so a search request cannot be a
// per-command form (a form's request returns only once it closes). The
// logic keeps each dialog's texts and options and whether it is shown, and
// names a view part for it; the window routes that part to the dialog's
// Render. The dialog reports every edit and button back to the logic
// through the window's dispatcher.
#include <QDialog>
#include <functional>

#include "search/find_replace.hpp"
#include "ui/view_router.hpp"

// Runs step on the search controller through the window's dispatcher; does
// nothing once the window's logic is gone (the dialog is torn down after
// it).
using SearchRunner =
    std::function<void(const std::function<void(bramble::search::FindReplace&)>& step)>;

class SearchDialog : public QDialog {
  Q_OBJECT

 public:
  SearchDialog(SearchRunner run, QWidget* parent);

 protected:
  // Shows or hides the dialog as the logic has it; asked again while it is
  // shown, it comes to the front with the text to find selected.
  void ShowAsLogicSays(bool shown, QWidget* first_field);
  void hideEvent(QHideEvent* event) override;
  // The person closed the dialog: the logic is told.
  virtual void Closed(bramble::search::FindReplace& logic) = 0;

  SearchRunner run_;
};

// Builds the find and the replace dialog as windows of parent, for its
// whole life, and routes their view parts to them. logic reads the
// controller's state for a render.
void InstallSearchDialogs(ViewRouter& router, QWidget* parent, const SearchRunner& run,
                          const std::function<const bramble::search::FindReplace&()>& logic);
