/*
 * Puts fixed help text into a modal dialog: a two-column table of keys and results built from
 * kRows, a warning box below it and an OK button. Layouts set the positions, and the dialog's size
 * follows from its contents. Nothing is read from the program or handed back to the caller.
 */
#include "ui/forms/bookmark_form.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/form_parts.hpp"

namespace {

// One width for the wrapped texts, in pixels; the dialog's own width follows largely from it.
constexpr int kTextWidth = 300;

struct HelpRow {
  const char* keys;
  const char* result;
};

// clang-format off
constexpr HelpRow kRows[] = {
    {"Ctrl + Shift + [0...9]",
     "This key combination binds the chosen bookmark to the current linecontents (not to the "
     "linenumber). Any number between 0 and 9 may be used!"},
    {"Ctrl + [0...9]",
     "This key combination jumps to any previously set bookmark. If the bookmark is set beyond "
     "the last line, Bramble will jump to the last line. Any number between 0 and 9 may be used!"},
};
// clang-format on

constexpr const char* kWarning =
    "When creating and jumping to bookmarks, I recommend against using number 2 and number 5 "
    "because Microsoft has already used those hotkeys for other purposes, which are not very "
    "clear at the moment!";

QLabel* Bold(const char* text) {
  auto* label = new QLabel(QString::fromLatin1(text));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// Word wrap alone leaves the width open. Fixing it settles where the lines break, and so the
// height the layout must reserve.
QLabel* Wrapped(const char* text) {
  auto* label = new QLabel(QString::fromLatin1(text));
  label->setWordWrap(true);
  label->setFixedWidth(kTextWidth);
  return label;
}

}  // namespace

void ShowBookmarkForm(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("BookmarkForm"));
  dialog.setWindowTitle(QStringLiteral("Bookmarks"));

  auto* grid = new QGridLayout;
  grid->addWidget(Bold("Key combination:"), 0, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(Bold("Result:"), 0, 1, Qt::AlignLeft | Qt::AlignTop);
  auto* rule = new QFrame;
  rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  grid->addWidget(rule, 1, 0, 1, 2);
  // Grid rows 0 and 1 hold the headings and the rule, so the first entry of kRows lands in row 2
  // and the second in row 3.
  int row = 2;
  for (const HelpRow& help : kRows) {
    grid->addWidget(new QLabel(QString::fromLatin1(help.keys)), row, 0,
                    Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(Wrapped(help.result), row, 1);
    ++row;
  }

  auto* warning = new QGroupBox(QStringLiteral("WARNING!"));
  auto* warning_layout = new QVBoxLayout(warning);
  QLabel* warning_text = Wrapped(kWarning);
  // Overrides the 300 set by Wrapped with 420, since this text runs below both columns of the
  // table.
  warning_text->setFixedWidth(kTextWidth + 120);
  warning_layout->addWidget(warning_text);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setText(QStringLiteral("OK"));
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

  // The widgets above were made without a parent. Installing this layout on the dialog and adding
  // them to it makes the dialog their owner, so they are freed with it.
  auto* column = new QVBoxLayout(&dialog);
  column->addLayout(grid);
  column->addWidget(warning);
  column->addWidget(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
  FitTitleBar(dialog);

  if (parent) {
    // Before the first showing the layout has not yet sized the dialog, and centring would use a
    // size that is not the final one.
    dialog.adjustSize();
    dialog.move(parent->geometry().center() - dialog.rect().center());
  }
  dialog.exec();
}
