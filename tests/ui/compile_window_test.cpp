// Compiling in the real window with the real javac: Ctrl+F9, the report,
// the reported lines marked in the source's margin, and the jump from a
// double-clicked report line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "ui/scintilla_page.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

class CompileWindowTest : public WindowFixture {
 protected:
  void UseRealCompiler() {
    WriteFile(dir / "Bramble.ini",
              "[Paths]\nCompiler=/usr/bin/javac\nViewer=" + (dir / "appletviewer") + "\n");
  }
  ScintillaPage* Errors() const { return window->Page(PageId::kErrors); }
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
  EXPECT_EQ(Source()->ReportMarksShown(), (LineMarks{{2, MarkKind::kError}}));
  EXPECT_EQ(Source()->SelStart(), Source()->LineStart(2));

  // The first report line names the source's third line.
  Source()->SetSelection(0, 0);
  const QPoint on_first_line = Errors()->viewport()->rect().topLeft() + QPoint(30, 5);
  QTest::mouseDClick(Errors()->viewport(), Qt::LeftButton, Qt::NoModifier, on_first_line);
  EXPECT_EQ(CurrentTab(), static_cast<int>(PageId::kSource));
  EXPECT_EQ(Source()->SelStart(), Source()->LineStart(2));
  EXPECT_TRUE(Source()->hasFocus());

  // Typing on the reported line takes its mark away.
  QTest::keyClick(Source(), Qt::Key_Space);
  EXPECT_TRUE(Source()->ReportMarksShown().empty());
}

TEST_F(CompileWindowTest, AGoodAppletsRemovalWarningIsMarkedAsAWarningAndNothingJumps) {
  UseRealCompiler();
  OpenSource(
      "import java.applet.Applet;\r\n"
      "\r\n"
      "public class Demo extends Applet {\r\n"
      "}\r\n");
  Source()->SetSelection(2, 0);
  QTest::keyClick(Source(), Qt::Key_F9, Qt::ControlModifier);
  EXPECT_EQ(CurrentTab(), static_cast<int>(PageId::kSource));
  EXPECT_NE(Errors()->Text().find("warning: [removal]"), std::string::npos) << Errors()->Text();
  EXPECT_EQ(Source()->ReportMarksShown(), (LineMarks{{2, MarkKind::kWarning}}));
  EXPECT_EQ(Source()->SelStart(), 2);
  EXPECT_EQ(window->StatusLabel(StatusPanel::kHint)->text().toStdString(), "Compiled: 1 warning");
}

}  // namespace
}  // namespace bramble::testing
