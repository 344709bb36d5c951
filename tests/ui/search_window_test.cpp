// Find Next and Replace All through the real find and replace dialogs of
// the real window: opened by their keys, typed into, their buttons and
// keys pressed, and what they keep once closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "search/find_replace.hpp"
#include "ui/scintilla_page.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

constexpr const char* kSourceText =
    "class Demo {\r\n"
    "  Graphics g;\r\n"
    "  Graphics h;\r\n"
    "}\r\n";
constexpr int64_t kFirst = 16;   // "Graphics" on the second line
constexpr int64_t kSecond = 31;  // and on the third

class SearchWindowTest : public WindowFixture {
 protected:
  void ExpectSelected(int64_t start, int64_t length) const {
    EXPECT_EQ(Source()->SelStart(), start);
    EXPECT_EQ(Source()->SelLength(), length);
  }
  const search::FindReplace& Logic() { return window->Form().FindReplace(); }
};

TEST_F(SearchWindowTest, FindNextThroughTheFindDialogAndF3) {
  OpenSource(kSourceText);
  QTest::keyClick(Source(), Qt::Key_F, Qt::ControlModifier);
  QDialog* find = TopLevel<QDialog>("FindDialog");
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(find->isVisible());
  EXPECT_FALSE(find->isModal());
  EXPECT_EQ(find->windowTitle(), "Find");
  EXPECT_TRUE(Child<QRadioButton>(find, "DownRadioButton")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(find, "MatchCaseCheckBox")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(find, "WholeWordCheckBox")->isChecked());
  QPushButton* find_next = Child<QPushButton>(find, "FindNextButton");
  EXPECT_FALSE(find_next->isEnabled()) << "nothing to find yet";

  QLineEdit* text = Child<QLineEdit>(find, "FindWhatEdit");
  QTest::keyClicks(text, "graphics");
  EXPECT_EQ(Logic().FindDialog().find_text, "graphics");
  QTest::mouseClick(find_next, Qt::LeftButton);
  ExpectSelected(kFirst, 8);
  EXPECT_TRUE(find->isVisible()) << "the dialog stays open";
  find->grab().save("/tmp/bramble-find-dialog.png");

  // Enter presses Find Next.
  QTest::keyClick(text, Qt::Key_Return);
  ExpectSelected(kSecond, 8);
  EXPECT_EQ(window->StatusLabel(StatusPanel::kCaret)->text(), "11 : 3");

  dialogs.ExpectStop();
  QTest::keyClick(text, Qt::Key_Return);
  ExpectSelected(kSecond, 8);
  EXPECT_EQ(dialogs.Texts(Box::kStop), (std::vector<std::string>{"Can't find 'graphics'!"}));

  // Escape closes it; F3 searches on with what it held, and Find brings it
  // back with its text and options.
  QTest::mouseClick(Child<QRadioButton>(find, "UpRadioButton"), Qt::LeftButton);
  QTest::keyClick(text, Qt::Key_Escape);
  EXPECT_FALSE(find->isVisible());
  EXPECT_FALSE(Logic().FindDialogShown());
  QTest::keyClick(Source(), Qt::Key_F3);
  ExpectSelected(kFirst, 8);
  QTest::keyClick(Source(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(find->isVisible());
  EXPECT_EQ(text->text(), "graphics");
  EXPECT_TRUE(Child<QRadioButton>(find, "UpRadioButton")->isChecked());
}

TEST_F(SearchWindowTest, ReplaceAllThroughTheReplaceDialogIsOneUndo) {
  OpenSource(kSourceText);
  QTest::keyClick(Source(), Qt::Key_R, Qt::ControlModifier);
  QDialog* replace = TopLevel<QDialog>("ReplaceDialog");
  ASSERT_NE(replace, nullptr);
  ASSERT_TRUE(replace->isVisible());
  EXPECT_EQ(replace->windowTitle(), "Replace");
  EXPECT_EQ(replace->findChild<QRadioButton*>(), nullptr) << "no direction";

  QTest::keyClicks(Child<QLineEdit>(replace, "FindWhatEdit"), "Graphics");
  QTest::keyClicks(Child<QLineEdit>(replace, "ReplaceWithEdit"), "Graphics2D");
  QTest::mouseClick(Child<QCheckBox>(replace, "WholeWordCheckBox"), Qt::LeftButton);
  replace->grab().save("/tmp/bramble-replace-dialog.png");
  QTest::mouseClick(Child<QPushButton>(replace, "ReplaceAllButton"), Qt::LeftButton);
  EXPECT_EQ(Source()->Text(),
            "class Demo {\r\n"
            "  Graphics2D g;\r\n"
            "  Graphics2D h;\r\n"
            "}\r\n");
  ExpectSelected(kSecond + 2 + 10, 0);
  EXPECT_EQ(window->StatusLabel(StatusPanel::kModified)->text(), "Modified");
  // Whole words: a second Replace All finds no "Graphics" left.
  QTest::mouseClick(Child<QPushButton>(replace, "ReplaceAllButton"), Qt::LeftButton);
  EXPECT_NE(Source()->Text().find("Graphics2D h"), std::string::npos);

  Source()->Undo();
  EXPECT_EQ(Source()->Text(), kSourceText);
  EXPECT_FALSE(Source()->CanUndo()) << "the whole Replace All was one step";

  // Replace replaces the selection, then selects the next match.
  Source()->SetSelection(kFirst, 8);
  QTest::mouseClick(Child<QPushButton>(replace, "ReplaceButton"), Qt::LeftButton);
  ExpectSelected(kSecond + 2, 8);
  EXPECT_EQ(Source()->Text().substr(kFirst, 11), "Graphics2D ");

  QTest::mouseClick(Child<QPushButton>(replace, "CancelButton"), Qt::LeftButton);
  EXPECT_FALSE(replace->isVisible());
  QTest::keyClick(Source(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Child<QLineEdit>(replace, "ReplaceWithEdit")->text(), "Graphics2D");
  EXPECT_TRUE(Child<QCheckBox>(replace, "WholeWordCheckBox")->isChecked());
}

// On the window's own page, a Replace All over a source of many of the
// page's rewrite steps: matches close together and far apart, and one
// across a step's window. The result is the plain replacing, and one Undo
// gives the source back with the caret behind the last match.
TEST_F(SearchWindowTest, ReplaceAllOnALargeSourceIsThePlainReplacing) {
  std::string text = "class Big {\r\n";
  for (const size_t gap : {3u, 0u, 700u, 5000u, 300000u, 1u, 262140u, 40000u}) {
    text += std::string(gap, 'x') + "\r\n  Graphics g;";
  }
  text += "\r\n}\r\n";
  std::string expected;
  size_t kept = 0;
  for (size_t at = text.find("Graphics"); at != std::string::npos;
       at = text.find("Graphics", kept)) {
    expected.append(text, kept, at - kept);
    expected += "Graphics2D";
    kept = at + 8;
  }
  expected.append(text, kept);
  OpenSource(text);
  Source()->SetSelection(0, 0);
  window->Form().FindReplace().SetReplaceDialog({"Graphics", "Graphics2D", true, true});
  window->Form().FindReplace().ReplaceDialogReplace(search::ReplaceButton::kReplaceAll);
  EXPECT_TRUE(Source()->Text() == expected);
  ExpectSelected(static_cast<int64_t>(expected.rfind("Graphics2D") + 10), 0);

  Source()->Undo();
  EXPECT_TRUE(Source()->Text() == text);
  ExpectSelected(static_cast<int64_t>(text.rfind("Graphics") + 8), 0);
  EXPECT_FALSE(Source()->CanUndo());
}

}  // namespace
}  // namespace bramble::testing
