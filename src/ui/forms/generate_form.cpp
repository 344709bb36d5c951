#include "ui/forms/generate_form.hpp"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/number_text.hpp"
#include "ui/forms/form_parts.hpp"

namespace {

namespace toolchain = bramble::toolchain;

// The "Generate" items, in the order of toolchain::HtmlKind.
constexpr const char* kKindCaptions[] = {"The APPLET tag alone.", "The complete HTML listing."};

// A size entry that never leaves the dialog with something it cannot
// read: a number beyond a limit becomes that limit, and anything that is
// not a number becomes the minimum. Qt's own correction would restore the
// previous value instead, which hides from the person what OK will use.
class SizeSpinBox : public QSpinBox {
 public:
  explicit SizeSpinBox(int value) {
    setRange(toolchain::kAppletSizeMinimum, toolchain::kAppletSizeMaximum);
    setSingleStep(toolchain::kAppletSizeStep);
    setValue(value);
  }

  void fixup(QString& input) const override {
    input = textFromValue(
        bramble::WholeNumberOfText(input.toStdString(), minimum(), maximum(), minimum()));
  }

  // The value as OK reads it, with the text brought in line first. A box
  // emptied by clear() is left alone by interpretText(), so it is read here.
  int Entered() {
    interpretText();
    if (!hasAcceptableInput()) setValue(minimum());
    return value();
  }
};

struct SizeRow {
  const char* label_name;
  const char* label;
  const char* spin_name;
  int value;
};
constexpr SizeRow kSizeRows[] = {
    {"WidthLabel", "Width", "WidthSpinEdit", toolchain::kDefaultAppletWidth},
    {"HeightLabel", "Height", "HeightSpinEdit", toolchain::kDefaultAppletHeight},
};

}  // namespace

std::optional<toolchain::GenerateHtmlResult> ShowGenerateForm(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("GenerateForm"));
  dialog.setWindowTitle(QStringLiteral("Generate HTML Code"));

  auto* generate = new QGroupBox(QStringLiteral("Generate"));
  generate->setObjectName(QStringLiteral("GenerateRadioGroup"));
  auto* generate_layout = new QVBoxLayout(generate);
  auto* kinds = new QButtonGroup(&dialog);
  int index = 0;
  for (const char* caption : kKindCaptions) {
    auto* item = new QRadioButton(QString::fromLatin1(caption));
    kinds->addButton(item, index++);
    generate_layout->addWidget(item);
  }
  kinds->button(static_cast<int>(toolchain::kDefaultHtmlKind))->setChecked(true);

  auto* size = new QGroupBox(QStringLiteral("Size"));
  size->setObjectName(QStringLiteral("SizeGroupBox"));
  auto* size_layout = new QGridLayout(size);
  SizeSpinBox* spins[std::size(kSizeRows)] = {};
  int row = 0;
  for (const SizeRow& entry : kSizeRows) {
    auto* label = new QLabel(QString::fromLatin1(entry.label));
    label->setObjectName(QString::fromLatin1(entry.label_name));
    auto* spin = new SizeSpinBox(entry.value);
    spin->setObjectName(QString::fromLatin1(entry.spin_name));
    label->setBuddy(spin);
    size_layout->addWidget(label, row, 0);
    size_layout->addWidget(spin, row, 1);
    spins[row++] = spin;
  }

  QHBoxLayout* buttons = OkCancelRow(dialog);

  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(generate);
  column->addWidget(size);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
  FitTitleBar(dialog);

  CentreOnParent(dialog, parent);
  // Escape and the close box reject, as Cancel does.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return toolchain::GenerateHtmlResult{static_cast<toolchain::HtmlKind>(kinds->checkedId()),
                                       spins[0]->Entered(), spins[1]->Entered()};
}
