// The margin of the Source Code page on the real window: line numbers as
// wide as the line count needs, in the page's own colours, and the digit of
// each bookmark on its line, always where the logic holds the bookmark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <map>
#include <string>

#include "ui/scintilla_page.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += "\r\n";
    text += "line " + std::to_string(i);
  }
  return text;
}

long MarginWidth(const ScintillaPage& page) {
  long width = 0;
  for (unsigned long margin = 0; margin < 5; ++margin) {
    width += page.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, margin);
  }
  return width;
}

class SourceMarginTest : public WindowFixture {
 protected:
  int32_t Bookmark(int digit) const { return window->Form().SettingsPage().Bookmark(digit); }
  // Every digit's mark stands on the line of its bookmark, or there is
  // none when the bookmark is not set or lies beyond the text; the margin
  // shows each line's digits and nothing on the other lines.
  void ExpectMarksFollowTheBookmarks() const {
    std::map<int, std::string> digits_of_line;
    for (int digit = 0; digit < 10; ++digit) {
      const int32_t line = Bookmark(digit);
      const bool shown = line >= 1 && line <= Source()->LineCount();
      EXPECT_EQ(BookmarkLine(Source()->LineMarksShown(MarkLayer::kBookmarks), digit),
                shown ? line - 1 : -1)
          << "digit " << digit;
      if (!shown) continue;
      std::string& digits = digits_of_line[line - 1];
      digits += (digits.empty() ? "" : ",") + std::to_string(digit);
    }
    for (int line = 0; line < Source()->LineCount(); ++line) {
      const std::string& digits = digits_of_line[line];
      EXPECT_EQ(Source()->MarginTextOf(line), digits.empty() ? "" : " " + digits + " ")
          << "line " << line;
    }
  }
};

TEST_F(SourceMarginTest, OnlyTheSourcePageNumbersItsLinesAsWideAsTheirDigits) {
  Open();
  ScintillaPage* source = Source();
  for (PageId other : {PageId::kErrors, PageId::kHtml, PageId::kLogbook}) {
    EXPECT_EQ(MarginWidth(*window->Page(other)), 0) << static_cast<int>(other);
  }
  EXPECT_EQ(source->SendScintilla(QsciScintillaBase::SCI_GETMARGINTYPEN, 0ul),
            QsciScintillaBase::SC_MARGIN_NUMBER);
  source->Load(Lines(9));
  const long one_digit = MarginWidth(*source);
  EXPECT_GT(one_digit, 0);
  // Typing the tenth line widens it by one digit (numbers are measured in
  // fractions of a pixel, so a digit adds its width give or take one).
  source->SetSelection(source->Length(), 0);
  QTest::keyClick(source, Qt::Key_Return);
  const long two_digits = MarginWidth(*source);
  const long digit = source->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                           QsciScintillaBase::STYLE_LINENUMBER, "9");
  EXPECT_NEAR(two_digits - one_digit, digit, 1);
  source->Load(Lines(99));
  EXPECT_EQ(MarginWidth(*source), two_digits);
  source->Load(Lines(12345));
  EXPECT_NEAR(MarginWidth(*source), two_digits + 3 * digit, 3);
  // Room for the widest number there is, besides the bookmark digit.
  const long widest = source->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                            QsciScintillaBase::STYLE_LINENUMBER, "99999");
  EXPECT_GT(source->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0ul), widest);
  source->Load(Lines(3));
  EXPECT_EQ(MarginWidth(*source), one_digit);
}

TEST_F(SourceMarginTest, MarginTakesThePagesColours) {
  // White on black; Scintilla's own margin is grey, which would leave
  // white numbers hard to read.
  OpenSource(Lines(3), "[EditorSettings]\nForegroundIndex=15\nBackgroundIndex=0\n");
  ScintillaPage* source = Source();
  auto style = [&](unsigned int message) {
    return source->SendScintilla(message, QsciScintillaBase::STYLE_LINENUMBER);
  };
  EXPECT_EQ(style(QsciScintillaBase::SCI_STYLEGETFORE), 0xFFFFFF);
  EXPECT_EQ(style(QsciScintillaBase::SCI_STYLEGETBACK), 0x000000);
  // What is painted: the margin's top left corner, left of the numbers.
  source->Repaint();
  const QImage shown = source->viewport()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(1, 1), QColor(0, 0, 0));
  const long margin = MarginWidth(*source);
  EXPECT_EQ(shown.pixelColor(margin - 1, shown.height() - 2), QColor(0, 0, 0));
}

