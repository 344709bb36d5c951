#include "ui/forms/line_form.hpp"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "common/number_text.hpp"
#include "ui/forms/form_parts.hpp"

namespace {

namespace editor = bramble::editor;

// A line entry that takes any number while typing and brings it to the
// nearer end of the range when the dialog is confirmed; text that is no
// number counts as 1. Qt's own spin box would refuse the keystroke or put
// the previous value back, which hides from the person what OK will do.
class LineSpinBox : public QSpinBox {
 public:
  explicit LineSpinBox(int maximum) {
    setRange(1, maximum);
    setValue(1);
  }

  QValidator::State validate(QString& input, int&) const override {
    for (const QChar c : input) {
      if (!c.isDigit()) return QValidator::Intermediate;
    }
    bool number = false;
    const qlonglong typed = input.toLongLong(&number);
    return number && typed >= minimum() && typed <= maximum() ? QValidator::Acceptable
                                                              : QValidator::Intermediate;
  }

  void fixup(QString& input) const override { input = textFromValue(Clamped(input)); }

  // The value as OK reads it.
  int Entered() const { return Clamped(cleanText()); }

 private:
  int Clamped(const QString& text) const {
    return bramble::WholeNumberOfText(text.toStdString(), minimum(), maximum(), minimum());
  }
};

}  // namespace

std::optional<editor::GotoLineResult> ShowLineForm(QWidget* parent,
                                                   const editor::GotoLineRequest& request) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("LineForm"));
  dialog.setWindowTitle(QStringLiteral("Go to Line Number"));

  const int maximum = static_cast<int>(
      std::min<qlonglong>(qlonglong{request.line_count} + 1, std::numeric_limits<int>::max()));
  auto* spin = new LineSpinBox(std::max(maximum, 1));
  spin->setObjectName(QStringLiteral("LineSpinEdit"));
  spin->setMinimumWidth(120);

  QHBoxLayout* buttons = OkCancelRow(dialog);
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(spin);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
  FitTitleBar(dialog);

  CentreOnParent(dialog, parent);
  spin->setFocus();
  spin->selectAll();
  // Enter is the default button's; Escape and the close box reject.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return editor::GotoLineResult{spin->Entered()};
}
