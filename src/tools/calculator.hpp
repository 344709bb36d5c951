#pragma once
// The calculator's arithmetic: a pocket calculator's keys on doubles, with
// no window. The window shows Display() and forwards each key press; the
// keyboard reaches the same keys through KeyForCharacter.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bramble::tools {

enum class CalculatorKey {
  k0,
  k1,
  k2,
  k3,
  k4,
  k5,
  k6,
  k7,
  k8,
  k9,
  kPoint,
  kSign,   // "+/-"
  kClear,  // "C"
  kBack,   // "<-": the last digit typed
  kPercent,
  kDivide,
  kMultiply,
  kSubtract,
  kAdd,
  kEquals,
};

// One key of the calculator: where it sits in the window's grid, its
// caption, and the characters that press it from the keyboard ("\r" for
// Enter, "\b" for Backspace, "\x1b" for Escape, "\x7f" for Delete).
struct CalculatorKeyRow {
  CalculatorKey key;
  int row, column;
  const char* caption;
  const char* typed;
};

// Every key, in grid order (row by row, left to right).
std::span<const CalculatorKeyRow> CalculatorKeys();
constexpr int kCalculatorRows = 5;
constexpr int kCalculatorColumns = 4;

// The key a typed character presses; nullopt for none.
std::optional<CalculatorKey> KeyForCharacter(char typed);

class CalculatorEngine {
 public:
  // What the display shows: the number being typed as typed, a result in
  // at most 15 significant digits, or "Error" after a division by zero or
  // a result too large for a double.
  const std::string& Display() const { return display_; }
  bool Failed() const { return failed_; }

  void Press(CalculatorKey key);
  // Presses each key that the characters of typed stand for; other
  // characters are ignored.
  void Type(std::string_view typed);
  // Back to 0 with nothing pending, as the calculator opens.
  void Clear();

  static constexpr const char* kError = "Error";

 private:
  enum class Operation { kNone, kAdd, kSubtract, kMultiply, kDivide };

  void Digit(char digit);
  void Point();
  void Sign();
  void Back();
  void Percent();
  void Operator(Operation operation);
  void Equals();
  // The number the display shows.
  double Value() const;
  // Applies operation to the accumulator and operand; false on an error.
  bool Apply(Operation operation, double operand);
  void Show(double value);
  void Fail();

  std::string display_ = "0";
  bool typing_ = false;  // the display holds digits being typed
  bool failed_ = false;
  double accumulator_ = 0;
  Operation pending_ = Operation::kNone;
  // What a repeated "=" does again: the last operation and its operand.
  Operation last_operation_ = Operation::kNone;
  double last_operand_ = 0;
};

// The number text a result shows as: at most 15 significant digits, no
// trailing zeros, "-0" as "0".
std::string FormatCalculatorNumber(double value);

}  // namespace bramble::tools
