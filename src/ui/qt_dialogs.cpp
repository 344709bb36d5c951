#include "ui/qt_dialogs.hpp"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "ui/file_names.hpp"
#include "ui/focus_return.hpp"
#include "ui/forms/form_parts.hpp"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

constexpr const char* kApplicationTitle = "Bramble";

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const char* title, const std::string& text) {
  const FocusReturn focus;
  QMessageBox box(icon, QString::fromLatin1(title), Q(text), QMessageBox::Ok, parent);
  FitTitleBar(box);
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

// The first filter of a program dialog lists what can be run. Programs
// here have no extension, so no name pattern tells them apart; and
// QFileDialog::setFilter(QDir::Executable) cannot either, as its model then
// hides every entry that is also readable or writable.
class ExecutablesProxy : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void SetExecutablesOnly(bool executables_only) {
    if (executables_only == executables_only_) return;
    executables_only_ = executables_only;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    if (!executables_only_) return true;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return true;
    // Folders stay, so the person can go where the program is.
    const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
    return info.isDir() || info.isExecutable();
  }

 private:
  bool executables_only_ = false;
};

// The first pattern of a "|" separated filter replaced by "*", so that the
// executables' entry does not hide the files its listing is for.
std::string FirstPatternEveryFile(const std::string& filter) {
  const std::size_t caption_end = filter.find('|');
  if (caption_end == std::string::npos) return filter;
  const std::size_t pattern_end = filter.find('|', caption_end + 1);
  return filter.substr(0, caption_end + 1) + "*" +
         (pattern_end == std::string::npos ? "" : filter.substr(pattern_end));
}

// Lists only folders and executables while the first name filter is
// selected. Filtering through a proxy needs Qt's own dialog: the desktop's
// native one takes no model.
void ListExecutablesUnderFirstFilter(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* proxy = new ExecutablesProxy(&dialog);
  dialog.setProxyModel(proxy);
  const QString first = dialog.nameFilters().value(0);
  const auto follow = [proxy, first](const QString& selected) {
    proxy->SetExecutablesOnly(selected == first);
  };
  QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, follow);
  follow(dialog.selectedNameFilter());
}

// A save may name a file that does not exist yet, but only in a folder
// that does; otherwise the person hears why and the dialog stays.
bool FolderExists(QWidget* parent, const QString& file) {
  const QFileInfo info(file);
  if (info.absoluteDir().exists()) return true;
  QMessageBox box(QMessageBox::Warning, parent->windowTitle(),
                  QStringLiteral("The folder %1 does not exist.")
                      .arg(QDir::toNativeSeparators(info.absolutePath())),
                  QMessageBox::Ok, parent);
  FitTitleBar(box);
  box.exec();
  return false;
}

// Qt's own dialog checks the folder before it closes, so the person keeps
// what was typed.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    // Only Qt's own dialog builds its name box; the desktop's is checked
    // after it closes.
    const bool own_widgets = findChild<QWidget*>(QStringLiteral("fileNameEdit")) != nullptr;
    if (acceptMode() == AcceptSave && own_widgets) {
      const QStringList files = selectedFiles();
      if (!files.isEmpty() && !QFileInfo(files.front()).isDir() &&
          !FolderExists(this, files.front())) {
        return;
      }
    }
    QFileDialog::accept();
  }
};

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
  const FocusReturn focus;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), Q(text),
                  QMessageBox::Ok | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  FitTitleBar(box);
  return box.exec() == QMessageBox::Ok;
}

bramble::ConfirmAnswer QtDialogs::Confirm(const std::string& condition,
                                          const std::string& description,
                                          const std::string& question) {
  const FocusReturn focus;
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), Q(condition),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  QStringList details;
  if (!description.empty()) details << Q(description);
  if (!question.empty()) details << Q(question);
  box.setInformativeText(details.join(QStringLiteral("\n\n")));
  box.setDefaultButton(QMessageBox::Yes);
  // Escape and the close button both answer Cancel.
  box.setEscapeButton(QMessageBox::Cancel);
  FitTitleBar(box);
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
  const FocusReturn focus;
  QInputDialog box(parent_);
  box.setWindowTitle(Q(caption));
  box.setLabelText(Q(prompt));
  box.setTextValue(Q(initial));
  // Qt builds the box's layout only when first asked for its size.
  box.adjustSize();
  FitTitleBar(box);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue().toStdString();
}

std::optional<std::string> QtDialogs::OpenFile(const bramble::FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::optional<std::string> QtDialogs::SaveFile(const bramble::FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

std::optional<std::string> QtDialogs::RunFileDialog(const bramble::FileDialogRequest& request,
                                                    bool save) {
  const FocusReturn focus;
  FileDialog dialog(parent_, Q(request.title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Open takes only a file that exists. Save also takes a new name, in a
  // folder that exists, and asks before replacing a file (Qt's own
  // confirmation, on by default for a save).
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.filter.empty()) {
    dialog.setNameFilter(QtFilter(
        request.first_filter_executables ? FirstPatternEveryFile(request.filter) : request.filter));
    if (request.first_filter_executables) ListExecutablesUnderFirstFilter(dialog);
    const QStringList filters = dialog.nameFilters();
    if (request.filter_index >= 1 && request.filter_index <= filters.size()) {
      dialog.selectNameFilter(filters[request.filter_index - 1]);
    }
  }
  std::string extension = request.default_extension;
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  if (!extension.empty()) dialog.setDefaultSuffix(Q(extension));
  if (!request.initial_path.empty()) {
    const QFileInfo initial(PathForQt(request.initial_path));
    if (initial.absoluteDir().exists()) dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    // The desktop's own dialog may hand back a name in a folder that is
    // gone; the person is told and chooses again.
    if (FolderExists(&dialog, files.front())) return ChosenPathBytes(files.front());
  }
}

std::optional<std::string> QtDialogs::SelectFolder(const std::string& title,
                                                   const std::string& initial_folder,
                                                   const std::string& none_caption) {
  const FocusReturn focus;
  QFileDialog dialog(parent_, Q(title));
  // The dialog accepts only a folder that exists, chosen or typed.
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (!initial_folder.empty()) {
    const QString folder = PathForQt(initial_folder);
    if (QFileInfo(folder).isDir()) dialog.setDirectory(folder);
  }
  // "No folder" is a button of the dialog's own row, which only Qt's own
  // dialog lets us add to.
  bool none_chosen = false;
  if (!none_caption.empty()) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
      QPushButton* none = buttons->addButton(Q(none_caption), QDialogButtonBox::ResetRole);
      none->setObjectName(QStringLiteral("noneButton"));
      QObject::connect(none, &QPushButton::clicked, &dialog, [&dialog, &none_chosen] {
        none_chosen = true;
        dialog.QDialog::accept();
      });
    }
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  if (none_chosen) return std::string();
  const QStringList folders = dialog.selectedFiles();
  if (folders.isEmpty()) return std::nullopt;
  return ChosenPathBytes(folders.front());
}
