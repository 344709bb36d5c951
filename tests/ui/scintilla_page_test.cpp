// The QScintilla text page: the text-page contract every page keeps, and
// what only the widget has (keys, typing, read-only refusal, the display
// encoding it picks for the bytes it holds, the layout of very long lines).
#include "ui/scintilla_page.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/pages.hpp"
#include "support/text_page_contract.hpp"
#include "ui/long_line_layout.hpp"

namespace {

using bramble::Key;
using bramble::testing::TextPageContract;
using bramble::testing::TextPageFactory;

TextPageFactory ScintillaPageFactory() {
  return {
      .name = "ScintillaPage",
      .make_page =
          [] {
            // Shown, so that the notifications the widget raises while it
            // paints take part as they do in the window.
            auto page = std::make_unique<ScintillaPage>(bramble::PageBehaviour{});
            page->show();
            return page;
          },
      .set_clipboard_text =
          [](const std::string& text) {
            QApplication::clipboard()->setText(QString::fromStdString(text));
          },
      .clipboard_text = [] { return QApplication::clipboard()->text().toStdString(); },
      .clear_clipboard = [] { QApplication::clipboard()->clear(); },
      .settle = [] { QCoreApplication::processEvents(); },
  };
}

INSTANTIATE_TEST_SUITE_P(ScintillaPage, TextPageContract, ::testing::Values(ScintillaPageFactory()),
                         bramble::testing::TextPageFactoryName);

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

TEST_F(ScintillaPageTest, DisplaysUtf8OnlyWhenTheBytesAreValidUtf8) {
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
    EXPECT_EQ(page.IsUtf8Page(), c.utf8);
  }
}

TEST_F(ScintillaPageTest, ReadOnlyPageStillLoadsButRefusesTyping) {
  ScintillaPage errors(bramble::PageBehaviour{true, false, false, false});
  errors.Load("Demo.java:3: error\r\n");
  EXPECT_EQ(errors.Text(), "Demo.java:3: error\r\n");
  QTest::keyClicks(&errors, "xy");
  QTest::keyClick(&errors, Qt::Key_Return);
  EXPECT_EQ(errors.Text(), "Demo.java:3: error\r\n");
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

// A line far past the length from which the page lays lines out one
// character at a time, with letters of two and three bytes in it.
std::string LongLine() {
  std::string line;
  while (line.size() < 40000) line += "int a = f(\xC3\xBC) + \xE2\x82\xAC; ";
  return line;
}

long StyleAt(const ScintillaPage& page, int64_t position) {
  return page.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                            static_cast<unsigned long>(position));
}

TEST_F(ScintillaPageTest, LongLineIsLaidOutCharacterByCharacterUntilOrdinaryTextIsLoaded) {
  page.resize(640, 200);
  page.show();
  // The long line lies below the view, where only the load itself styles it.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "short\r\n";
  const int64_t long_start = static_cast<int64_t>(text.size());
  text += LongLine();
  const int64_t long_end = static_cast<int64_t>(text.size());
  text += "\r\nlast\r\n";
  page.SetWordWrap(true);
  page.Load(text);
  EXPECT_TRUE(page.LongLineLayoutOn());
  EXPECT_EQ(page.Text(), text);
  EXPECT_TRUE(page.WordWrapOn());
  // Styled before anything (a caret scrolled into view, a paint) can lay
  // the line out: every ASCII character of the long line starts a segment
  // of its own, its style differing from the one before, and the other
  // bytes of a letter stay with it. Short lines keep the plain style.
  int mismatches = 0;
  for (int64_t i = 0; i < long_start; ++i) mismatches += StyleAt(page, i) != 0;
  for (int64_t i = long_start + 1; i < long_end; ++i) {
    const bool starts_segment = static_cast<unsigned char>(text[i]) < 0x80;
    if ((StyleAt(page, i) != StyleAt(page, i - 1)) != starts_segment) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);

  page.SetSelection(long_end, 0);
  page.ScrollCaretIntoView();
  QTest::keyClicks(&page, "xy");
  page.Repaint();
  EXPECT_EQ(page.Text(), text.substr(0, long_end) + "xy" + text.substr(long_end));

  page.Load("short\r\nlines\r\n");
  page.Repaint();
  EXPECT_FALSE(page.LongLineLayoutOn());
  EXPECT_EQ(page.SendScintilla(QsciScintillaBase::SCI_GETLAYOUTCACHE),
            QsciScintillaBase::SC_CACHE_CARET);
  for (int64_t i = 0; i < page.Length(); ++i) EXPECT_EQ(StyleAt(page, i), 0) << i;
}

