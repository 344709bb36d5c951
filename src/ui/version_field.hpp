#pragma once
// One part of the project's version number. A person may type any integer
// text; the number counts as it is typed, clamped into -1 .. 2147483647,
// and a text that is no number at all counts as -1. When editing ends
// (Enter, leaving the field, a step with the arrow keys, the wheel or the
// buttons) the field shows that number, so what it shows is what it counts.
#include <QAbstractSpinBox>
#include <cstdint>

#include "project/project_settings.hpp"

class VersionField : public QAbstractSpinBox {
  Q_OBJECT

 public:
  // The range, as the project settings hold it.
  static constexpr int32_t kLowest = bramble::kLowestVersion;
  static constexpr int32_t kHighest = bramble::kHighestVersion;

  explicit VersionField(QWidget* parent = nullptr);

  int32_t Value() const { return value_; }
  // Shows value (clamped) as the committed number; reports nothing, as the
  // value comes from the record rather than from a person.
  void SetValue(int32_t value);

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  // Room for the widest numbers the field holds, so none of them scrolls.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // A person's edit gave a number other than the one counted before.
  void ValueCommitted(int value);

 protected:
  StepEnabled stepEnabled() const override;

 private:
  int32_t TypedValue() const;
  // Counts value without touching the text being typed.
  void Report(int32_t value);
  // Counts value and shows it.
  void Commit(int32_t value);

  int32_t value_ = 0;
};
