#include "ui/forms/file_name_form.hpp"

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/form_parts.hpp"

namespace {

namespace insertion = bramble::insertion;

constexpr QSize kPreviewSize(160, 160);

// Shows the picture under the file dialog's cursor, scaled into the box,
// or nothing for a file that is no picture Qt can read.
void ShowPreview(QLabel& preview, const QString& path) {
  QImageReader reader(path);
  if (!reader.canRead()) {
    preview.setPixmap({});
    preview.setText(QStringLiteral("No preview"));
    return;
  }
  const QSize size = reader.size();
  if (size.isValid() &&
      (size.width() > kPreviewSize.width() || size.height() > kPreviewSize.height())) {
    reader.setScaledSize(size.scaled(kPreviewSize, Qt::KeepAspectRatio));
  }
  const QImage image = reader.read();
  if (image.isNull()) {
    preview.setPixmap({});
    preview.setText(QStringLiteral("No preview"));
  } else {
    preview.setPixmap(QPixmap::fromImage(image));
  }
}

// OpenPictureDialog: the open dialog with a picture preview beside its
// file list. Only Qt's own dialog has a layout a preview can join.
void BrowseInto(QWidget* parent, QLineEdit& edit) {
  QFileDialog dialog(parent, QStringLiteral("Open"));
  dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // "*.*" of the usual filter would miss names without a dot here.
  dialog.setNameFilter(QStringLiteral("All files (*)"));
  if (!edit.text().isEmpty()) dialog.selectFile(edit.text());

  auto* preview = new QLabel(QStringLiteral("No preview"));
  preview->setObjectName(QStringLiteral("PicturePreview"));
  preview->setFixedSize(kPreviewSize);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                   [preview](const QString& path) { ShowPreview(*preview, path); });

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  edit.setText(dialog.selectedFiles().first());
}

}  // namespace

std::optional<insertion::FileNameResult> ShowFileNameForm(
    QWidget* parent, const insertion::FileNameRequest& request) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("FileNameForm"));
  dialog.setWindowTitle(QStringLiteral("File Name"));

  auto* edit = new QLineEdit;
  edit->setObjectName(QStringLiteral("FileNameEdit"));
  edit->setMinimumWidth(360);
  QPushButton* browse = FormButton("BrowseButton", "Browse...");
  QObject::connect(browse, &QPushButton::clicked, &dialog,
                   [&dialog, edit] { BrowseInto(&dialog, *edit); });
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(edit);
  name_row->addWidget(browse);

  auto* relative = new QCheckBox(QStringLiteral("Relative To The Current Source Code File"));
  relative->setObjectName(QStringLiteral("RelativeCheckBox"));
  if (!request.base_directory.empty()) {
    relative->setToolTip(QString::fromStdString(request.base_directory));
  }

  QHBoxLayout* buttons = OkCancelRow(dialog, "&OK", "&Cancel");

  auto* column = new QVBoxLayout(&dialog);
  column->addLayout(name_row);
  column->addWidget(relative);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog frame
  FitTitleBar(dialog);

  CentreOnParent(dialog, parent);
  // Escape and the close box reject, as Cancel does.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return insertion::FileNameResult{edit->text().toStdString(), relative->isChecked()};
}
