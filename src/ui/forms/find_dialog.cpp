/*
 * Keeps the Find dialog's controls and the search logic in step, in both directions. A change by
 * the person goes through Edited, which gathers the controls with State and hands the result to
 * the logic by way of run_. Render goes the other way, writing the logic's state into the controls
 * with their signals blocked, so that it does not come back as an edit. The Find Next button sends
 * no text of its own, because Edited has already passed on each change.
 */
#include "ui/forms/find_dialog.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/forms/form_parts.hpp"

namespace search = bramble::search;

FindDialog::FindDialog(SearchRunner run, QWidget* parent) : SearchDialog(std::move(run), parent) {
  setObjectName("FindDialog");
  setWindowTitle("Find");

  auto* label = new QLabel("Fi&nd what:");
  find_text_ = new QLineEdit;
  find_text_->setObjectName("FindWhatEdit");
  find_text_->setMinimumWidth(200);
  label->setBuddy(find_text_);

  whole_word_ = new QCheckBox("Match &whole word only");
  whole_word_->setObjectName("WholeWordCheckBox");
  match_case_ = new QCheckBox("Match &case");
  match_case_->setObjectName("MatchCaseCheckBox");

  auto* direction = new QGroupBox("Direction");
  up_ = new QRadioButton("&Up");
  up_->setObjectName("UpRadioButton");
  down_ = new QRadioButton("&Down");
  down_->setObjectName("DownRadioButton");
  auto* directions = new QHBoxLayout(direction);
  directions->addWidget(up_);
  directions->addWidget(down_);
  // Set before the signals are connected, so this starting choice does not count as an edit.
  down_->setChecked(true);

  find_next_ = new QPushButton("&Find Next");
  find_next_->setObjectName("FindNextButton");
  find_next_->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("CancelButton");

  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(find_text_, 0, 1, 1, 2);
  auto* boxes = new QVBoxLayout;
  boxes->addStretch(1);
  boxes->addWidget(whole_word_);
  boxes->addWidget(match_case_);
  grid->addLayout(boxes, 1, 0, 1, 2);
  grid->addWidget(direction, 1, 2);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(find_next_);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 3, 2, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  FitTitleBar(*this);

  // textEdited reports only the person's changes, not those made by setText.
  connect(find_text_, &QLineEdit::textEdited, this, [this] { Edited(); });
  // Up and Down exclude each other, so a change of direction always toggles down_. Connecting up_
  // too would run Edited twice for one click.
  for (QAbstractButton* option :
       {static_cast<QAbstractButton*>(whole_word_), static_cast<QAbstractButton*>(match_case_),
        static_cast<QAbstractButton*>(down_)}) {
    connect(option, &QAbstractButton::toggled, this, [this] { Edited(); });
  }
  connect(find_next_, &QPushButton::clicked, this, [this] {
    run_([](search::FindReplace& logic) { logic.FindDialogFind(search::FindSender::kFindDialog); });
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

search::FindDialogState FindDialog::State() const {
  search::FindDialogState state;
  state.find_text = find_text_->text().toStdString();
  state.options.down = down_->isChecked();
  state.options.match_case = match_case_->isChecked();
  state.options.whole_word = whole_word_->isChecked();
  return state;
}

void FindDialog::Edited() {
  const search::FindDialogState state = State();
  find_next_->setEnabled(state.CanSearch());
  // The state is captured by value, so the callable does not depend on this function's locals.
  run_([state](search::FindReplace& logic) { logic.SetFindDialog(state); });
}

void FindDialog::Render(const search::FindReplace& logic) {
  const search::FindDialogState& state = logic.FindDialog();
  // Equal controls are left alone, because setText would move the cursor to the end and drop the
  // selection.
  if (State() != state) {
    // Setting a box by code emits toggled as well. Unblocked, the first box set would send the
    // logic a mixture of new and old options. The blockers last until the end of this block.
    const QSignalBlocker blockers[] = {QSignalBlocker(find_text_), QSignalBlocker(whole_word_),
                                       QSignalBlocker(match_case_), QSignalBlocker(up_),
                                       QSignalBlocker(down_)};
    find_text_->setText(QString::fromStdString(state.find_text));
    whole_word_->setChecked(state.options.whole_word);
    match_case_->setChecked(state.options.match_case);
    (state.options.down ? down_ : up_)->setChecked(true);
  }
  // Done even when nothing differed: a new button starts enabled, and a first Render with equal
  // states must still set it.
  find_next_->setEnabled(state.CanSearch());
  ShowAsLogicSays(logic.FindDialogShown(), find_text_);
}
