#pragma once
// The find dialog ("Find"): the text to find, Match whole word only, Match
// case and the direction, with Find Next and Cancel. Modeless, kept for the
// window's life (see search_dialog.hpp).
#include "ui/forms/search_dialog.hpp"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FindDialog final : public SearchDialog {
  Q_OBJECT

 public:
  FindDialog(SearchRunner run, QWidget* parent);

  // Shows the logic's state of the dialog (view part search.find_dialog).
  void Render(const bramble::search::FindReplace& logic);

 protected:
  void Closed(bramble::search::FindReplace& logic) override { logic.FindDialogClosed(); }

 private:
  bramble::search::FindDialogState State() const;
  void Edited();

  QLineEdit* find_text_;
  QCheckBox* whole_word_;
  QCheckBox* match_case_;
  QRadioButton* up_;
  QRadioButton* down_;
  QPushButton* find_next_;
};
