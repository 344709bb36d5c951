/*
 * Runs a pocket calculator as a small state machine whose display text is also its current number.
 * Keys arrive through Press, either directly or from characters that Type looks up in the key
 * table. While typing_ is set, digit, point, sign and back edit the text; otherwise the display
 * holds a finished value, and the next digit starts a new number. Operators work strictly from
 * left to right, with accumulator_ as the left operand and pending_ as the step still to do. After
 * an error the operator, sign, percent and equals keys do nothing, while the others start afresh.
 */
#include "tools/calculator.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace bramble::tools {
namespace {

using K = CalculatorKey;

// clang-format off
constexpr std::array kKeys = {
    // key, row, column, caption, typed
    CalculatorKeyRow{K::kClear, 0, 0, "C", "\x1b\x7f" "cC"},
    CalculatorKeyRow{K::kBack, 0, 1, "<-", "\b"},
    CalculatorKeyRow{K::kPercent, 0, 2, "%", "%"},
    CalculatorKeyRow{K::kDivide, 0, 3, "/", "/"},
    CalculatorKeyRow{K::k7, 1, 0, "7", "7"},
    CalculatorKeyRow{K::k8, 1, 1, "8", "8"},
    CalculatorKeyRow{K::k9, 1, 2, "9", "9"},
    CalculatorKeyRow{K::kMultiply, 1, 3, "*", "*xX"},
    CalculatorKeyRow{K::k4, 2, 0, "4", "4"},
    CalculatorKeyRow{K::k5, 2, 1, "5", "5"},
    CalculatorKeyRow{K::k6, 2, 2, "6", "6"},
    CalculatorKeyRow{K::kSubtract, 2, 3, "-", "-"},
    CalculatorKeyRow{K::k1, 3, 0, "1", "1"},
    CalculatorKeyRow{K::k2, 3, 1, "2", "2"},
    CalculatorKeyRow{K::k3, 3, 2, "3", "3"},
    CalculatorKeyRow{K::kAdd, 3, 3, "+", "+"},
    // "_" stands beside "-" on most keyboards: the sign of the number.
    CalculatorKeyRow{K::kSign, 4, 0, "+/-", "_"},
    CalculatorKeyRow{K::k0, 4, 1, "0", "0"},
    // Both decimal marks, whichever the keyboard's keypad gives.
    CalculatorKeyRow{K::kPoint, 4, 2, ".", ".,"},
    CalculatorKeyRow{K::kEquals, 4, 3, "=", "=\r\n"},
};
// clang-format on

// Digits a typed number may hold: what a double keeps exactly.
constexpr int kMaxDigits = 15;

// Counts digits only, so a minus sign or decimal point uses up none of the allowance. The 0 in
// "0.5" does count.
int DigitCount(const std::string& text) {
  int count = 0;
  for (char c : text) count += (c >= '0' && c <= '9') ? 1 : 0;
  return count;
}

}  // namespace

std::span<const CalculatorKeyRow> CalculatorKeys() { return kKeys; }

std::optional<CalculatorKey> KeyForCharacter(char typed) {
  // strchr also finds the terminating zero of a string, so without this test '\0' would match the
  // first row and press Clear.
  if (typed == '\0') return std::nullopt;
  for (const CalculatorKeyRow& row : kKeys) {
    if (std::strchr(row.typed, typed)) return row.key;
  }
  return std::nullopt;
}

std::string FormatCalculatorNumber(double value) {
  if (value == 0) return "0";  // also -0
  char text[64];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3. The general format drops trailing
  // zeros and switches to an exponent for very large or small values.
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, kMaxDigits);
  return std::string(text, result.ptr);
}

void CalculatorEngine::Press(CalculatorKey key) {
  if (key == K::kClear) {
    Clear();
    return;
  }
  const int index = static_cast<int>(key);
  // Relies on k0 to k9 being the first ten enumerators, in order, so that the index equals the
  // digit.
  if (index <= static_cast<int>(K::k9)) {
    Digit(static_cast<char>('0' + index));
    return;
  }
  switch (key) {
    case K::kPoint:
      Point();
      break;
    case K::kSign:
      Sign();
      break;
    case K::kBack:
      Back();
      break;
    case K::kPercent:
      Percent();
      break;
    case K::kDivide:
      Operator(Operation::kDivide);
      break;
    case K::kMultiply:
      Operator(Operation::kMultiply);
      break;
    case K::kSubtract:
      Operator(Operation::kSubtract);
      break;
    case K::kAdd:
      Operator(Operation::kAdd);
      break;
    case K::kEquals:
      Equals();
      break;
    default:
      break;
  }
}

void CalculatorEngine::Type(std::string_view typed) {
  for (char c : typed) {
    if (const auto key = KeyForCharacter(c)) Press(*key);
  }
}

