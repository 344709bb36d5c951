#pragma once
// The replace dialog ("Replace"): the text to find, the replacement, Match
// whole word only and Match case (no direction: it always searches
// forward), with Find Next, Replace, Replace All and Cancel. Modeless, kept
// for the window's life (see search_dialog.hpp).
#include "ui/forms/search_dialog.hpp"

class QCheckBox;
class QLineEdit;
class QPushButton;

class ReplaceDialog final : public SearchDialog {
  Q_OBJECT

 public:
  ReplaceDialog(SearchRunner run, QWidget* parent);

  // Shows the logic's state of the dialog (view part search.replace_dialog).
  void Render(const bramble::search::FindReplace& logic);

 protected:
  void Closed(bramble::search::FindReplace& logic) override { logic.ReplaceDialogClosed(); }

 private:
  bramble::search::ReplaceDialogState State() const;
  void Edited();
  void EnableButtons();

  QLineEdit* find_text_;
  QLineEdit* replace_text_;
  QCheckBox* whole_word_;
  QCheckBox* match_case_;
  QPushButton* find_next_;
  QPushButton* replace_;
  QPushButton* replace_all_;
};
