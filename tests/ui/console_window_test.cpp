// The Console pane in the real window: Run (F9) starts a viewer that
// prints, and the pane under the pages shows what it printed.
#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <string>

#include "editor/navigator.hpp"
#include "toolchain/console.hpp"
#include "ui/console_pane.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

using toolchain::ConsoleText;

// A viewer that prints which run it is, forty lines, and on standard error
// the stack trace of an applet's uncaught exception.
constexpr const char* kPrintingViewer =
    "#!/bin/sh\n"
    "n=$(cat run-count 2>/dev/null || echo 0); n=$((n+1)); echo $n > run-count\n"
    "echo \"viewer run $n for $1\"\n"
    "i=1; while [ $i -le 40 ]; do echo \"line $i\"; i=$((i+1)); done\n"
    "echo 'Exception in thread \"AWT-EventQueue-0\" java.lang.NullPointerException' >&2\n"
    "echo '\tat Demo.paint(Demo.java:7)' >&2\n"
    "echo 'done'\n";

std::string ExpectedOutput(int run) {
  std::string text = "viewer run " + std::to_string(run) + " for Demo.html\n";
  for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
  return text +
         "Exception in thread \"AWT-EventQueue-0\" java.lang.NullPointerException\n"
         "\tat Demo.paint(Demo.java:7)\n"
         "done\n";
}

class ConsoleWindowTest : public WindowFixture {
 protected:
  void SetUp() override {
    for (const auto& [name, body] : {std::pair<std::string, std::string>{"javac", "#!/bin/sh\n"},
                                     {"appletviewer", kPrintingViewer}}) {
      WriteFile(dir / name, body);
      ::chmod((dir / name).c_str(), 0755);
    }
    const std::string java = MakeProject("Demo");
    WriteFile(dir / "Demo.html", "<APPLET CODE=\"Demo.class\" WIDTH=200 HEIGHT=100></APPLET>\n");
    Open({java});
  }
  ConsolePane* Pane() const { return window->Console(); }
  std::string Shown() const { return Pane()->ShownText(); }
  long Send(unsigned int message) const { return Pane()->View()->SendScintilla(message); }
};

TEST_F(ConsoleWindowTest, RunShowsTheViewersOutputInOrderAndTheNextRunClearsIt) {
  QTest::keyClick(Source(), Qt::Key_F9);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == ExpectedOutput(1); }, 5000)) << Shown();
  EXPECT_EQ(window->Page(PageId::kErrors)->Text(), "") << "no compiler report";
  EXPECT_EQ(window->Tabs()->currentIndex(), static_cast<int>(PageId::kSource));
  EXPECT_TRUE(dialogs.AllAnswered());
  // Forty-odd lines in a pane of a few: the newest is in view.
  EXPECT_TRUE(Pane()->AtEnd());
  EXPECT_GT(Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 30);

  QTest::keyClick(Source(), Qt::Key_F9);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == ExpectedOutput(2); }, 5000)) << Shown();
}

TEST_F(ConsoleWindowTest, AReadOnlyPaneWithItsCaptionUnderThePages) {
  EXPECT_EQ(Pane()->Caption()->text().toStdString(), toolchain::kConsoleCaption);
  EXPECT_TRUE(Pane()->isVisible());
  EXPECT_EQ(window->PageSplitter()->widget(0), window->Tabs());
  EXPECT_EQ(window->PageSplitter()->widget(1), Pane());
  EXPECT_GE(Pane()->View()->mapTo(window.get(), QPoint(0, 0)).y(),
            window->Tabs()->mapTo(window.get(), QPoint(0, window->Tabs()->height())).y());
  // A few lines at first, in the pages' font.
  const long lines = Send(QsciScintillaBase::SCI_LINESONSCREEN);
  EXPECT_GE(lines, ConsolePane::kInitialLines - 1);
  EXPECT_LE(lines, ConsolePane::kInitialLines + 1);
  EXPECT_EQ(Pane()->View()->font().family(), Source()->font().family());

  QTest::keyClick(Source(), Qt::Key_F9);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == ExpectedOutput(1); }, 5000)) << Shown();
  Pane()->View()->setFocus();
  QTest::keyClicks(Pane()->View(), "typed");
  QTest::keyClick(Pane()->View(), Qt::Key_Return);
  QTest::keyClick(Pane()->View(), Qt::Key_Delete);
  EXPECT_EQ(Shown(), ExpectedOutput(1));
  // Copying takes the pane's own selection.
  QTest::keyClick(Pane()->View(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(Pane()->View(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), ExpectedOutput(1));
  // The menus' other keys still reach the window from the pane: Ctrl+L is
  // no line cut here, F9 runs again.
  dialogs.ExpectForm<editor::GotoLineRequest>(std::nullopt);
  QTest::keyClick(Pane()->View(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.AllAnswered());
  QTest::keyClick(Pane()->View(), Qt::Key_F9);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == ExpectedOutput(2); }, 5000)) << Shown();
}

TEST_F(ConsoleWindowTest, APersonReadingFurtherUpStaysThereWhileOutputArrives) {
  QTest::keyClick(Source(), Qt::Key_F9);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == ExpectedOutput(1); }, 5000)) << Shown();
  Pane()->View()->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 3);
  // More output from the same console, as a second program of the run.
  window->Form().Console().Start({{"/bin/sh", "-c", "echo more"}, "", {}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == ExpectedOutput(1) + "more\n"; }, 5000));
  EXPECT_EQ(Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 3);
}

TEST_F(ConsoleWindowTest, MoreThanTheConsoleKeepsShowsTheKeptPartBehindTheNote) {
  toolchain::Console& console = window->Form().Console();
  // About 11 MB of lines: past the bound, taken in many renders.
  ASSERT_TRUE(console.Start({{"/usr/bin/seq", "1", "1500000"}, "", {}}));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !console.Programs().back().printing && Pane()->CaughtUp(); }, 10000));
  const toolchain::ConsoleText& text = console.Text();
  ASSERT_TRUE(text.Trimmed());
  EXPECT_TRUE(Shown() == std::string(ConsoleText::kDroppedNote) + std::string(text.Text()))
      << Shown().size() << " bytes shown";
  EXPECT_TRUE(Shown().ends_with("\n1499999\n1500000\n"));
  EXPECT_TRUE(Pane()->AtEnd());
}

}  // namespace
}  // namespace bramble::testing