TEST_F(SourceMarginTest, MarksShowTheBookmarksOfALoadedProjectAndStayThroughANewText) {
  // Bookmark 3 on line 2, bookmark 0 beyond the text.
  OpenSource(Lines(4), "[Markers]\n3=2\n0=40\n");
  ASSERT_EQ(Bookmark(3), 2);
  EXPECT_EQ(BookmarkLine(Source()->LineMarksShown(MarkLayer::kBookmarks), 3), 1);
  EXPECT_EQ(BookmarkLine(Source()->LineMarksShown(MarkLayer::kBookmarks), 0), -1);
  ExpectMarksFollowTheBookmarks();
  // The digit's own marker, and no other, on that line.
  EXPECT_EQ(Source()->SendScintilla(QsciScintillaBase::SCI_MARKERGET, 1ul), 1 << 3);
  // A text the program puts in (a restore, an import) keeps them where the
  // logic has them, not all on its first line.
  Source()->Load(Lines(50));
  ExpectMarksFollowTheBookmarks();
  EXPECT_EQ(Source()->SendScintilla(QsciScintillaBase::SCI_MARKERGET, 0ul), 0);
  EXPECT_EQ(BookmarkLine(Source()->LineMarksShown(MarkLayer::kBookmarks), 0), 39);
  // A bookmark changed on the Project Settings page shows at once.
  window->Form().SettingsPage().ProjectSettingChanged(SettingField::kMarker3, SettingValue{7, ""});
  ASSERT_EQ(Bookmark(3), 7);
  ExpectMarksFollowTheBookmarks();
}

TEST_F(SourceMarginTest, BookmarksSharingALineShowEveryDigitInAMarginWideEnough) {
  OpenSource(Lines(5), "[Markers]\n3=2\n1=2\n7=2\n4=4\n");
  ExpectMarksFollowTheBookmarks();
  ScintillaPage* source = Source();
  ASSERT_EQ(source->MarginTextOf(1), " 1,3,7 ");
  const unsigned long chip = source->BookmarkChipStyle();
  const auto width = [&](const char* text) {
    return source->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, chip, text);
  };
  const auto style = [&](unsigned int message) { return source->SendScintilla(message, chip); };
  // The digits on a chip of the page's colours reversed (white on black
  // here), beyond the lexer's styles, in a margin that holds them all.
  EXPECT_GT(chip, 127u);
  EXPECT_EQ(source->SendScintilla(QsciScintillaBase::SCI_MARGINGETSTYLE, 1ul), 0);
  EXPECT_EQ(style(QsciScintillaBase::SCI_STYLEGETFORE), 0xFFFFFF);
  EXPECT_EQ(style(QsciScintillaBase::SCI_STYLEGETBACK), 0x000000);
  EXPECT_TRUE(style(QsciScintillaBase::SCI_STYLEGETBOLD));
  const unsigned long mark_margin = 2;
  EXPECT_GE(source->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, mark_margin),
            width(" 1,3,7 "));
  // Two of them move away: the margin narrows to one digit again.
  window->Form().SettingsPage().ProjectSettingChanged(SettingField::kMarker1, SettingValue{5, ""});
  window->Form().SettingsPage().ProjectSettingChanged(SettingField::kMarker7, SettingValue{0, ""});
  ExpectMarksFollowTheBookmarks();
  EXPECT_EQ(source->MarginTextOf(4), " 1 ");
  EXPECT_EQ(source->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, mark_margin),
            width(" 9 "));
}

TEST_F(SourceMarginTest, MarksFollowTheBookmarksAfterEveryKey) {
  OpenSource(Lines(7));
  ScintillaPage* source = Source();
  struct Step {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
  const Step steps[] = {
      {"bookmark 3 on line 1", Qt::Key_3, ctrl_shift},
      {"down", Qt::Key_Down, {}},
      {"bookmark 5 on line 2", Qt::Key_5, ctrl_shift},
      {"down", Qt::Key_Down, {}},
      {"bookmark 1 on line 3", Qt::Key_1, ctrl_shift},
      {"bookmark 2 on line 3 too", Qt::Key_2, ctrl_shift},
      // Lines added at the start of line 3: the editor carries the mark
      // down with the text, the tracker moves the bookmark only at the
      // next key press.
      {"break at the start of line 3", Qt::Key_Return, {}},
      {"break again", Qt::Key_Return, {}},
      {"up", Qt::Key_Up, {}},
      // Lines added at the end of line 1: the tracker moves the bookmark
      // on the line above the caret's too, the editor does not.
      {"to line 1", Qt::Key_Home, ctrl},
      {"end of line 1", Qt::Key_End, {}},
      {"break at the end of line 1", Qt::Key_Return, {}},
      {"right", Qt::Key_Right, {}},
      // Lines removed.
      {"backspace", Qt::Key_Backspace, {}},
      {"backspace", Qt::Key_Backspace, {}},
      {"left", Qt::Key_Left, {}},
      {"jump to bookmark 5", Qt::Key_5, ctrl},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const QString text = step.key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent press(QEvent::KeyPress, step.key, step.modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, step.key, step.modifiers, text);
    QApplication::sendEvent(source, &press);
    QApplication::sendEvent(source, &release);
    ExpectMarksFollowTheBookmarks();
  }
}

}  // namespace
}  // namespace bramble::testing
