#pragma once
// What a whole-number entry holds when a person leaves it: the forms' spin
// boxes and the version fields read their text by one rule.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bramble {

// The number in text (blanks around it and one sign allowed), brought into
// [minimum, maximum]; digits too many for any number count as beyond the
// bound of their sign. Text that is no number gives not_a_number.
int32_t WholeNumberOfText(std::string_view text, int32_t minimum, int32_t maximum,
                          int32_t not_a_number);

// The decimal digits at the start of text as a number, and (digit_count)
// how many there were; nullopt for none, or for a number beyond 32 bits.
std::optional<int32_t> LeadingDigits(std::string_view text, size_t* digit_count = nullptr);

}  // namespace bramble
