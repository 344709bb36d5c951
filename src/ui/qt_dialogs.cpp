#include "ui/qt_dialogs.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "ui/file_names.hpp"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

constexpr const char* kApplicationTitle = "Bramble";

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const char* title, const std::string& text) {
  QMessageBox box(icon, QString::fromLatin1(title), Q(text), QMessageBox::Ok, parent);
  box.exec();
}

// "*.*" means every file where these filters come from; here that is "*",
// as a name without a dot would not match "*.*".
QString LocalPatterns(QString patterns) {
  patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
  QStringList parts = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (QString& part : parts) {
    if (part == QLatin1String("*.*")) part = QStringLiteral("*");
  }
  return parts.join(QLatin1Char(' '));
}

}  // namespace

QString QtDialogs::QtFilter(const std::string& filter) {
  const QStringList fields = Q(filter).split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    QString caption = fields[i].trimmed();
    const QString patterns = LocalPatterns(fields[i + 1]);
    // Qt reads the patterns from the caption's last parentheses, so they
    // must be the ones to match.
    const qsizetype open = caption.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && caption.endsWith(QLatin1Char(')'))) caption.truncate(open);
    entries << caption.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

void QtDialogs::ErrorBox(const std::string& text) {
  ShowBox(parent_, QMessageBox::Critical, kApplicationTitle, text);
}

void QtDialogs::Stop(const std::string& text) {
  ShowBox(parent_, QMessageBox::Critical, "Stop", text);
}

bool QtDialogs::Warning(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), Q(text),
                  QMessageBox::Ok | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

bramble::ConfirmAnswer QtDialogs::Confirm(const std::string& condition,
                                          const std::string& description,
                                          const std::string& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), Q(condition),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  QStringList details;
  if (!description.empty()) details << Q(description);
  if (!question.empty()) details << Q(question);
  box.setInformativeText(details.join(QStringLiteral("\n\n")));
  box.setDefaultButton(QMessageBox::Yes);
  // Escape and the close button both answer Cancel.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return bramble::ConfirmAnswer::kYes;
    case QMessageBox::No:
      return bramble::ConfirmAnswer::kNo;
    default:
      return bramble::ConfirmAnswer::kCancel;
  }
}

void QtDialogs::Info(const std::string& text) {
  ShowBox(parent_, QMessageBox::Information, "Info", text);
}

std::optional<std::string> QtDialogs::InputQuery(const std::string& caption,
                                                 const std::string& prompt,
                                                 const std::string& initial) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent_, Q(caption), Q(prompt), QLineEdit::Normal, Q(initial), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::optional<std::string> QtDialogs::OpenFile(const bramble::FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::optional<std::string> QtDialogs::SaveFile(const bramble::FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

std::optional<std::string> QtDialogs::RunFileDialog(const bramble::FileDialogRequest& request,
                                                    bool save) {
  QFileDialog dialog(parent_, Q(request.title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Both dialogs take only a file that exists, in a folder that exists.
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!request.filter.empty()) dialog.setNameFilter(QtFilter(request.filter));
  std::string extension = request.default_extension;
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  if (!extension.empty()) dialog.setDefaultSuffix(Q(extension));
  if (!request.initial_path.empty()) {
    const QFileInfo initial(PathForQt(request.initial_path));
    if (initial.absoluteDir().exists()) dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return ChosenPathBytes(files.front());
}
