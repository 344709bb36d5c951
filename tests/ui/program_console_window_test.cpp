// A program's console in the real window: F9 runs a program with the real
// javac and java, its input line takes the focus, typed lines and Enter
// reach it, Ctrl+D ends its input, Stop ends it; and "Run as" on the
// Project Settings page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "toolchain/console.hpp"
#include "ui/console_pane.hpp"
#include "ui/project_settings_widget.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

// Drives a compiled Java program through the console pane with key and mouse events, then checks
// the "Run as" box against the settings record. This program prints a prompt before each of two
// reads and then a sum, so the first test can tell a typed line from an ended input: without a
// second line, b becomes -1. The endless loop at the end keeps it running until Stop is pressed.
constexpr const char* kSumProgram =
    "import java.util.Scanner;\r\n"
    "\r\n"
    "public class Demo {\r\n"
    "  public static void main(String[] args) {\r\n"
    "    Scanner in = new Scanner(System.in);\r\n"
    "    System.out.print(\"Number: \");\r\n"
    "    int a = Integer.parseInt(in.nextLine().trim());\r\n"
    "    System.out.print(\"Another: \");\r\n"
    "    int b = in.hasNextLine() ? Integer.parseInt(in.nextLine().trim()) : -1;\r\n"
    "    System.out.println(\"Sum: \" + (a + b));\r\n"
    "    while (true) { }\r\n"
    "  }\r\n"
    "}\r\n";

class ProgramConsoleWindowTest : public WindowFixture {
 protected:
  void SetUp() override {
    WriteFile(dir / "Bramble.ini",
              "[Paths]\nCompiler=/usr/bin/javac\nViewer=" + (dir / "appletviewer") + "\n");
    OpenSource(kSumProgram);
  }
  ConsolePane* Pane() const { return window->Console(); }
  std::string Shown() const { return Pane()->ShownText(); }
  // Compares the whole text rather than a part of it, so one extra or missing character uses up
  // the 20 seconds and gives false. The first wait after F9 also has to cover compiling and the
  // start of Java.
  bool WaitShown(const std::string& text) {
    return QTest::qWaitFor([&] { return Shown() == text; }, 20000);
  }
  // Sends the keys without waiting for the program, so WaitShown has to follow before its output
  // is checked.
  void Type(const char* text) {
    QTest::keyClicks(Pane()->InputLine(), QString::fromUtf8(text));
    QTest::keyClick(Pane()->InputLine(), Qt::Key_Return);
  }
};

TEST_F(ProgramConsoleWindowTest, TheInputLineTakesTheFocusAndTypedLinesReachTheProgram) {
  EXPECT_FALSE(Pane()->InputLine()->isEnabled()) << "no program runs yet";
  EXPECT_FALSE(Pane()->StopButton()->isEnabled());
  QTest::keyClick(Source(), Qt::Key_F9);
  ASSERT_TRUE(WaitShown("Number: ")) << Shown() << window->Page(PageId::kErrors)->Text();
  EXPECT_TRUE(Pane()->InputLine()->isEnabled());
  EXPECT_TRUE(Pane()->StopButton()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), Pane()->InputLine());

  Type("19");
  // The typed line is shown after its prompt with a newline, though the program prints neither of
  // them.
  ASSERT_TRUE(WaitShown("Number: 19\nAnother: ")) << Shown();
  EXPECT_EQ(Pane()->InputLine()->text(), "") << "the line was taken";
  // Ctrl+D is the input line's end of input, not a window command.
  QTest::keyClick(Pane()->InputLine(), Qt::Key_D, Qt::ControlModifier);
  // Ending the input adds no text of its own, so the sum follows the prompt directly: 19 + (-1) =
  // 18.
  ASSERT_TRUE(WaitShown("Number: 19\nAnother: Sum: 18\n")) << Shown();
  EXPECT_TRUE(Pane()->StopButton()->isEnabled()) << "the program loops on";

  QTest::mouseClick(Pane()->StopButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Pane()->StopButton()->isEnabled(); }, 10000));
  EXPECT_FALSE(Pane()->InputLine()->isEnabled());
  // 143 is 128 + 15, the usual status for a process ended by SIGTERM.
  EXPECT_EQ(window->Form().StatusText(StatusPanel::kHint), "Program ended (exit status 143)");
  EXPECT_TRUE(dialogs.AllAnswered());
}

TEST_F(ProgramConsoleWindowTest, RunAsIsAChoiceOnTheProjectSettingsPage) {
  auto* run_as = window->SettingsWidget()->findChild<QComboBox*>(QStringLiteral("RunAsComboBox"));
  ASSERT_NE(run_as, nullptr);
  EXPECT_EQ(run_as->currentText(), "Applet") << "nothing stored shows the first";
  // The box shows its first entry while the record still holds an empty text: displaying a default
  // must not store it.
  EXPECT_EQ(window->Form().SettingsPage().Settings().Text(SettingField::kRunAs), "");
  window->Tabs()->setCurrentIndex(static_cast<int>(PageId::kSettings));
  run_as->setFocus();
  QTest::keyClick(run_as, Qt::Key_Down);
  EXPECT_EQ(window->Form().SettingsPage().Settings().Text(SettingField::kRunAs), "Program");
  EXPECT_TRUE(window->Form().Project().Modified());
  // The other direction: a change made through the page's logic has to show in the box.
  window->Form().SettingsPage().ProjectSettingChanged(SettingField::kRunAs, {0, "Applet"});
  EXPECT_EQ(run_as->currentText(), "Applet");
}

}  // namespace
}  // namespace bramble::testing
