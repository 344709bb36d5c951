/*
 * Builds the pieces that dialogs are put together from: window frames, named buttons, an OK and
 * Cancel row, a least width for the title and a centred position. A dialog sets its title and
 * top-level layout first, then calls FitTitleBar, which measures the title with TitleBarWidth and
 * widens the layout to match, and then CentreOnParent, which needs the resulting size. Buttons and
 * rows are returned without a parent; the dialog takes them over when they join its layout.
 */
#include "ui/forms/form_parts.hpp"

#include <QBoxLayout>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRect>
#include <QSpacerItem>
#include <stdexcept>

namespace {

constexpr double kTitleFontScale = 1.1;
constexpr int kTitleBarLineHeights = 8;

}  // namespace

Qt::WindowFlags FixedDialogFrame() {
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

Qt::WindowFlags FixedWindowFrame() {
  return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
         Qt::WindowCloseButtonHint;
}

int TitleBarWidth(const QString& title) {
  QFont font = QGuiApplication::font();
  font.setBold(true);
  // A font set in pixels reports a point size of -1, so its pixel size is scaled instead: 20
  // pixels become 22.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * kTitleFontScale);
  } else {
    font.setPixelSize(qRound(font.pixelSize() * kTitleFontScale));
  }
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(title) + kTitleBarLineHeights * metrics.height();
}

void FitTitleBar(QWidget& window, Qt::WindowFlags frame) {
  // Changing the flags hides a window that is already on screen, so this belongs before the dialog
  // is shown.
  window.setWindowFlags(frame);
  QLayout* layout = window.layout();
  if (!layout) throw std::logic_error("A window's title bar is fitted once its layout is built");
  const QMargins margins = layout->contentsMargins() + window.contentsMargins();
  // The margins come on top of the strut, so they are taken off first: a title needing 228 with
  // margins of 9 left and right leaves 210.
  const int inside = TitleBarWidth(window.windowTitle()) - margins.left() - margins.right();
  // A strut across the layout: it widens the content to the title's need
  // and adds nothing where the content is wider already.
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    // rowCount() is the first row below the existing ones, so the spacer shares no cell with a
    // widget.
    grid->addItem(new QSpacerItem(inside, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
    return;
  }
  auto* column = qobject_cast<QBoxLayout*>(layout);
  if (!column || (column->direction() != QBoxLayout::TopToBottom &&
                  column->direction() != QBoxLayout::BottomToTop)) {
    throw std::logic_error("A fixed window is laid out in a column or a grid");
  }
  column->addStrut(inside);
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
  // The layout must have sized the dialog before its rectangle can be centred.
  dialog.adjustSize();
  QRect inside = dialog.rect();
  inside.moveCenter(parent->geometry().center());
  dialog.setGeometry(inside);
}
