// The report read for stepping through it and for the messages of the
// marked lines: pure functions over report text, as tables.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "toolchain/error_lines.hpp"

namespace bramble::toolchain {
namespace {

using K = ReportKind;

// The expected values are, in order, the place's line in the report counted from 0, the file, the
// source line and column counted from 1, the kind and the message. A column of 0 means that the
// report gave none.
TEST(ReportPlacesTest, ReadsEachPlaceWithItsColumnAndMessage) {
  struct Case {
    const char* name;
    const char* report;
    std::vector<ReportPlace> expected;
  };
  // The column is the caret's position in its own line plus one: 13 blanks before it give 14, and
  // a tab with two blanks gives 4. The caret counts only two lines below its place, with nothing
  // else on its line.
  const Case cases[] = {
      {"javac's caret line gives the column",
       "/w/A.java:3: error: ';' expected\r\n    int b = 2\r\n             ^\r\n1 error\r\n",
       {{0, "/w/A.java", 3, 14, K::kError, "error: ';' expected"}}},
      {"a tab under a tab counts one character",
       "/w/A.java:2: warning: w\n\tx = 1;\n\t  ^\n",
       {{0, "/w/A.java", 2, 4, K::kWarning, "warning: w"}}},
      {"a column in the place line wins over the caret line",
       "/w/A.java:5:7: error: e\n  code\n  ^\n",
       {{0, "/w/A.java", 5, 7, K::kError, "error: e"}}},
      {"a caret line that is not the second after the place gives none",
       "/w/A.java:4: error: e\n^\n/w/A.java:6: note: n\n  code\n\n     ^\n",
       {{0, "/w/A.java", 4, 0, K::kError, "error: e"},
        {2, "/w/A.java", 6, 0, K::kNote, "note: n"}}},
      {"a line with more than the caret is no caret line",
       "/w/A.java:4: error: e\n  code\n  ^ here\n",
       {{0, "/w/A.java", 4, 0, K::kError, "error: e"}}},
      {"places of other files, and the lines that are none, in the report's order",
       "Note: first\r\n/o/B.java:1: error: b\r\n  x\r\n  ^\r\n/w/A.java:9: warning: w\r\n2 "
       "errors\r\n",
       {{1, "/o/B.java", 1, 3, K::kError, "error: b"},
        {4, "/w/A.java", 9, 0, K::kWarning, "warning: w"}}},
      {"an older compiler's place without a kind is an error",
       "Hello.java:4: Method drawStrin not found.\n",
       {{0, "Hello.java", 4, 0, K::kError, "Method drawStrin not found."}}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportPlaces(c.report), c.expected) << c.name;
}

TEST(ReportPlacesTest, StopsAreTheErrorsAndWarningsInTheReportsOrder) {
  // The source lines are out of order and one place is in another file, so sorting or filtering
  // would change the result. The note with a place is left out as a stop; the last line names no
  // place at all.
  const std::vector<ReportPlace> places = ReportPlaces(
      "/w/A.java:9: error: late line first\n"
      "/w/A.java:9: note: about it\n"
      "/o/B.java:1: warning: another file\n"
      "/w/A.java:2: error: early line\n"
      "Note: Recompile with -Xlint:deprecation for details.\n");
  std::vector<int> report_lines;
  for (const ReportPlace& stop : ReportStops(places)) report_lines.push_back(stop.report_line);
  EXPECT_EQ(report_lines, (std::vector<int>{0, 2, 3}));
  EXPECT_TRUE(ReportStops(ReportPlaces("/w/A.java:1: note: only a note\n")).empty());
}

TEST(ReportPlacesTest, EachLinesMessageIsTheFirstOfItsMostSeriousKind) {
  const std::string report =
      "/w/A.java:3: warning: [removal] Applet in java.applet\n"
      "/w/A.java:3: error: cannot find symbol\n"
      "/w/A.java:3: error: a second error on the line\n"
      "/w/A.java:5: note: a note alone\n"
      "/o/B.java:7: error: another file\n"
      "/w/A.java:7: warning: w\n"
      "/w/A.java:7: warning: a second warning\n";
  // The map is keyed by source line, so the comparison does not depend on the order in which
  // ReportedLines returns its entries.
  std::map<int32_t, std::string> messages;
  for (const ReportedLine& reported : ReportedLines(report, "/w/A.java")) {
    messages[reported.line] = reported.message;
  }
  EXPECT_EQ(messages,
            (std::map<int32_t, std::string>{
                {3, "error: cannot find symbol"}, {5, "note: a note alone"}, {7, "warning: w"}}));
  EXPECT_TRUE(ReportedLines(report, "/x/None.java").empty());
}

}  // namespace
}  // namespace bramble::toolchain
