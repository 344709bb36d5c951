// Compile > Next Error and Previous Error over what the real javac reports,
// and the message of a marked line in the status bar.
#include "toolchain/error_navigator.hpp"

#include <gtest/gtest.h>

#include <string>

#include "toolchain_fixture.hpp"

namespace bramble::testing {
namespace {

// Three errors and the removal warning of an applet; the second error's
// line starts with a tab, which javac's caret line repeats.
constexpr const char* kSteps =
    "import java.applet.Applet;\n"
    "import java.awt.Graphics;\n"
    "\n"
    "public class Steps extends Applet {\n"
    "  public void paint(Graphics g) {\n"
    "    int a = \"one\";\n"
    "\tg.drawStrin(\"x\", 1, 2);\n"
    "    String s = 3;\n"
    "  }\n"
    "}\n";

class ErrorNavigatorTest : public ToolchainFixture {
 protected:
  std::string Hint() const { return form->StatusText(StatusPanel::kHint); }
  MemoryPage& Source() { return PageOf(PageId::kSource); }
  MemoryPage& Errors() { return PageOf(PageId::kErrors); }
  // The source caret as "line:column", both 1-based, the column in bytes.
  std::string Caret() {
    const int64_t caret = Source().SelStart();
    const int line = Source().LineFromPosition(caret);
    return std::to_string(line + 1) + ":" + std::to_string(caret - Source().LineStart(line) + 1);
  }
  // The report line selected on the Error Messages page, whole; its text.
  std::string SelectedReportLine() {
    const int line = Errors().LineFromPosition(Errors().SelStart());
    EXPECT_EQ(Errors().SelStart(), Errors().LineStart(line));
    EXPECT_EQ(Errors().SelLength(), Errors().LineLength(line));
    return Errors().SelText();
  }
  // The caret put on the 1-based line as a click puts it.
  void ClickLine(int line) {
    Source().SetSelection(Source().LineStart(line - 1) + 1, 0);
    form->PageEvents().SourceCodeRichEditMouseDown();
  }
};

TEST_F(ErrorNavigatorTest, StepsThroughTheRealReportAndWrapsBothWays) {
  Start();
  const std::string java = Open("Steps", kSteps);
  form->MenuClick("Compile2");
  ASSERT_EQ(form->ActivePage(), PageId::kErrors) << Errors().Text();
  EXPECT_EQ(Caret(), "6:1") << "the compile's own jump: the first error's line start";
  EXPECT_EQ(Hint(), "error: incompatible types: String cannot be converted to int");

  struct Stop {
    const char* click;
    const char* caret;  // the reported column
    const char* report_line;
    const char* hint;
  };
  const std::string removal =
      "warning: [removal] Applet in java.applet has been deprecated and marked for removal";
  const std::string symbol = "error: cannot find symbol";
  const std::string to_string = "error: incompatible types: int cannot be converted to String";
  const std::string to_int = "error: incompatible types: String cannot be converted to int";
  const Stop stops[] = {
      {"NextError1", "4:28", ":4: warning", removal.c_str()},
      {"NextError1", "6:13", ":6: error", to_int.c_str()},
      {"NextError1", "7:3", ":7: error", symbol.c_str()},
      {"NextError1", "8:16", ":8: error", to_string.c_str()},
      {"NextError1", "4:28", ":4: warning", toolchain::kWrappedToFirst},
      {"PreviousError1", "8:16", ":8: error", toolchain::kWrappedToLast},
      {"PreviousError1", "7:3", ":7: error", symbol.c_str()},
  };
  int step = 0;
  for (const Stop& stop : stops) {
    form->MenuClick(stop.click);
    ++step;
    EXPECT_EQ(Caret(), stop.caret) << "step " << step;
    EXPECT_EQ(SelectedReportLine().rfind(java + stop.report_line, 0), 0u) << "step " << step;
    EXPECT_EQ(Hint(), stop.hint) << "step " << step;
    EXPECT_EQ(form->ActivePage(), PageId::kSource) << "step " << step;
    EXPECT_EQ(Source().SelLength(), 0) << "step " << step;
  }
  // A new report starts at its first stop again.
  form->MenuClick("Compile2");
  form->MenuClick("NextError1");
  EXPECT_EQ(Caret(), "4:28");
}

TEST_F(ErrorNavigatorTest, WithoutStopsTheHintSaysSoAndNothingMoves) {
  struct Case {
    const char* name;
    std::string report;
  };
  const Case cases[] = {
      {"no report", ""},
      {"notes only", "Note: Steps.java uses or overrides a deprecated API.\n"},
      {"an error that names no place", "error: file not found: X.java\n"},
  };
  for (const Case& c : cases) {
    Start(ReportingCompiler(c.report, 0));
    Open("Steps", kSteps);
    form->MenuClick("Compile2");
    Source().SetSelection(3, 0);
    for (const char* click : {"NextError1", "PreviousError1"}) {
      form->MenuClick(click);
      EXPECT_EQ(Hint(), toolchain::kNoReportStops) << c.name << ", " << click;
      EXPECT_EQ(Source().SelStart(), 3) << c.name << ", " << click;
    }
  }
}

TEST_F(ErrorNavigatorTest, AStopInAnotherFileIsNamedAsTheCompilesJumpNamesIt) {
  const std::string java = dir / "Steps.java";
  Start(ReportingCompiler("/o/Other.java:12: error: b\n  x\n  ^\n" + java +
                              ":2: error: a\n/o/Other.java:3: warning: w\n",
                          1));
  Open("Steps", kSteps);
  form->MenuClick("Compile2");
  ASSERT_EQ(Caret(), "2:1");
  Source().SetSelection(Source().LineStart(5), 0);

  form->MenuClick("NextError1");
  EXPECT_EQ(Hint(), "Other.java: line 12");
  EXPECT_EQ(Caret(), "6:1") << "another file's place moves no caret";
  EXPECT_EQ(SelectedReportLine(), "/o/Other.java:12: error: b");
  form->MenuClick("NextError1");
  EXPECT_EQ(Caret(), "2:1");
  EXPECT_EQ(Hint(), "error: a");
  form->MenuClick("NextError1");
  EXPECT_EQ(Hint(), "Other.java: line 3");
  form->MenuClick("NextError1");
  EXPECT_EQ(Hint(), std::string(toolchain::kWrappedToFirst) + " (Other.java: line 12)");
}

TEST_F(ErrorNavigatorTest, TheReportedColumnCountsCharactersNotBytes) {
  const std::string java = dir / "Wide.java";
  // javac's caret under the "y", after a two-byte character; a column
  // beyond the line puts the caret at its end.
  Start(ReportingCompiler(java + ":1: error: e\n  s = \"\xc3\xa9\" + y;\n            ^\n" + java +
                              ":2:40: warning: w\n",
                          1));
  Open("Wide", "  s = \"\xc3\xa9\" + y;\r\nint x;\r\n");
  form->MenuClick("Compile2");
  form->MenuClick("NextError1");
  EXPECT_EQ(Caret(), "1:14");
  form->MenuClick("NextError1");
  EXPECT_EQ(Caret(), "2:7");
}

TEST_F(ErrorNavigatorTest, AMarkedLineShowsItsMessageUntilTheCaretLeavesIt) {
  Start();
  Open("Steps", kSteps);
  form->MenuClick("Compile2");
  ASSERT_EQ(form->Compiler().ReportMarks().size(), 4u);

  ClickLine(8);
  EXPECT_EQ(Hint(), "error: incompatible types: int cannot be converted to String");
  ClickLine(7);
  EXPECT_EQ(Hint(), "error: cannot find symbol") << "from one marked line to the next";
  ClickLine(5);
  EXPECT_EQ(Hint(), "") << "off the marks the message goes";

  // Another's hint stands: the caret resting on the line does not replace
  // it, and leaving the line does not wipe it.
  ClickLine(4);
  EXPECT_EQ(Hint(),
            "warning: [removal] Applet in java.applet has been deprecated and marked "
            "for removal");
  form->ShowApplicationHint("Compile the Java Applet");
  ClickLine(4);
  EXPECT_EQ(Hint(), "Compile the Java Applet");
  ClickLine(1);
  EXPECT_EQ(Hint(), "Compile the Java Applet");

  // An edit of a marked line takes its mark, and with it the message.
  ClickLine(6);
  EXPECT_EQ(Hint(), "error: incompatible types: String cannot be converted to int");
  Source().ReplaceSelection("x");
  form->PageEvents().SourceCodeRichEditMouseDown();
  EXPECT_EQ(Hint(), "");
}

}  // namespace
}  // namespace bramble::testing
