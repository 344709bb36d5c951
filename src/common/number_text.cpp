/*
 * Reads whole numbers from text, accumulating in 64 bits so that the range check comes before the
 * value can overflow.
 */
#include "common/number_text.hpp"

#include <algorithm>
#include <limits>

#include "common/ascii.hpp"

namespace bramble {

int32_t WholeNumberOfText(std::string_view text, int32_t minimum, int32_t maximum,
                          int32_t not_a_number) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // A lone sign or a second one, as in "--5", ends here; not_a_number is returned as given, even
  // outside the bounds.
  if (text.empty() || !std::all_of(text.begin(), text.end(), digit)) return not_a_number;
  // Counting stops once past every 32-bit bound: more digits can only go
  // further out, and the clamp below brings any such number back.
  int64_t magnitude = 0;
  for (const char c : text) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > int64_t{1} << 32) break;
  }
  const int64_t number = negative ? -magnitude : magnitude;
  // Needs minimum to be no greater than maximum. With bounds 0 and 10, " -7 " gives 0.
  return static_cast<int32_t>(std::clamp<int64_t>(number, minimum, maximum));
}

std::optional<int32_t> LeadingDigits(std::string_view text, size_t* digit_count) {
  int64_t value = 0;
  size_t i = 0;
  for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Tested after each digit: 2147483647 passes, 2147483648 gives nullopt and leaves digit_count
    // untouched.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  if (i == 0) return std::nullopt;
  // Leading zeros count as digits: "007x" gives 7 with a count of 3.
  if (digit_count) *digit_count = i;
  return static_cast<int32_t>(value);
}

}  // namespace bramble