// Scintilla's cache of measured segments is large only once the page's
// text could hold a long line, whichever way the text got there, and stays
// large after.
TEST(ScintillaPageCache, SegmentCacheGrowsOnceTheTextCouldHoldALongLine) {
  const auto cache = [](const ScintillaPage& page) {
    return page.SendScintilla(QsciScintillaBase::SCI_GETPOSITIONCACHE);
  };
  const long large = static_cast<long>(long_line_layout::kPositionCacheEntries);
  struct Case {
    const char* how;
    std::function<void(ScintillaPage&)> grow;
  };
  const Case cases[] = {
      {"load", [](ScintillaPage& page) { page.Load(LongLine()); }},
      {"replace", [](ScintillaPage& page) { page.ReplaceSelection(LongLine()); }},
      {"paste",
       [](ScintillaPage& page) {
         QApplication::clipboard()->setText(QString::fromStdString(LongLine()));
         page.PasteFromClipboard();
       }},
  };
  for (const Case& each : cases) {
    ScintillaPage page(bramble::PageBehaviour{});
    page.resize(640, 200);
    page.show();
    page.Load("class Demo {}\r\n");
    QTest::keyClicks(&page, "int x;");
    EXPECT_LT(cache(page), large) << each.how;
    each.grow(page);
    QCoreApplication::processEvents();
    EXPECT_EQ(cache(page), large) << each.how;
    page.Load("short\r\n");
    EXPECT_EQ(cache(page), large) << each.how;
  }
}

// A page that makes its looks when it first shows, told the same as a page
// that made them at once, shows the same once shown: its text with its
// lexer, colours, font and margins.
TEST(ScintillaPageLooks, APageMadeOnShowShowsAsOneMadeAtOnce) {
  const bramble::Rgb white{255, 255, 255};
  const bramble::Rgb navy{0, 0, 128};
  const std::string html = "<html>\r\n<body bgcolor=\"red\">\r\n</body>\r\n</html>\r\n";
  const std::string java = "class Demo { int n = 1; } // note\r\n";
  struct Case {
    const char* name;
    bramble::PageBehaviour behaviour;
    std::string text;
  };
  const Case cases[] = {
      {"html", bramble::kPageTable[bramble::PageIndex(bramble::PageId::kHtml)].keys, html},
      {"errors", bramble::kPageTable[bramble::PageIndex(bramble::PageId::kErrors)].keys, java},
      {"source", bramble::kPageTable[bramble::PageIndex(bramble::PageId::kSource)].keys, java},
  };
  const auto tell = [&](ScintillaPage& page, const Case& each) {
    page.SetKeywords({"class", "int"});
    page.SetColors(white, navy);
    page.SetSyntaxColors(true);
    page.Load(each.text);
    page.SetLineMarks(bramble::MarkLayer::kBookmarks,
                      {{.line = 1, .kind = bramble::MarkKind::kBookmark, .digit = 3}});
  };
  for (const Case& each : cases) {
    ScintillaPage at_once(each.behaviour);
    ScintillaPage on_show(each.behaviour, nullptr, ScintillaPage::Looks::kOnShow);
    tell(at_once, each);
    tell(on_show, each);
    EXPECT_FALSE(on_show.LooksBuilt()) << each.name;
    for (ScintillaPage* page : {&at_once, &on_show}) {
      page->resize(400, 200);
      page->show();
      page->Repaint();
    }
    EXPECT_TRUE(on_show.LooksBuilt()) << each.name;
    const auto get = [](const ScintillaPage& page, unsigned int message, unsigned long w = 0) {
      return page.SendScintilla(message, w);
    };
    EXPECT_EQ(get(on_show, QsciScintillaBase::SCI_GETLEXER),
              get(at_once, QsciScintillaBase::SCI_GETLEXER))
        << each.name;
    EXPECT_EQ(get(on_show, QsciScintillaBase::SCI_GETMARGINS),
              get(at_once, QsciScintillaBase::SCI_GETMARGINS))
        << each.name;
    EXPECT_EQ(on_show.font(), at_once.font()) << each.name;
    EXPECT_EQ(on_show.MarginTextOf(1), at_once.MarginTextOf(1)) << each.name;
    EXPECT_EQ(on_show.Text(), each.text) << each.name;
    EXPECT_TRUE(on_show.grab().toImage() == at_once.grab().toImage()) << each.name;
  }
}

