/*
 * Lets a person enter a search and its replacement, and keeps the fields in step with the search
 * logic in both directions. An edit goes through Edited, which sends the whole State to the logic
 * by way of run_; a button sends just the action, which relies on the state sent before it. In the
 * other direction Render copies the logic's state into the fields with their signals blocked, then
 * shows or hides the dialog.
 */
#include "ui/forms/replace_dialog.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/forms/form_parts.hpp"

namespace search = bramble::search;

ReplaceDialog::ReplaceDialog(SearchRunner run, QWidget* parent)
    : SearchDialog(std::move(run), parent) {
  setObjectName("ReplaceDialog");
  setWindowTitle("Replace");

  auto* find_label = new QLabel("Fi&nd what:");
  find_text_ = new QLineEdit;
  find_text_->setObjectName("FindWhatEdit");
  find_text_->setMinimumWidth(200);
  find_label->setBuddy(find_text_);
  auto* replace_label = new QLabel("Re&place with:");
  replace_text_ = new QLineEdit;
  replace_text_->setObjectName("ReplaceWithEdit");
  replace_label->setBuddy(replace_text_);

  whole_word_ = new QCheckBox("Match &whole word only");
  whole_word_->setObjectName("WholeWordCheckBox");
  match_case_ = new QCheckBox("Match &case");
  match_case_->setObjectName("MatchCaseCheckBox");

  find_next_ = new QPushButton("&Find Next");
  find_next_->setObjectName("FindNextButton");
  // Enter in either text field presses this button, as long as it is enabled.
  find_next_->setDefault(true);
  replace_ = new QPushButton("&Replace");
  replace_->setObjectName("ReplaceButton");
  replace_all_ = new QPushButton("Replace &All");
  replace_all_->setObjectName("ReplaceAllButton");
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("CancelButton");

  auto* grid = new QGridLayout(this);
  grid->addWidget(find_label, 0, 0);
  grid->addWidget(find_text_, 0, 1);
  grid->addWidget(replace_label, 1, 0);
  grid->addWidget(replace_text_, 1, 1);
  auto* boxes = new QVBoxLayout;
  boxes->addStretch(1);
  boxes->addWidget(whole_word_);
  boxes->addWidget(match_case_);
  grid->addLayout(boxes, 2, 0, 1, 2);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {find_next_, replace_, replace_all_, cancel}) {
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  // The buttons take the third column across all three rows, beside the labels, fields and check
  // boxes.
  grid->addLayout(buttons, 0, 2, 3, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  FitTitleBar(*this);

  // textEdited reports only what the person types, not setText, whereas toggled below also fires
  // when code calls setChecked.
  for (QLineEdit* edit : {find_text_, replace_text_}) {
    connect(edit, &QLineEdit::textEdited, this, [this] { Edited(); });
  }
  for (QCheckBox* option : {whole_word_, match_case_}) {
    connect(option, &QCheckBox::toggled, this, [this] { Edited(); });
  }
  connect(find_next_, &QPushButton::clicked, this, [this] {
    run_([](search::FindReplace& logic) {
      logic.FindDialogFind(search::FindSender::kReplaceDialog);
    });
  });
  connect(replace_, &QPushButton::clicked, this, [this] {
    run_([](search::FindReplace& logic) {
      logic.ReplaceDialogReplace(search::ReplaceButton::kReplace);
    });
  });
  connect(replace_all_, &QPushButton::clicked, this, [this] {
    run_([](search::FindReplace& logic) {
      logic.ReplaceDialogReplace(search::ReplaceButton::kReplaceAll);
    });
  });
  // Rejecting hides the dialog, and the base class's hideEvent then tells the logic through
  // Closed.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

search::ReplaceDialogState ReplaceDialog::State() const {
  // The values follow the member order of ReplaceDialogState, match case before whole word;
  // swapping the two booleans would still compile.
  return {find_text_->text().toStdString(), replace_text_->text().toStdString(),
          match_case_->isChecked(), whole_word_->isChecked()};
}

void ReplaceDialog::EnableButtons() {
  const bool something = State().CanSearch();
  for (QPushButton* button : {find_next_, replace_, replace_all_}) button->setEnabled(something);
}

void ReplaceDialog::Edited() {
  EnableButtons();
  // The state is captured by value, so the step carries the fields as they were at this edit.
  run_([state = State()](search::FindReplace& logic) { logic.SetReplaceDialog(state); });
}

void ReplaceDialog::Render(const search::FindReplace& logic) {
  const search::ReplaceDialogState& state = logic.ReplaceDialog();
  // Fields that already agree are left alone, since setText would move the cursor to the end and
  // drop the selection while the person types.
  if (State() != state) {
    // Without the blockers, setting whole_word_ would fire toggled and make Edited send a state in
    // which match_case_ still has its old value. They last until the end of this block.
    const QSignalBlocker blockers[] = {QSignalBlocker(find_text_), QSignalBlocker(replace_text_),
                                       QSignalBlocker(whole_word_), QSignalBlocker(match_case_)};
    find_text_->setText(QString::fromStdString(state.find_text));
    replace_text_->setText(QString::fromStdString(state.replace_text));
    whole_word_->setChecked(state.whole_word);
    match_case_->setChecked(state.match_case);
  }
  // Done even when no field changed, so that the first Render also sets the buttons for empty
  // fields.
  EnableButtons();
  ShowAsLogicSays(logic.ReplaceDialogShown(), find_text_);
}
