/*
 * Lists the entries of a source summary and returns the line of the one the person picks. Each
 * entry becomes a list row in the same order, so a row number doubles as an index into
 * request.entries. Go to stores the chosen line and accepts the dialog; OK, like Escape, rejects
 * it, and the caller gets nullopt.
 */
#include "ui/forms/summary_form.hpp"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/form_parts.hpp"

namespace {

namespace tools = bramble::tools;

constexpr int kListWidth = 520;
constexpr int kListHeight = 320;

// Page bytes as a person reads them: UTF-8 when they are, else Latin-1.
QString Shown(const std::string& bytes) {
  // fromUtf8 puts U+FFFD in place of bytes it cannot decode, which is the sign to fall back. A
  // lone byte E9 is not valid UTF-8 and ends up as é through Latin-1.
  QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (text.contains(QChar::ReplacementCharacter)) {
    text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  return text;
}

}  // namespace

std::optional<tools::SummaryResult> ShowSummaryForm(QWidget* parent,
                                                    const tools::SummaryRequest& request) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("SummaryForm"));
  dialog.setWindowTitle(QStringLiteral("Source Summary"));

  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("ProListBox"));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFixedSize(kListWidth, kListHeight);
  // The entries keep the source's indentation, which reads best in the
  // fixed-width font the source is shown in.
  list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The rows share one font and height, so the view need not measure each of them in a long list.
  list->setUniformItemSizes(true);
  for (const tools::SummaryEntry& entry : request.entries) list->addItem(Shown(entry.text));

  QPushButton* ok = FormButton("OKButton", "OK");
  ok->setDefault(true);
  QPushButton* go_to = FormButton("GoToButton", "Go to");
  std::optional<tools::SummaryResult> chosen;
  // OK only closes the summary without a jump, hence reject rather than accept.
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(go_to, &QPushButton::clicked, &dialog, [&] {
    // A row can be current without being selected, so both are checked. The range test comes first
    // because item() returns null for a row outside the list.
    const int row = list->currentRow();
    // Nothing selected: the dialog stays open.
    if (row < 0 || row >= static_cast<int>(request.entries.size()) ||
        !list->item(row)->isSelected()) {
      return;
    }
    chosen = tools::SummaryResult{request.entries[static_cast<size_t>(row)].line};
    dialog.accept();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(go_to);
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(list);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
  FitTitleBar(dialog);

  CentreOnParent(dialog, parent);
  list->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return chosen;
}