TEST_F(ScintillaPageTest, HorizontalRangeStartsAfreshWithEachText) {
  page.resize(640, 200);
  page.show();
  auto scroll_width = [&] { return page.SendScintilla(QsciScintillaBase::SCI_GETSCROLLWIDTH); };
  page.Load(LongLine());
  page.Repaint();
  // The editor widens the range on a timer after the paint that saw the line.
  EXPECT_TRUE(QTest::qWaitFor([&] { return scroll_width() > 100000; }, 2000));
  page.Load("short\r\nlines\r\n");
  page.Repaint();
  QTest::qWait(100);
  EXPECT_LT(scroll_width(), page.width());
}

TEST_F(ScintillaPageTest, CharacterCountAgreesWithTheEditorsOwnCount) {
  // Runs of ASCII long and short, letters of two to four bytes, and the
  // broken sequences an edit can leave in a UTF-8 page: a stray
  // continuation byte, a lead byte without its continuation, an overlong
  // form.
  page.Load("abcdefghijkl \xC3\xBC\xE2\x82\xAC\xF0\x9D\x84\x9E 0123456789\r\nx");
  ASSERT_TRUE(page.IsUtf8Page());
  page.SetSelection(13, 0);
  page.ReplaceSelection("\x80q\xC3r\xC0\xAFs");
  const int64_t length = page.Length();
  for (int64_t from = 0; from <= length; ++from) {
    for (int64_t to = from; to <= length; ++to) {
      const long expected =
          page.SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS,
                             static_cast<unsigned long>(from), static_cast<long>(to));
      ASSERT_EQ(page.CharacterCount(from, to), expected) << from << ".." << to;
    }
  }
}

long GapPosition(const ScintillaPage& page) {
  return page.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION);
}

TEST_F(ScintillaPageTest, RangeViewLeavesTheTextAroundTheLastEditWhereItLies) {
  // The editor keeps its text in two parts around the last edit; the whole
  // text in one piece means moving everything after the edit, which near
  // the start of a large text costs as much as copying it.
  std::string text;
  while (text.size() < 2'000'000) text += "int value = 42;\r\n";
  page.Load(text);
  page.SetSelection(100, 0);
  page.ReplaceSelection("x");
  text.insert(100, "x");
  ASSERT_EQ(GapPosition(page), 101);
  EXPECT_EQ(page.RangeView(0, 50), text.substr(0, 50));
  EXPECT_EQ(page.RangeView(2000, 2100), text.substr(2000, 100));
  EXPECT_EQ(GapPosition(page), 101);
  // A range across the two parts joins them by moving the few bytes
  // between its start and the edit.
  EXPECT_EQ(page.RangeView(90, 120), text.substr(90, 30));
  EXPECT_GE(GapPosition(page), 90);
  EXPECT_LE(GapPosition(page), 101);
  // What the whole text costs, for contrast: everything moves.
  EXPECT_EQ(page.TextView(), text);
  EXPECT_EQ(GapPosition(page), page.Length());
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
      {Qt::Key_F2, Qt::NoModifier, Key::kF2, false, false, false},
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
  // The key goes down, then auto-repeat arrives as release/press pairs
  // marked as repeats.
  QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(&page, &first);
  for (int i = 0; i < 2; ++i) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(&page, &release);
    QApplication::sendEvent(&page, &press);
  }
  QKeyEvent last(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(&page, &last);
  EXPECT_EQ(presses, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(page.LineCount(), 3);
}

// What the window system sends, with the native scan code that tells a key
// at its press and its release: Shift makes "#" of the 3 (X11 code 12).
TEST(ScintillaPageKeys, AReleaseIsReportedOnlyAfterItsPressHereAndAsItWasPressed) {
  ScintillaPage page(bramble::PageBehaviour{});
  std::vector<bramble::KeyStroke> released;
  page.SetKeyHandler([&](bramble::KeyStroke stroke, bool pressed) {
    if (!pressed) released.push_back(stroke);
  });
  const auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                        quint32 scan_code) {
    QKeyEvent event(type, key, modifiers, scan_code, 0, 0);
    QApplication::sendEvent(&page, &event);
  };
  constexpr quint32 kReturnCode = 36;
  constexpr quint32 kThreeCode = 12;
  // The Enter that closed a box comes up here without its press.
  send(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, kReturnCode);
  EXPECT_TRUE(released.empty());
  // Ctrl+Shift+3 let go modifiers first: the 3 comes up as a plain "3".
  send(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, kThreeCode);
  send(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, kThreeCode);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0], (bramble::KeyStroke{Key::kDigit3, true, true}));
  // Pressed here, but the page lost the focus before it came up.
  send(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, kReturnCode);
  QFocusEvent focus_out(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(&page, &focus_out);
  send(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, kReturnCode);
  EXPECT_EQ(released.size(), 1u);
}

}  // namespace
