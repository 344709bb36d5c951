// The QScintilla text page on its own: bytes in and out unchanged, the line
// and position rules, and the notifications the logic relies on, all without
// the window being painted.
#include "ui/scintilla_page.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <string>
#include <vector>

namespace {

using bramble::Key;

class CountingListener : public bramble::TextPageListener {
 public:
  void PageTextChanged() override { events.push_back('T'); }
  void PageSelectionChanged() override { events.push_back('S'); }
  std::string events;
};

class ScintillaPageTest : public ::testing::Test {
 protected:
  ScintillaPageTest() : page(bramble::PageBehaviour{}) { page.SetListener(&listener); }
  ~ScintillaPageTest() override { page.SetListener(nullptr); }

  ScintillaPage page;
  CountingListener listener;
};

TEST_F(ScintillaPageTest, BytesComeBackExactlyAsLoaded) {
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
  };
  const std::vector<Case> cases = {
      {"empty", "", true},
      {"utf-8 text", "Gr\xC3\xBC\xC3\x9F\r\nzwei\r\n", true},
      {"latin-1 text", "Gr\xFC\xDF\r\n", false},
      {"a NUL byte and a lone CR", std::string("a\0b\rc", 5), true},
      {"a broken sequence", "ok \xC3( end", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page.Load(c.bytes);
    EXPECT_EQ(page.Text(), c.bytes);
    EXPECT_EQ(page.Length(), static_cast<int64_t>(c.bytes.size()));
    EXPECT_EQ(page.IsUtf8Page(), c.utf8);
  }
}

TEST_F(ScintillaPageTest, LinesLeaveOutAnEmptyLastLine) {
  struct Case {
    const char* text;
    int lines;
  };
  for (const Case& c : {Case{"", 0}, Case{"a", 1}, Case{"a\r\n", 1}, Case{"a\r\nb", 2},
                        Case{"\r\n\r\n", 2}, Case{"abc\r\n\r\nxy\r\n", 3}}) {
    SCOPED_TRACE(c.text);
    page.Load(c.text);
    EXPECT_EQ(page.LineCount(), c.lines);
  }
}

TEST_F(ScintillaPageTest, PositionsCountALineBreakAsTwo) {
  page.Load("abc\r\n\r\nxy");
  EXPECT_EQ(page.LineStart(0), 0);
  EXPECT_EQ(page.LineStart(1), 5);
  EXPECT_EQ(page.LineStart(2), 7);
  EXPECT_EQ(page.LineStart(3), page.Length());
  EXPECT_EQ(page.LineStart(40), page.Length());
  EXPECT_EQ(page.LineLength(0), 3);
  EXPECT_EQ(page.LineLength(1), 0);
  EXPECT_EQ(page.LineLength(2), 2);
  EXPECT_EQ(page.LineLength(9), 0);
  EXPECT_EQ(page.LineFromPosition(4), 0);
  EXPECT_EQ(page.LineFromPosition(5), 1);
  EXPECT_EQ(page.LineFromPosition(99), 2);
}

TEST_F(ScintillaPageTest, ColumnsCountCharactersNotBytes) {
  page.Load("\xC3\xBC\xC3\xBCx");  // two two-byte letters, then x
  EXPECT_EQ(page.CharacterCount(0, 4), 2);
  EXPECT_EQ(page.CharacterCount(0, 5), 3);
  page.Load("\xFC\xFCx");  // the same letters in Latin-1: one byte each
  EXPECT_EQ(page.CharacterCount(0, 3), 3);
}

TEST_F(ScintillaPageTest, LoadIsOneChangeAndCannotBeUndone) {
  page.Load("first\r\n");
  listener.events.clear();
  page.Load("a much longer second text\r\nwith two lines\r\n");
  EXPECT_EQ(listener.events, "TS");
  EXPECT_FALSE(page.CanUndo());
  EXPECT_EQ(page.SelStart(), 0);
  EXPECT_EQ(page.SelLength(), 0);
}

TEST_F(ScintillaPageTest, ReadOnlyPageStillLoadsButRefusesTyping) {
  ScintillaPage errors(bramble::PageBehaviour{true, false, false, false});
  errors.Load("Demo.java:3: error\r\n");
  EXPECT_EQ(errors.Text(), "Demo.java:3: error\r\n");
  QTest::keyClicks(&errors, "xy");
  QTest::keyClick(&errors, Qt::Key_Return);
  EXPECT_EQ(errors.Text(), "Demo.java:3: error\r\n");
}

TEST_F(ScintillaPageTest, ProgramSelectionIsReportedAtOnceAndOnlyWhenItMoves) {
  page.Load("hello world");
  listener.events.clear();
  page.SetSelection(6, 5);
  EXPECT_EQ(listener.events, "S");
  EXPECT_EQ(page.SelText(), "world");
  page.SetSelection(6, 5);
  EXPECT_EQ(listener.events, "S");
  page.SetSelection(3, 100);  // clamped to the end of the text
  EXPECT_EQ(page.SelStart(), 3);
  EXPECT_EQ(page.SelLength(), 8);
}

TEST_F(ScintillaPageTest, ReplaceSelectionReportsTheFinishedEdit) {
  page.Load("hello world");
  page.SetSelection(0, 5);
  // The logic reads the caret when told of the change: it must already
  // stand behind the inserted text.
  struct CaretAtChange : bramble::TextPageListener {
    explicit CaretAtChange(ScintillaPage& p) : page(p) {}
    void PageTextChanged() override { carets.push_back(page.SelStart()); }
    void PageSelectionChanged() override {}
    ScintillaPage& page;
    std::vector<int64_t> carets;
  } caret_at_change(page);
  page.SetListener(&caret_at_change);
  page.ReplaceSelection(std::string("G\0od", 4));
  EXPECT_EQ(page.Text(), std::string("G\0od world", 10));
  EXPECT_EQ(caret_at_change.carets, std::vector<int64_t>{4});
  EXPECT_EQ(page.SelLength(), 0);
  ASSERT_TRUE(page.CanUndo());
  page.Undo();
  EXPECT_EQ(page.Text(), "hello world");
}

TEST_F(ScintillaPageTest, TypingIsOneTextChangePerKeyAfterTheCaretMoved) {
  page.Load("");
  listener.events.clear();
  QTest::keyClicks(&page, "ab");
  EXPECT_EQ(page.Text(), "ab");
  EXPECT_EQ(listener.events, "TSTS");
  QTest::keyClick(&page, Qt::Key_Return);
  EXPECT_EQ(page.Text(), "ab\r\n");
}

TEST_F(ScintillaPageTest, ClipboardOperations) {
  page.Load("cut me");
  page.SetSelection(0, 4);
  page.CutToClipboard();
  EXPECT_EQ(page.Text(), "me");
  EXPECT_EQ(QApplication::clipboard()->text(), "cut ");
  page.SetSelection(0, 0);
  page.PasteFromClipboard();
  EXPECT_EQ(page.Text(), "cut me");
  QApplication::clipboard()->clear();
  page.PasteFromClipboard();
  EXPECT_EQ(page.Text(), "cut me");
  page.SetSelection(0, 3);
  page.ClearSelection();
  EXPECT_EQ(page.Text(), " me");
  page.ClearSelection();  // nothing selected: nothing removed
  EXPECT_EQ(page.Text(), " me");
}

TEST(ScintillaPageKeys, KeysMapToTheLogicsNames) {
  struct Case {
    int qt_key;
    Qt::KeyboardModifiers modifiers;
    Key key;
    bool shift, ctrl, alt;
  };
  const Case cases[] = {
      {Qt::Key_Insert, Qt::NoModifier, Key::kInsert, false, false, false},
      {Qt::Key_Return, Qt::NoModifier, Key::kReturn, false, false, false},
      {Qt::Key_Enter, Qt::KeypadModifier, Key::kReturn, false, false, false},
      {Qt::Key_F1, Qt::ControlModifier, Key::kF1, false, true, false},
      {Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier, Key::kDigit3, true, true, false},
      {Qt::Key_0, Qt::ControlModifier, Key::kDigit0, false, true, false},
      // Keypad digits are no bookmark keys.
      {Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier, Key::kOther, false, true, false},
      {Qt::Key_A, Qt::AltModifier, Key::kOther, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qt_key);
    const QKeyEvent event(QEvent::KeyRelease, c.qt_key, c.modifiers);
    const bramble::KeyStroke stroke = ScintillaPage::StrokeOf(event);
    EXPECT_EQ(stroke.key, c.key);
    EXPECT_EQ(stroke.shift, c.shift);
    EXPECT_EQ(stroke.ctrl, c.ctrl);
    EXPECT_EQ(stroke.alt, c.alt);
  }
}

TEST(ScintillaPageKeys, HeldKeyReportsItsReleaseOnce) {
  ScintillaPage page(bramble::PageBehaviour{});
  std::vector<bool> presses;
  page.SetKeyHandler([&](bramble::KeyStroke, bool pressed) { presses.push_back(pressed); });
  // Auto-repeat arrives as press/release pairs marked as repeats.
  for (int i = 0; i < 3; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(&page, &press);
    QApplication::sendEvent(&page, &release);
  }
  QKeyEvent last(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(&page, &last);
  EXPECT_EQ(presses, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(page.LineCount(), 3);
}

}  // namespace
