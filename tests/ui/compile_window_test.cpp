// Compiling in the real window with the real javac: Ctrl+F9, the report,
// the reported lines marked in the source's margin, and the jump from a
// double-clicked report line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "toolchain/compiler.hpp"
#include "toolchain/error_navigator.hpp"
#include "ui/scintilla_page.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

// Drives whole compiles through key presses on the source page and checks what each leaves behind:
// the current tab, the report's text, the line marks, the caret and the hint. Each test writes
// Bramble.ini first, then opens its source, then presses Ctrl+F9. That key click returns only once
// the compile has ended, so the checks can follow it directly, and whatever must happen during a
// compile is queued on a timer beforehand. Lines count from 0 in the marks and the page's calls,
// but from 1 in the report's text.
class CompileWindowTest : public WindowFixture {
 protected:
  void UseRealCompiler() {
    WriteFile(dir / "Bramble.ini",
              "[Paths]\nCompiler=/usr/bin/javac\nViewer=" + (dir / "appletviewer") + "\n");
  }
  ScintillaPage* Errors() const { return window->Page(PageId::kErrors); }
  // Callers compare this with a cast PageId, which relies on the tabs standing in the enum's
  // order.
  int CurrentTab() const { return window->findChild<QTabWidget*>()->currentIndex(); }
};

TEST_F(CompileWindowTest, CtrlF9ShowsTheReportMarksTheLineAndADoubleClickJumpsBack) {
  UseRealCompiler();
  OpenSource(
      "public class Demo {\r\n"
      "  int a = 1;\r\n"
      "  int b = 2\r\n"
      "}\r\n");
  QTest::keyClick(Source(), Qt::Key_F9, Qt::ControlModifier);
  ASSERT_EQ(CurrentTab(), static_cast<int>(PageId::kErrors));
  EXPECT_NE(Errors()->Text().find("error: ';' expected"), std::string::npos);
  // Index 2 is the line "int b = 2" with its semicolon missing. The caret goes to that line's
  // start although the Errors tab is the one in front.
  EXPECT_EQ(Source()->LineMarksShown(MarkLayer::kReport), (LineMarks{{2, MarkKind::kError}}));
  EXPECT_EQ(Source()->SelStart(), Source()->LineStart(2));

  // The first report line names the source's third line.
  Source()->SetSelection(0, 0);
  // The caret was just put back to 0, so finding it at LineStart(2) again shows that the
  // double-click moved it.
  const QPoint on_first_line = Errors()->viewport()->rect().topLeft() + QPoint(30, 5);
  QTest::mouseDClick(Errors()->viewport(), Qt::LeftButton, Qt::NoModifier, on_first_line);
  EXPECT_EQ(CurrentTab(), static_cast<int>(PageId::kSource));
  EXPECT_EQ(Source()->SelStart(), Source()->LineStart(2));
  EXPECT_TRUE(Source()->hasFocus());

  // Typing on the reported line takes its mark away.
  QTest::keyClick(Source(), Qt::Key_Space);
  EXPECT_TRUE(Source()->LineMarksShown(MarkLayer::kReport).empty());
}

TEST_F(CompileWindowTest, AGoodAppletsRemovalWarningIsMarkedAsAWarningAndNothingJumps) {
  UseRealCompiler();
  OpenSource(
      "import java.applet.Applet;\r\n"
      "\r\n"
      "public class Demo extends Applet {\r\n"
      "}\r\n");
  // Offset 2 lies inside the import line, away from the warned line, so a jump to the warning
  // would show in the caret check below.
  Source()->SetSelection(2, 0);
  QTest::keyClick(Source(), Qt::Key_F9, Qt::ControlModifier);
  EXPECT_EQ(CurrentTab(), static_cast<int>(PageId::kSource));
  EXPECT_NE(Errors()->Text().find("warning: [removal]"), std::string::npos) << Errors()->Text();
  EXPECT_EQ(Source()->LineMarksShown(MarkLayer::kReport), (LineMarks{{2, MarkKind::kWarning}}));
  EXPECT_EQ(Source()->SelStart(), 2);
  EXPECT_EQ(window->StatusLabel(StatusPanel::kHint)->text().toStdString(), "Compiled: 1 warning");
}

