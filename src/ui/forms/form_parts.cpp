#include "ui/forms/form_parts.hpp"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRect>
#include <QString>

Qt::WindowFlags FixedDialogFrame() {
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

QPushButton* FormButton(const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromLatin1(text));
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QHBoxLayout* OkCancelRow(QDialog& dialog, const char* ok_text, const char* cancel_text) {
  QPushButton* ok = FormButton("OKButton", ok_text);
  ok->setDefault(true);
  QPushButton* cancel = FormButton("CancelButton", cancel_text);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

void CentreOnParent(QDialog& dialog, QWidget* parent) {
  if (!parent) return;
  dialog.adjustSize();
  QRect inside = dialog.rect();
  inside.moveCenter(parent->geometry().center());
  dialog.setGeometry(inside);
}
