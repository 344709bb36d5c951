#include "ui/version_field.hpp"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

#include "project/project_settings.hpp"

namespace {

// The widest texts the field must show whole: the largest number and the
// only negative one.
constexpr const char* kWidestTexts[] = {"2147483647", "-1"};

QString TextOf(int32_t value) { return QString::number(value); }

}  // namespace

VersionField::VersionField(QWidget* parent) : QAbstractSpinBox(parent) {
  lineEdit()->setText(TextOf(value_));
  // The number counts as it is typed, so a save or a close that comes
  // before the edit ends (Ctrl+S, a toolbar button, which takes no focus)
  // keeps it; the text is tidied only when editing ends.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Report(TypedValue()); });
  // Enter and leaving the field both end an edit.
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] { Commit(TypedValue()); });
}

void VersionField::SetValue(int32_t value) {
  value_ = std::clamp(value, kLowest, kHighest);
  if (lineEdit()->text() != TextOf(value_)) lineEdit()->setText(TextOf(value_));
  update();  // the step buttons follow the value
}

int32_t VersionField::TypedValue() const {
  return bramble::VersionNumberOfText(text().toStdString());
}

void VersionField::Report(int32_t value) {
  if (value == value_) return;
  value_ = value;
  emit ValueCommitted(value_);
}

void VersionField::Commit(int32_t value) {
  const bool changed = value != value_;
  SetValue(value);
  if (changed) emit ValueCommitted(value_);
}

void VersionField::stepBy(int steps) {
  // A step counts from what is typed, so "12" then Up gives 13 even before
  // the 12 was committed.
  const int64_t next = int64_t{TypedValue()} + steps;
  Commit(static_cast<int32_t>(std::clamp<int64_t>(next, kLowest, kHighest)));
  selectAll();
}

QAbstractSpinBox::StepEnabled VersionField::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  const int32_t typed = TypedValue();
  StepEnabled enabled = StepNone;
  if (typed < kHighest) enabled |= StepUpEnabled;
  if (typed > kLowest) enabled |= StepDownEnabled;
  return enabled;
}

QValidator::State VersionField::validate(QString& input, int&) const {
  // Every text of a sign and digits may stand while a person types; the
  // number it gives is settled when editing ends. Anything else cannot be
  // typed at all.
  qsizetype at = 0;
  if (at < input.size() && (input[at] == QLatin1Char('-') || input[at] == QLatin1Char('+'))) ++at;
  for (; at < input.size(); ++at) {
    const QChar c = input[at];
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QValidator::Invalid;
  }
  return QValidator::Acceptable;
}

QSize VersionField::sizeHint() const {
  ensurePolished();
  const QFontMetrics metrics(fontMetrics());
  int width = 0;
  for (const char* text : kWidestTexts) {
    width = std::max(width, metrics.horizontalAdvance(QLatin1String(text)));
  }
  // One digit more: the edit keeps a few pixels beside its text and room
  // for the cursor, and without them the widest text would scroll.
  width += metrics.horizontalAdvance(QLatin1Char('0'));
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  const QSize contents(width, lineEdit()->sizeHint().height());
  return style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this);
}