TEST_F(CompileWindowTest, F8AndShiftF8StepThroughTheReportAndTheHintSaysWhatTheLineHas) {
  UseRealCompiler();
  OpenSource(
      "public class Demo {\r\n"
      "  int a = \"one\";\r\n"
      "  String s = 3;\r\n"
      "}\r\n");
  QTest::keyClick(Source(), Qt::Key_F9, Qt::ControlModifier);
  ASSERT_EQ(CurrentTab(), static_cast<int>(PageId::kErrors)) << Errors()->Text();
  const auto hint = [this] {
    return window->StatusLabel(StatusPanel::kHint)->text().toStdString();
  };
  const std::string to_int = "error: incompatible types: String cannot be converted to int";
  const std::string to_string = "error: incompatible types: int cannot be converted to String";
  EXPECT_EQ(hint(), to_int) << "the caret rests on the first error's line";

  struct Press {
    Qt::KeyboardModifiers modifiers;
    int line;  // 0-based
    int column;
    std::string hint;
  };
  // The columns are where the wrong value begins: "  int a = " is 10 characters long and "  String
  // s = " is 13. The caret already rests on the first error's line, yet the first F8 goes to that
  // error and not to the second. The third press runs past the last error and wraps to the first;
  // Shift+F8 from there wraps back to the last. After a wrap the hint holds the wrap's text in
  // place of the error's message.
  const Press presses[] = {
      {Qt::NoModifier, 1, 10, to_int},
      {Qt::NoModifier, 2, 13, to_string},
      {Qt::NoModifier, 1, 10, toolchain::kWrappedToFirst},
      {Qt::ShiftModifier, 2, 13, toolchain::kWrappedToLast},
  };
  for (const Press& press : presses) {
    // From whichever page has the keys: the report's, then the source's.
    QWidget* target = CurrentTab() == static_cast<int>(PageId::kErrors) ? Errors() : Source();
    QTest::keyClick(target, Qt::Key_F8, press.modifiers);
    EXPECT_EQ(CurrentTab(), static_cast<int>(PageId::kSource));
    EXPECT_EQ(Source()->SelStart(), Source()->LineStart(press.line) + press.column);
    EXPECT_EQ(hint(), press.hint);
    const int report_line = Errors()->LineFromPosition(Errors()->SelStart());
    EXPECT_NE(Errors()->SelText().find(":" + std::to_string(press.line + 1) + ": error"),
              std::string::npos)
        << Errors()->SelText();
    EXPECT_EQ(Errors()->SelLength(), Errors()->LineLength(report_line));
  }
  // The wrap's word stands when the caret leaves the line; the arrow keys
  // onto a marked line show its message, and off the marks it goes.
  QTest::keyClick(Source(), Qt::Key_Up);
  EXPECT_EQ(hint(), to_int);
  QTest::keyClick(Source(), Qt::Key_Down);
  QTest::keyClick(Source(), Qt::Key_Down);
  EXPECT_EQ(hint(), "");
}

TEST_F(CompileWindowTest, EscStopsACompilerThatNeverEndsAndWhatIsTypedMeanwhileIsDropped) {
  const std::string compiler = dir / "hangingjavac";
  // The script answers -version at once; any other first argument makes it print one line and
  // hang. With exec the sleep takes the shell's place, so there is one process to end, not a shell
  // and its child.
  WriteFile(compiler,
            "#!/bin/sh\n[ \"$1\" = -version ] && exit 0\necho partial\nexec sleep 1000\n");
  std::filesystem::permissions(compiler, std::filesystem::perms::owner_all);
  WriteFile(dir / "Bramble.ini",
            "[Paths]\nCompiler=" + compiler + "\nViewer=" + (dir / "appletviewer") + "\n");
  OpenSource("class Demo {}\r\n");
  auto* stop = window->findChild<QToolButton*>(QStringLiteral("StopButton"));
  ASSERT_NE(stop, nullptr);
  EXPECT_FALSE(stop->isVisibleTo(window.get()));

  bool stop_shown = false;
  bool while_compiling = false;
  // This has to be queued before Ctrl+F9, because that key click does not return until something
  // stops the compiler.
  QTimer::singleShot(300, [&] {
    // The window's loop turns while the compiler prints nothing.
    while_compiling = window->Form().Compiler().Compiling();
    stop_shown = stop->isVisibleTo(window.get());
    QTest::keyClicks(Source(), "xy");
    QTest::keyClick(Source(), Qt::Key_Escape);
  });
  QTest::keyClick(Source(), Qt::Key_F9, Qt::ControlModifier);

  EXPECT_TRUE(stop_shown) << "the Stop button shows while the compiler runs";
  EXPECT_TRUE(while_compiling);
  EXPECT_EQ(window->StatusLabel(StatusPanel::kHint)->text().toStdString(),
            toolchain::kCompilingStopped);
  EXPECT_EQ(Source()->Text(), "class Demo {}\r\n") << "nothing typed meanwhile reached the page";
  // Output printed before the stop stays in the report, with echo's line feed shown as \r\n.
  EXPECT_EQ(Errors()->Text(), "partial\r\n");
  EXPECT_FALSE(stop->isVisibleTo(window.get()));
  // A stopped compile leaves the build count at 0.
  EXPECT_EQ(window->Form().SettingsPage().Build(), 0);

  // The same with the Stop button.
  QTimer::singleShot(300, [&] { QTest::mouseClick(stop, Qt::LeftButton); });
  QTest::keyClick(Source(), Qt::Key_F9, Qt::ControlModifier);
  EXPECT_EQ(window->StatusLabel(StatusPanel::kHint)->text().toStdString(),
            toolchain::kCompilingStopped);
}

}  // namespace
}  // namespace bramble::testing
