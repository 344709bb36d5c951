// The keyboard on the real window: the keys the logic binds arrive as a
// person's keyboard sends them (shifted digits, repeats of a held key, a
// mouse button held), the editor's overwrite mode and status panel 3 stay
// one, and the editor's own editing keys that no menu shows do nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <string>

#include "ui/scintilla_page.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

// X11 and Wayland key codes of the digit row: 10 is "1", 12 is "3".
constexpr quint32 kScanCodeOf3 = 12;
constexpr quint32 kScanCodeOfKeypad3 = 89;
constexpr quint32 kScanCodeOfReturn = 36;

// A key event as the window system delivers it, with its native scan code
// and whether it is a repeat of a held key.
void Send(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
          quint32 scan_code = 0, const QString& text = {}, bool repeat = false) {
  QKeyEvent event(type, key, modifiers, scan_code, 0, 0, text, repeat);
  QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, quint32 scan_code = 0,
           const QString& text = {}) {
  Send(widget, QEvent::KeyPress, key, modifiers, scan_code, text);
  Send(widget, QEvent::KeyRelease, key, modifiers, scan_code, text);
}

class KeyboardTest : public WindowFixture {
 protected:
  std::string Panel(StatusPanel panel) const {
    return window->StatusLabel(panel)->text().toStdString();
  }
  int32_t Bookmark(int digit) const { return window->Form().SettingsPage().Bookmark(digit); }
};

constexpr const char* kSevenLines = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n";