// Assigning a new engine resets all fields, including the step that a repeated "=" would redo.
void CalculatorEngine::Clear() { *this = CalculatorEngine(); }

void CalculatorEngine::Digit(char digit) {
  // A new number after an error starts the calculation afresh.
  if (failed_) Clear();
  if (!typing_) {
    display_ = "0";
    typing_ = true;
  }
  if (DigitCount(display_) >= kMaxDigits) return;
  // A lone zero is replaced rather than extended, so 0 then 5 reads "5", not "05"; the next branch
  // does the same after a sign, turning "-0" into "-5".
  if (display_ == "0") {
    display_ = digit;
  } else if (display_ == "-0") {
    display_ = std::string("-") + digit;
  } else {
    display_ += digit;
  }
}

void CalculatorEngine::Point() {
  if (failed_) Clear();
  if (!typing_) {
    display_ = "0.";
    typing_ = true;
  } else if (display_.find('.') == std::string::npos) {
    display_ += '.';
  }
}

void CalculatorEngine::Sign() {
  if (failed_) return;
  if (!typing_) {
    Show(-Value());
    return;
  }
  if (display_.front() == '-') {
    display_.erase(0, 1);
  } else {
    // Edits the text instead of the value, so a number in progress such as "5." becomes "-5." and
    // can be typed on.
    display_.insert(0, 1, '-');
  }
}

void CalculatorEngine::Back() {
  if (failed_) {
    Clear();
    return;
  }
  // A result is no typing to take back.
  if (!typing_) return;
  display_.pop_back();
  // Taking the 5 from "-5" leaves a bare sign, which is no number, so the display returns to 0.
  if (display_.empty() || display_ == "-") display_ = "0";
}

void CalculatorEngine::Percent() {
  if (failed_) return;
  double value = Value() / 100;
  // "200 + 5 %" adds 5 % of 200; "200 * 5 %" multiplies by 0.05.
  if (pending_ == Operation::kAdd || pending_ == Operation::kSubtract) value *= accumulator_;
  // For 200 + 5 % this shows 10 (0.05 times 200) and leaves the addition pending, so "=" then
  // gives 210.
  Show(value);
  typing_ = false;
}

// Typing an operator first finishes the step before it: in 2 + 3 * 4 the "*" shows 5, and "=" then
// gives 20.
void CalculatorEngine::Operator(Operation operation) {
  if (failed_) return;
  if (pending_ == Operation::kNone) {
    accumulator_ = Value();
  } else if (typing_ && !Apply(pending_, Value())) {
    // Fail has already reset the engine; going on would set a pending operation on top of the
    // error.
    return;
  }
  // A second operator key in a row only replaces the first.
  pending_ = operation;
  last_operation_ = Operation::kNone;
  typing_ = false;
}

void CalculatorEngine::Equals() {
  if (failed_) return;
  const double value = Value();
  if (pending_ != Operation::kNone) {
    // The step is recorded before Apply runs, so that a failure there wipes it along with the
    // rest.
    last_operation_ = pending_;
    last_operand_ = value;
    pending_ = Operation::kNone;
    Apply(last_operation_, value);
  } else if (last_operation_ != Operation::kNone) {
    // "=" again repeats the last step on the result: 2 + 3 = = gives 8.
    accumulator_ = value;
    // The left operand is whatever the display holds: after 2 + 3 =, typing 7 and "=" gives 10.
    Apply(last_operation_, last_operand_);
  } else {
    accumulator_ = value;
    Show(value);
  }
  typing_ = false;
}

// Reads the text back, so a calculation continued after "=" uses the digits shown: 1 / 3 = goes on
// as 0.333333333333333.
double CalculatorEngine::Value() const {
  double value = 0;
  const char* begin = display_.data();
  std::from_chars(begin, begin + display_.size(), value);
  return value;
}

bool CalculatorEngine::Apply(Operation operation, double operand) {
  double result = accumulator_;
  switch (operation) {
    case Operation::kAdd:
      result += operand;
      break;
    case Operation::kSubtract:
      result -= operand;
      break;
    case Operation::kMultiply:
      result *= operand;
      break;
    case Operation::kDivide:
      if (operand == 0) {
        Fail();
        return false;
      }
      result /= operand;
      break;
    case Operation::kNone:
      break;
  }
  // Catches overflow before the accumulator or display takes the result.
  if (!std::isfinite(result)) {
    Fail();
    return false;
  }
  accumulator_ = result;
  Show(result);
  return true;
}

void CalculatorEngine::Show(double value) {
  display_ = FormatCalculatorNumber(value);
  typing_ = false;
}

void CalculatorEngine::Fail() {
  *this = CalculatorEngine();
  // Has to follow the reset, which would clear the flag again.
  failed_ = true;
  display_ = kError;
}

}  // namespace bramble::tools
