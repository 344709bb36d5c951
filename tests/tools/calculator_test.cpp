// The calculator's arithmetic as a table of key sequences, and the command
// that opens it.
#include "tools/calculator.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/form_fixture.hpp"
#include "tools/calculator_tool.hpp"

namespace bramble::testing {
namespace {

using tools::CalculatorEngine;
using tools::CalculatorKey;

struct CalculatorCase {
  const char* typed;  // characters as the keyboard gives them
  const char* display;
};

// clang-format off
const CalculatorCase kCases[] = {
    {"", "0"},
    {"7/2=", "3.5"},
    {"1+2=", "3"},
    {"10-4=", "6"},
    {"6*7=", "42"},
    {"-5=", "-5"},
    // Each operator key finishes the step before it, left to right.
    {"2+3*4=", "20"},
    {"2+3*", "5"},
    // A second operator in a row replaces the first.
    {"2+*3=", "6"},
    // Decimal arithmetic in doubles, shown in 15 significant digits.
    {"0.1+0.2=", "0.3"},
    {"1/3=", "0.333333333333333"},
    {"2/3=", "0.666666666666667"},
    {".5*2=", "1"},
    {"1,5+1=", "2.5"},
    {"3.14.15", "3.1415"},
    {"007", "7"},
    {"0/5=", "0"},
    {"99999999999999*99999999999999=", "9.9999999999998e+27"},
    {"1234567890123456789", "123456789012345"},
    // Division by zero, and what follows it.
    {"5/0=", "Error"},
    {"5/0", "0"},
    {"5/0=+", "Error"},
    {"5/0=+1=", "1"},
    {"5/0=3+4=", "7"},
    {"5/0=c", "0"},
    {"5/0=\b", "0"},
    {"8/2/0=", "Error"},
    {"8/0*", "Error"},
    // "=" again repeats the last step.
    {"2+3==", "8"},
    {"9-=", "0"},
    {"10/2===", "1.25"},
    // Percent: of the first number for + and -, a fraction for * and /.
    {"200+5%", "10"},
    {"200+5%=", "210"},
    {"200-10%=", "180"},
    {"200*5%=", "10"},
    {"50%", "0.5"},
    // Sign, backspace, clear.
    {"5_", "-5"},
    {"5__", "5"},
    {"5_+3=", "-2"},
    {"2*3=_", "-6"},
    {"0_", "-0"},
    {"0_7", "-7"},
    {"12\b", "1"},
    {"12\b\b\b", "0"},
    {"5_\b", "0"},
    {"2+3=\b", "5"},
    {"12+3\x1b", "0"},
    {"12+3\x7f" "4=", "4"},
    // Enter and "=" alike; other characters press nothing.
    {"7/2\r", "3.5"},
    {"7/2\n", "3.5"},
    {"7 / 2 =", "3.5"},
    {"7a/b2q=", "3.5"},
};
// clang-format on

TEST(CalculatorEngineTest, KeySequencesGiveTheirDisplay) {
  for (const CalculatorCase& c : kCases) {
    CalculatorEngine engine;
    engine.Type(c.typed);
    EXPECT_EQ(engine.Display(), c.display) << "typed \"" << c.typed << "\"";
  }
}

// A result too large for a double is an error, not "inf".
TEST(CalculatorEngineTest, OverflowShowsError) {
  CalculatorEngine engine;
  engine.Type("999999999999999*=");
  for (int i = 0; i < 30 && !engine.Failed(); ++i) engine.Type("=");
  EXPECT_TRUE(engine.Failed());
  EXPECT_EQ(engine.Display(), "Error");
  engine.Type("2+2=");
  EXPECT_EQ(engine.Display(), "4");
}

TEST(CalculatorEngineTest, EveryKeyHasOneCellAndTheKeyboardReachesItsCaption) {
  std::set<std::pair<int, int>> cells;
  std::set<CalculatorKey> keys;
  for (const tools::CalculatorKeyRow& row : tools::CalculatorKeys()) {
    EXPECT_TRUE(cells.insert({row.row, row.column}).second) << row.caption;
    EXPECT_TRUE(keys.insert(row.key).second) << row.caption;
    EXPECT_LT(row.row, tools::kCalculatorRows) << row.caption;
    EXPECT_LT(row.column, tools::kCalculatorColumns) << row.caption;
    // A one-character caption is typed as it reads.
    if (std::string(row.caption).size() == 1) {
      EXPECT_EQ(tools::KeyForCharacter(row.caption[0]), row.key) << row.caption;
    }
  }
  EXPECT_EQ(cells.size(), size_t{tools::kCalculatorRows * tools::kCalculatorColumns});
  EXPECT_EQ(tools::KeyForCharacter('\0'), std::nullopt);
  EXPECT_EQ(tools::KeyForCharacter('q'), std::nullopt);
}

class CalculatorCommandTest : public FormFixture {};

TEST_F(CalculatorCommandTest, OpensAtZeroAndASecondUseKeepsTheOpenOne) {
  TMainForm& f = Create();
  tools::CalculatorTool& calculator = f.Calculator();
  EXPECT_FALSE(calculator.Open());
  f.MenuClick("Calculator1");
  EXPECT_TRUE(calculator.Open());
  EXPECT_TRUE(calculator.StayOnTop());
  EXPECT_EQ(sink.Count(tools::view::kCalculator), 1);
  calculator.Engine().Type("7/2=");

  // The toolbar button is the same command: the open calculator comes to
  // the front with what it shows.
  f.ToolButtonClick("CalculatorButton");
  EXPECT_EQ(calculator.Engine().Display(), "3.5");
  EXPECT_EQ(calculator.Requests(), 2);
  EXPECT_EQ(sink.Count(tools::view::kCalculator), 2);

  calculator.StayOnTopClick();
  EXPECT_FALSE(calculator.StayOnTop());
  calculator.HideClick();
  EXPECT_FALSE(calculator.Open());
  // Opened anew, it starts at 0; "Stay on top" stays as the person left it.
  f.MenuClick("Calculator1");
  EXPECT_TRUE(calculator.Open());
  EXPECT_EQ(calculator.Engine().Display(), "0");
  EXPECT_FALSE(calculator.StayOnTop());
  EXPECT_TRUE(dialogs.Shown().empty());
}

}  // namespace
}  // namespace bramble::testing