TEST_F(KeyboardTest, CtrlShiftDigitIsKnownByTheDigitKeyWhateverSymbolShiftGives) {
  OpenSource(kSevenLines);
  ScintillaPage* source = Source();
  source->SetSelection(source->LineStart(2), 0);
  // Ctrl+Shift+3 as X11 reports it on a US layout: the key is "#".
  Click(source, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, kScanCodeOf3, "#");
  EXPECT_EQ(Bookmark(3), 3);
  EXPECT_EQ(source->Text(), kSevenLines);
  // The keypad's 3 is no bookmark key, with Shift or without.
  source->SetSelection(source->LineStart(5), 0);
  Click(source, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier,
        kScanCodeOfKeypad3, "3");
  Click(source, Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier, kScanCodeOfKeypad3, "3");
  EXPECT_EQ(Bookmark(3), 3);
  EXPECT_EQ(source->SelStart(), source->LineStart(5));
  // Ctrl+3 from anywhere goes back to the start of line 3.
  QTest::keyClick(source, Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(source->SelStart(), source->LineStart(2));
  EXPECT_EQ(Panel(StatusPanel::kCaret), "1 : 3");
}

TEST_F(KeyboardTest, KeysWithAMouseButtonHeldRunNoBinding) {
  OpenSource(kSevenLines);
  ScintillaPage* source = Source();
  source->SetSelection(source->LineStart(4), 0);
  QTest::keyClick(source, Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(Bookmark(5), 5);
  source->SetSelection(0, 0);
  const QPoint inside = source->viewport()->rect().center();
  QTest::mousePress(source->viewport(), Qt::LeftButton, {}, inside);
  ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
  const int64_t caret = source->SelStart();
  QTest::keyClick(source, Qt::Key_5, Qt::ControlModifier);
  QTest::keyClick(source, Qt::Key_Insert);
  EXPECT_EQ(source->SelStart(), caret);
  EXPECT_EQ(Panel(StatusPanel::kInsert), "Insert");
  EXPECT_FALSE(source->Overwriting());
  QTest::mouseRelease(source->viewport(), Qt::LeftButton, {}, inside);
  QTest::keyClick(source, Qt::Key_5, Qt::ControlModifier);
  EXPECT_EQ(source->SelStart(), source->LineStart(4));
}

TEST_F(KeyboardTest, HeldEnterCopiesTheIndentationOnceWhenLetGo) {
  OpenSource("\tint x;", "[EditorSettings]\nAutoIndent=1\n");
  ScintillaPage* source = Source();
  source->SetSelection(source->Length(), 0);
  // One press: the new line gets the tab of the line it was broken from.
  Send(source, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, kScanCodeOfReturn, "\r");
  Send(source, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, kScanCodeOfReturn, "\r");
  ASSERT_EQ(source->Text(), "\tint x;\r\n\t");
  // Held: the key repeats as releases and presses marked as repeats, and
  // its own release comes once, when it is let go. Only that release
  // copies, from the line above the caret's: the empty line the previous
  // repeat made, so nothing. Were every repeat a release, each new line
  // would copy the tab above it.
  Send(source, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, kScanCodeOfReturn, "\r");
  for (int i = 0; i < 2; ++i) {
    Send(source, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, kScanCodeOfReturn, "\r", true);
    Send(source, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, kScanCodeOfReturn, "\r", true);
  }
  Send(source, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, kScanCodeOfReturn, "\r");
  EXPECT_EQ(source->Text(), "\tint x;\r\n\t\r\n\r\n\r\n");
  EXPECT_EQ(Panel(StatusPanel::kCaret), "1 : 5");
}

TEST_F(KeyboardTest, InsertTogglesTheEditorAndPanelThreeOnceAPress) {
  OpenSource("abc");
  ScintillaPage* source = Source();
  source->SetSelection(0, 0);
  QTest::keyClick(source, Qt::Key_Insert);
  EXPECT_EQ(Panel(StatusPanel::kInsert), "Overwrite");
  EXPECT_TRUE(source->Overwriting());
  QTest::keyClicks(source, "X");
  EXPECT_EQ(source->Text(), "Xbc");
  // Held: the presses repeat, the toggle does not.
  Send(source, QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
  Send(source, QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier, 0, {}, true);
  Send(source, QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier, 0, {}, true);
  Send(source, QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
  EXPECT_EQ(Panel(StatusPanel::kInsert), "Insert");
  EXPECT_FALSE(source->Overwriting());
  QTest::keyClicks(source, "Y");
  EXPECT_EQ(source->Text(), "XYbc");
}

TEST_F(KeyboardTest, TypingNearTheStartOfALargeTextLeavesTheRestOfItInPlace) {
  // Every key runs the SmartRef lookup on the caret's line. The editor
  // keeps its text in two parts around the last edit; asking for the whole
  // text joins them, moving megabytes on every key near the start.
  std::string text;
  while (text.size() < 2'000'000) text += "g.drawString(s, 1, 2);\r\n";
  OpenSource(text, "[EditorSettings]\nAutoRef=1\n");
  ASSERT_TRUE(window->Form().SettingsPage().AutoSmartRefChecked());
  ScintillaPage* source = Source();
  source->SetSelection(source->LineStart(3) + 2, 0);
  QTest::keyClicks(source, "ab");
  QTest::keyClick(source, Qt::Key_Right);
  const long gap = source->SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION);
  EXPECT_GE(gap, source->LineStart(3));
  EXPECT_LE(gap, source->LineStart(4));
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

TEST_F(KeyboardTest, F2RedrawsTheEditorThereAndThen) {
  OpenSource(kSevenLines);
  for (PageId id : {PageId::kSource, PageId::kErrors}) {
    SCOPED_TRACE(static_cast<int>(id));
    ScintillaPage* page = window->Page(id);
    window->Tabs()->setCurrentIndex(PageIndex(id));
    QTest::qWait(20);
    PaintCounter counter;
    page->viewport()->installEventFilter(&counter);
    QTest::keyClick(page, Qt::Key_F2);
    EXPECT_GE(counter.paints, 1);
    // With a modifier it is no redraw key.
    counter.paints = 0;
    QTest::keyClick(page, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(counter.paints, 0);
    page->viewport()->removeEventFilter(&counter);
  }
}

TEST_F(KeyboardTest, EditorsOwnEditingKeysChangeNothing) {
  OpenSource("class Demo {}\r\nint Two;\r\n");
  ScintillaPage* source = Source();
  const std::string unmodified = Panel(StatusPanel::kModified);
  ASSERT_FALSE(window->Form().Project().Modified());
  source->SetSelection(6, 4);  // "Demo"
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  const Qt::KeyboardModifiers ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
  const Case cases[] = {
      {"Ctrl+D duplicates", Qt::Key_D, Qt::ControlModifier},
      {"Ctrl+U lowers the case", Qt::Key_U, Qt::ControlModifier},
      {"Ctrl+Shift+U raises the case", Qt::Key_U, ctrl_shift},
      {"Ctrl+T transposes lines", Qt::Key_T, Qt::ControlModifier},
      {"Ctrl+Shift+L deletes the line", Qt::Key_L, ctrl_shift},
      {"Ctrl+Shift+Del deletes to the line end", Qt::Key_Delete, ctrl_shift},
      {"Ctrl+Shift+Backspace deletes to the line start", Qt::Key_Backspace, ctrl_shift},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sent as the window system sends them (QTest spells no Ctrl+Shift+Del).
    Click(source, c.key, c.modifiers);
    EXPECT_EQ(source->Text(), "class Demo {}\r\nint Two;\r\n");
    EXPECT_EQ(Panel(StatusPanel::kModified), unmodified);
  }
  EXPECT_FALSE(window->Form().Project().Modified());
}

TEST_F(KeyboardTest, RedoStaysOnCtrlYAndCtrlShiftZ) {
  OpenSource("abc");
  ScintillaPage* source = Source();
  source->SetSelection(3, 0);
  for (const Qt::KeyboardModifiers redo :
       {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
    QTest::keyClicks(source, "d");
    ASSERT_EQ(source->Text(), "abcd");
    QTest::keyClick(source, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(source->Text(), "abc");
    QTest::keyClick(source, redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redo);
    EXPECT_EQ(source->Text(), "abcd");
    QTest::keyClick(source, Qt::Key_Backspace);
  }
}

}  // namespace
}  // namespace bramble::testing
