/*
 * Offers the request's encoding names in a modal list and returns the chosen one as the text of
 * its row.
 */
#include "ui/forms/encoding_form.hpp"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/forms/form_parts.hpp"

std::optional<std::string> ShowEncodingForm(
    QWidget* parent, const bramble::project::EncodingChoiceRequest& request) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("EncodingForm"));
  dialog.setWindowTitle(QStringLiteral("Reopen with Encoding"));

  auto* label = new QLabel(QStringLiteral("Read the source code file as:"));
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("EncodingList"));
  for (const std::string& name : request.names) {
    list->addItem(QString::fromStdString(name));
    // The row just added is the last one, hence the count less one. If a name occurs twice, the
    // later row ends up selected.
    if (name == request.current) list->setCurrentRow(list->count() - 1);
  }
  // No name matched, so the first row is taken. An empty list still has no current row, and the
  // check after exec turns that into nullopt, even on OK.
  if (list->currentRow() < 0) list->setCurrentRow(0);
  // A double click chooses, as OK does.
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);

  QHBoxLayout* buttons = OkCancelRow(dialog);
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(label);
  column->addWidget(list);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
  FitTitleBar(dialog);

  CentreOnParent(dialog, parent);
  // Lets the arrow keys change the choice at once.
  list->setFocus();
  if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return std::nullopt;
  return list->currentItem()->text().toStdString();
}
