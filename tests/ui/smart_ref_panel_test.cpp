// The SmartRef line under the source on the real window: it shows the
// reference of the word at the caret as a person types, marks keywords,
// hands the keyword panel's hint to the status bar, and hides with "Auto
// SmartRef" unchecked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "ui/forms/bookmark_form.hpp"
#include "ui/project_settings_widget.hpp"
#include "ui/scintilla_page.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

class SmartRefPanelTest : public WindowFixture {
 protected:
  SmartRefPanelTest() {
    WriteFile(dir / "bramble.ref",
              "drawString=Graphics: void drawString(String, int, int)\n"
              "for=for (init; condition; update) statement\n");
    WriteFile(dir / "bramble.lst", "for\npublic\n");
  }
  std::string Text(QLabel* label) const { return label->text().toStdString(); }
  std::string Hint() const { return window->StatusLabel(StatusPanel::kHint)->text().toStdString(); }
};

TEST_F(SmartRefPanelTest, TypingAWordShowsItsReferenceAndKeywordMark) {
  Open();
  ASSERT_TRUE(window->SmartRefPanel()->isVisible());
  Source()->setFocus();
  QTest::keyClicks(Source(), "g.drawString");
  EXPECT_EQ(Text(window->SmartRefText()), "Graphics: void drawString(String, int, int)");
  EXPECT_EQ(Text(window->KeywordPanel()), "");
  QTest::keyClicks(Source(), "(); for");
  EXPECT_EQ(Text(window->SmartRefText()), "for (init; condition; update) statement");
  EXPECT_EQ(Text(window->KeywordPanel()), "*");

  // The keyword panel's hint reaches status panel 4 while the pointer rests there.
  QLabel* keyword = window->KeywordPanel();
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), keyword->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(keyword, &enter);
  EXPECT_EQ(Hint(), "for is a keyword");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(keyword, &leave);
  EXPECT_EQ(Hint(), "");
}

TEST_F(SmartRefPanelTest, UncheckedAutoSmartRefHidesTheLineAndTheKeywordBox) {
  Open();
  auto* auto_box =
      qobject_cast<QCheckBox*>(window->SettingsWidget()->Control(SettingField::kAutoRef));
  QWidget* keyword_box = window->SettingsWidget()->Control(SettingField::kKeywords);
  ASSERT_NE(auto_box, nullptr);
  // Checked -> unchecked.
  window->Form().SettingsPage().AutoSmartRefCheckBoxClick();
  EXPECT_FALSE(window->SmartRefPanel()->isVisible());
  EXPECT_FALSE(keyword_box->isEnabled());
  // Unchecked -> grayed: shown again, and the keyword box can be used.
  window->Form().SettingsPage().AutoSmartRefCheckBoxClick();
  EXPECT_TRUE(window->SmartRefPanel()->isVisible());
  EXPECT_TRUE(keyword_box->isEnabled());
  // "Also Check for Keywords" off hides the keyword panel only.
  window->Form().SettingsPage().ProjectSettingChanged(SettingField::kKeywords, {0, {}});
  EXPECT_FALSE(window->KeywordPanel()->isVisible());
  EXPECT_TRUE(window->SmartRefText()->isVisible());
}

TEST_F(SmartRefPanelTest, BookmarksHelpShowsItsTextsAndClosesOnOk) {
  Open();
  std::string caption, warning;
  WhenShown("BookmarkForm", [&](QDialog& form) {
    caption = form.windowTitle().toStdString();
    for (QLabel* label : form.findChildren<QLabel*>()) {
      if (label->text().startsWith(QStringLiteral("When creating"))) {
        warning = label->text().toStdString();
      }
    }
    QTest::keyClick(&form, Qt::Key_Return);  // OK is the default button
  });
  ShowBookmarkForm(window.get());
  EXPECT_EQ(caption, "Bookmarks");
  EXPECT_EQ(warning.substr(0, 40), "When creating and jumping to bookmarks, ");
}

}  // namespace
}  // namespace bramble::testing
