// What released keys do in the four editors: Auto Indent on Enter, the
// Insert toggle, the F2 redraw, and the exact modifiers each binding asks for.
#include "editor/key_bindings.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "editor/auto_indent.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using editor::Modifiers;

TEST(ModifiersTest, EachBindingAsksForExactlyItsModifiers) {
  struct Case {
    KeyStroke stroke;
    Modifiers modifiers;
  };
  // key, shift, ctrl, alt, mouse button
  const Case cases[] = {
      {{Key::kF2}, Modifiers::kNone},
      {{Key::kF2, true}, Modifiers::kOther},
      {{Key::kF2, false, true}, Modifiers::kCtrl},
      {{Key::kF2, true, true}, Modifiers::kCtrlShift},
      {{Key::kF2, false, true, true}, Modifiers::kOther},
      {{Key::kF2, true, true, true}, Modifiers::kOther},
      {{Key::kF2, false, false, true}, Modifiers::kOther},
      {{Key::kF2, false, false, false, true}, Modifiers::kOther},
      {{Key::kF2, false, true, false, true}, Modifiers::kOther},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editor::ModifiersOf(c.stroke), c.modifiers)
        << c.stroke.shift << c.stroke.ctrl << c.stroke.alt << c.stroke.mouse_button;
  }
}

TEST(IndentationToCopyTest, CopiesTheLeadingBlanksOfTheLineAboveUpToTheBreak) {
  struct Case {
    const char* text;
    int64_t caret;  // just after the inserted CR LF
    const char* indentation;
  };
  const Case cases[] = {
      {"\t\t x = 1;\r\n", 11, "\t\t "},
      {"class A {\r\n", 11, ""},
      {"x\r\n  y\r\n", 8, "  "},  // only the line above counts
      {"    foo\r\nbar", 9, "    "},
      {"  \r\n", 4, "  "},     // a line of blanks only
      {"  a\r\n\r\n", 7, ""},  // the line above is empty
      {"\r\n", 2, ""},         // nothing above the break
      {"\r\n", 0, ""},
      {" \r\n", 3, " "},  // the character at position 0 still counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editor::IndentationToCopy(c.text, c.caret), c.indentation) << c.text;
  }
}

class KeyBindingsTest : public FormFixture {
 protected:
  MemoryPage& Source() { return PageOf(PageId::kSource); }
  // Enter as the editor sees it: pressed, the line break typed, released.
  void Enter(KeyStroke stroke) {
    form->PageEvents().EditorKeyDown(PageId::kSource, stroke);
    Source().ReplaceSelection("\r\n");
    form->PageEvents().EditorKeyUp(PageId::kSource, stroke);
  }
};

TEST_F(KeyBindingsTest, EnterWithAutoIndentCopiesTheIndentationToTheNewLine) {
  TMainForm& f = Create();
  struct Case {
    const char* what;
    const char* text;
    int64_t caret;
    KeyStroke stroke;
    bool auto_indent;
    const char* after;
  };
  const KeyStroke enter{Key::kReturn};
  const Case cases[] = {
      {"two tabs and a space", "\t\t x = 1;", 9, enter, true, "\t\t x = 1;\r\n\t\t "},
      {"a letter first", "class A {", 9, enter, true, "class A {\r\n"},
      {"Auto Indent unchecked", "\t\t x", 4, enter, false, "\t\t x\r\n"},
      {"middle of a line", "    foobar", 7, enter, true, "    foo\r\n    bar"},
      {"with Shift", "  x", 3, {Key::kReturn, true}, true, "  x\r\n"},
      {"with Ctrl", "  x", 3, {Key::kReturn, false, true}, true, "  x\r\n"},
      {"with Alt", "  x", 3, {Key::kReturn, false, false, true}, true, "  x\r\n"},
  };
  for (const Case& c : cases) {
    f.SettingsPage().ProjectSettingChanged(SettingField::kAutoIndent, {c.auto_indent, {}});
    Source().Load(c.text);
    Source().SetSelection(c.caret, 0);
    Enter(c.stroke);
    EXPECT_EQ(Source().Text(), c.after) << c.what;
    // The caret stands after what was inserted, at the new line's text.
    const std::string after = c.after;
    const size_t tail = std::string(c.text).size() - static_cast<size_t>(c.caret);
    EXPECT_EQ(Source().SelStart(), static_cast<int64_t>(after.size() - tail)) << c.what;
  }
}

TEST_F(KeyBindingsTest, InsertTogglesTheEditablePagesAndLeavesErrorMessagesReadOnly) {
  TMainForm& f = Create();
  f.PageControlChange(PageId::kErrors);
  f.PageEvents().EditorKeyDown(PageId::kErrors, {Key::kInsert});
  f.PageEvents().EditorKeyUp(PageId::kErrors, {Key::kInsert});
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Read Only");
  for (PageId page : {PageId::kSource, PageId::kHtml, PageId::kLogbook}) {
    EXPECT_TRUE(f.PageStatus().InsertMode(page)) << static_cast<int>(page);
  }
  for (PageId page : {PageId::kSource, PageId::kHtml, PageId::kLogbook}) {
    f.PageControlChange(page);
    f.PageEvents().EditorKeyUp(page, {Key::kInsert});
    EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Overwrite") << static_cast<int>(page);
  }
}

// A page that counts its redraws.
class CountingPage : public MemoryPage {
 public:
  void Repaint() override { ++repaints; }
  int repaints = 0;
};

TEST_F(KeyBindingsTest, F2RedrawsTheEditorItWasReleasedIn) {
  std::array<CountingPage, kTextPageCount> counting;
  TMainForm f(TextPages{&counting[0], &counting[1], &counting[2], &counting[3]}, dialogs, dialogs,
              *platform);
  f.FormCreate();
  constexpr PageId kPages[] = {PageId::kSource, PageId::kErrors, PageId::kHtml, PageId::kLogbook};
  for (PageId page : kPages) {
    for (CountingPage& p : counting) p.repaints = 0;
    // With a modifier F2 is no redraw.
    f.PageEvents().EditorKeyUp(page, {Key::kF2, true});
    f.PageEvents().EditorKeyUp(page, {Key::kF2, false, true});
    f.PageEvents().EditorKeyUp(page, {Key::kF2, false, false, true});
    EXPECT_EQ(counting[PageIndex(page)].repaints, 0) << "F2 with a modifier on " << PageIndex(page);
    f.PageEvents().EditorKeyUp(page, {Key::kF2});
    for (PageId other : kPages) {
      EXPECT_EQ(counting[PageIndex(other)].repaints, other == page ? 1 : 0)
          << "F2 on " << PageIndex(page) << ", page " << PageIndex(other);
    }
  }
}

}  // namespace
}  // namespace bramble::testing
