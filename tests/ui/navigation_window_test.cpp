// Source navigation and the summary on the real window with the real Qt
// forms: Go to Line Number through its dialog (Ctrl+L, typing, Enter and
// Escape), the Source Summary's "Go to", and the Next Method button that
// walks on while it is held down.
#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <string>

#include "ui/main_window.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

// Five lines; the declarations are lines 2, 4 and 5.
constexpr const char* kSource =
    "int a;\r\npublic class A {\r\n  int b;\r\n  private int c;\r\n  public void d() {}\r\n";

class NavigationWindowTest : public WindowFixture {
 protected:
  // The window with the real Qt forms, on a project holding kSource.
  void OpenWithForms() {
    const std::string java = MakeProject("Demo");
    WriteFile(java, kSource);
    OpenWith({java}, PortOverrides{&dialogs, nullptr});
    ASSERT_EQ(Source()->Text(), kSource);
  }
  int64_t LineStart(int line) const { return Source()->LineStart(line - 1); }
};

TEST_F(NavigationWindowTest, GoToLineThroughItsDialog) {
  OpenWithForms();
  struct Look {
    QString title;
    int minimum = 0, maximum = 0, value = 0;
    bool spin_has_focus = false;
  } look;
  Source()->SetSelection(2, 0);
  WhenShown("LineForm", [&](QDialog& dialog) {
    auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("LineSpinEdit"));
    ASSERT_NE(spin, nullptr);
    look = {dialog.windowTitle(), spin->minimum(), spin->maximum(), spin->value(),
            dialog.focusWidget() == spin};
    dialog.grab().save(QStringLiteral("/tmp/line_form.png"));
    QTest::keyClicks(dialog.focusWidget(), QStringLiteral("4"));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
  });
  QTest::keyClick(Source(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(look.title, QStringLiteral("Go to Line Number"));
  EXPECT_EQ(look.minimum, 1);
  EXPECT_EQ(look.maximum, 6);  // five lines, and the end of the text
  EXPECT_EQ(look.value, 1);
  EXPECT_TRUE(look.spin_has_focus);
  EXPECT_EQ(Source()->SelStart(), LineStart(4));
  EXPECT_EQ(Source()->SelLength(), 0);
  EXPECT_EQ(window->focusWidget(), Source());

  // A number beyond the range is the end of the text.
  WhenShown("LineForm", [](QDialog& dialog) {
    QTest::keyClicks(dialog.focusWidget(), QStringLiteral("999"));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
  });
  window->Form().MenuClick("GotoLineNumber1");
  EXPECT_EQ(Source()->SelStart(), Source()->Length());

  // Escape changes nothing.
  Source()->SetSelection(3, 0);
  WhenShown("LineForm", [](QDialog& dialog) {
    QTest::keyClicks(dialog.focusWidget(), QStringLiteral("2"));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
  });
  window->Form().MenuClick("GotoLineNumber1");
  EXPECT_EQ(Source()->SelStart(), 3);
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(NavigationWindowTest, SummaryGoesToTheSelectedEntry) {
  OpenWithForms();
  QStringList items;
  bool stayed_open_without_choice = false;
  WhenShown("SummaryForm", [&](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ProListBox"));
    auto* go_to = dialog.findChild<QPushButton*>(QStringLiteral("GoToButton"));
    ASSERT_TRUE(list && go_to);
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    QTest::mouseClick(go_to, Qt::LeftButton);
    stayed_open_without_choice = dialog.isVisible();
    list->setCurrentRow(1);
    dialog.grab().save(QStringLiteral("/tmp/summary_form.png"));
    QTest::mouseClick(go_to, Qt::LeftButton);
  });
  window->Form().MenuClick("SourceSummary1");
  EXPECT_EQ(items,
            (QStringList{QStringLiteral("public class A {"), QStringLiteral("  private int c;"),
                         QStringLiteral("  public void d() {}")}));
  EXPECT_TRUE(stayed_open_without_choice);
  EXPECT_EQ(Source()->SelStart(), LineStart(4));

  // OK closes it without a jump.
  Source()->SetSelection(1, 0);
  WhenShown("SummaryForm", [](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ProListBox"));
    list->setCurrentRow(2);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
  });
  window->Form().MenuClick("SourceSummary1");
  EXPECT_EQ(Source()->SelStart(), 1);
}

TEST_F(NavigationWindowTest, NextMethodButtonWalksOnWhileHeldDown) {
  OpenWithForms();
  Source()->SetSelection(0, 0);
  QToolButton* next = window->ToolButton("NextMethodButton");
  ASSERT_NE(next, nullptr);
  // One click: one declaration on.
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(Source()->SelStart(), LineStart(2));
  // Held past the repeat delay and a few intervals: to the last one.
  QTest::mousePress(next, Qt::LeftButton);
  QTest::qWait(next->autoRepeatDelay() + 3 * next->autoRepeatInterval() + 50);
  QTest::mouseRelease(next, Qt::LeftButton);
  EXPECT_EQ(Source()->SelStart(), LineStart(5));
}

}  // namespace
}  // namespace bramble::testing
