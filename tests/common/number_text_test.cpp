// The one rule by which whole-number entries are read when left.
#include "common/number_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace bramble {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(WholeNumberOfTextTest, ReadsClampsAndFallsBack) {
  struct Case {
    const char* text;
    int32_t minimum, maximum, not_a_number, expected;
  };
  const Case cases[] = {
      {"200", 1, kMax, 1, 200},
      {"  42\t", 1, kMax, 1, 42},
      {"+7", 1, 10, 1, 7},
      {"0", 1, kMax, 1, 1},                         // below the range
      {"-5", 1, kMax, 1, 1},                        // a sign brings it below
      {"15", 1, 10, 1, 10},                         // above the range
      {"99999999999999999999", 1, 10, 1, 10},       // too many digits: beyond the top
      {"-99999999999999999999", -1, kMax, -1, -1},  // ... or the bottom
      {"2147483647", 1, kMax, 1, kMax},
      {"2147483648", 1, kMax, 1, kMax},
      {"", 1, kMax, 1, 1},  // no number
      {"abc", 1, kMax, 1, 1},
      {"1,000", 1, kMax, 1, 1},
      {"1 2", 1, kMax, 1, 1},
      {"-", -1, kMax, -1, -1},
      {"x", -1, kMax, 7, 7},  // the caller's fallback
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WholeNumberOfText(c.text, c.minimum, c.maximum, c.not_a_number), c.expected)
        << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace bramble
