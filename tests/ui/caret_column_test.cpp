// The column Up and Down aim for, on the real window: after a jump, a
// found match, an insertion, an Undo or a load the next Down starts from
// the column the caret was left in, while a person's own Up, Down, PageUp
// and PageDown keep their column through short lines.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <functional>
#include <string>

#include "editor/navigator.hpp"
#include "search/find_replace.hpp"
#include "ui/scintilla_page.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

// Every line a jump lands on is followed by a line longer than the column
// it lands in, and the first line is the longest, so a column left over
// from its end would show.
constexpr const char* kSource =
    "// a comment line long enough to leave the caret far to the right side\r\n"
    "class Demo extends java.appleApplet {\r\n"
    "  int counter = 0;\r\n"
    "  public void init() {\r\n"
    "    counter = counter + 1;\r\n"
    "    showStatus(\"the counter went up by one, as it does on each init\");\r\n"
    "  }\r\n"
    "}\r\n";

struct Caret {
  int line = 0;
  int64_t column = 0;  // characters from the line's start
  friend bool operator==(const Caret&, const Caret&) = default;
};

void PrintTo(const Caret& caret, std::ostream* out) {
  *out << "line " << caret.line << ", column " << caret.column;
}

class CaretColumnTest : public WindowFixture {
 protected:
  void OpenDemo() {
    WriteFile(dir / "Two Lines.txt", "// one\n// two\n");
    WriteFile(dir / "Bramble.ini", "[Paths]\nCompiler=" + (dir / "javac") +
                                       "\nViewer=" + (dir / "appletviewer") +
                                       "\n[Macros]\n1=" + (dir / "Two Lines.txt") + "\n");
    OpenSource(kSource, "[Markers]\n1=5\n");
  }
  Caret CaretNow() const {
    const ScintillaPage* page = Source();
    const int64_t caret = page->SelStart() + page->SelLength();
    const int line = page->LineFromPosition(caret);
    return {line, page->CharacterCount(page->LineStart(line), caret)};
  }
  int64_t LineChars(int line) const {
    return Source()->CharacterCount(Source()->LineStart(line),
                                    Source()->LineStart(line) + Source()->LineLength(line));
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Source(), static_cast<Qt::Key>(key), modifiers);
  }
  // The person's caret at the end of the first line: Up and Down aim for
  // its far column from then on.
  void EndOfFirstLine() {
    Source()->SetSelection(0, 0);
    Key(Qt::Key_End);
    ASSERT_EQ(CaretNow(), (Caret{0, LineChars(0)}));
  }
};

TEST_F(CaretColumnTest, DownAfterTheLogicMovedTheCaretStartsFromTheColumnItLeft) {
  struct Case {
    const char* name;
    std::function<void()> before;  // the person's part
    std::function<void()> move;    // the command that moves the caret
  };
  const auto end_of_first_line = [this] { EndOfFirstLine(); };
  const Case cases[] = {
      {"Go to Next Method (Ctrl+W)", end_of_first_line,
       [this] { Key(Qt::Key_W, Qt::ControlModifier); }},
      {"Go to Line Number", end_of_first_line,
       [this] {
         dialogs.ExpectForm<editor::GotoLineRequest>(editor::GotoLineResult{4});
         window->Form().MenuClick("GotoLineNumber1");
       }},
      {"a bookmark (Ctrl+1)", end_of_first_line, [this] { Key(Qt::Key_1, Qt::ControlModifier); }},
      {"Find Next (F3)", end_of_first_line,
       [this] {
         window->Form().FindReplace().SetFindDialog({"counter", {}});
         Key(Qt::Key_F3);
       }},
      {"Replace All", end_of_first_line,
       [this] {
         window->Form().FindReplace().SetReplaceDialog({" + 1", " + 2"});
         window->Form().FindReplace().ReplaceDialogReplace(search::ReplaceButton::kReplaceAll);
       }},
      {"a snippet", end_of_first_line, [this] { window->Form().MenuClick("javaawt1"); }},
      {"a user macro", end_of_first_line, [this] { window->Form().MenuClick("Macro1"); }},
      {"Undo (Ctrl+Z) of typing at the line's start",
       [this] {
         Source()->SetSelection(0, 0);
         QTest::keyClicks(Source(), QStringLiteral("abc"));
         EndOfFirstLine();
       },
       [this] { Key(Qt::Key_Z, Qt::ControlModifier); }},
      {"opening a project", end_of_first_line,
       [this] {
         const std::string other = MakeProject("Other");
         WriteFile(other, kSource);
         dialogs.ExpectOpen(other);
         Key(Qt::Key_O, Qt::ControlModifier);
         ASSERT_EQ(window->windowTitle(), QStringLiteral("Bramble - Other.java"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenDemo();
    c.before();
    const Caret before = CaretNow();
    c.move();
    const Caret left = CaretNow();
    ASSERT_NE(left, before) << "the command moved the caret";
    // The column shown is the one Down starts from.
    EXPECT_EQ(window->StatusLabel(StatusPanel::kCaret)->text().toStdString(),
              std::to_string(left.column + 1) + " : " + std::to_string(left.line + 1));
    ASSERT_GT(LineChars(left.line + 1), left.column) << "room for a column left over to show";
    Key(Qt::Key_Down);
    EXPECT_EQ(CaretNow(), (Caret{left.line + 1, left.column}));
  }
}

TEST_F(CaretColumnTest, AClickAfterTheLogicMovedTheCaretGivesDownTheClickedColumn) {
  OpenSource("a line long enough to click far into it\r\nthe second line is as long as that\r\n");
  // The logic leaves the caret at column 3, then the person clicks column 20.
  Source()->SetSelection(3, 0);
  const auto position = static_cast<unsigned long>(20);
  const int x = static_cast<int>(
      Source()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0ul, position));
  const int y = static_cast<int>(
      Source()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0ul, position));
  QTest::mouseClick(Source()->viewport(), Qt::LeftButton, {}, QPoint(x + 1, y + 2));
  ASSERT_EQ(CaretNow(), (Caret{0, 20}));
  Key(Qt::Key_Down);
  EXPECT_EQ(CaretNow(), (Caret{1, 20}));
}

TEST_F(CaretColumnTest, APersonsUpAndDownKeepTheirColumnAndHorizontalMovesSetIt) {
  // A short and an empty line, then more long lines than a page shows.
  std::string text =
      "the first line is a long one, forty-six chars\r\n"
      "short\r\n"
      "\r\n";
  for (int line = 3; line < 100; ++line) {
    text += "line " + std::to_string(line) + " is one of the long ones, well past thirty\r\n";
  }
  OpenSource(text);
  Source()->SetSelection(30, 0);  // column 30 of the first line
  struct Step {
    const char* keys;
    int key;
    Caret expected;
  };
  const auto walk = [this](std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.keys);
      Key(step.key);
      ASSERT_EQ(CaretNow(), step.expected);
    }
  };
  walk({
      {"Down onto the short line", Qt::Key_Down, {1, 5}},
      {"Down onto the empty line", Qt::Key_Down, {2, 0}},
      {"Down back to the column", Qt::Key_Down, {3, 30}},
      {"Up", Qt::Key_Up, {2, 0}},
      {"Up", Qt::Key_Up, {1, 5}},
      {"Up back to the column", Qt::Key_Up, {0, 30}},
      {"Down", Qt::Key_Down, {1, 5}},
  });
  // A page down and back up from the short line keep the column too.
  Key(Qt::Key_PageDown);
  const Caret paged = CaretNow();
  EXPECT_GT(paged.line, 3);
  EXPECT_EQ(paged.column, 30);
  Key(Qt::Key_PageUp);
  EXPECT_LT(CaretNow().line, paged.line);
  while (CaretNow().line > 0 && CaretNow().line < paged.line) Key(Qt::Key_Up);
  ASSERT_EQ(CaretNow(), (Caret{0, 30}));
  walk({
      {"Left sets a new one", Qt::Key_Left, {0, 29}},
      {"Down", Qt::Key_Down, {1, 5}},
      {"Down", Qt::Key_Down, {2, 0}},
      {"Down to the new column", Qt::Key_Down, {3, 29}},
      {"Right sets one", Qt::Key_Right, {3, 30}},
      {"Up", Qt::Key_Up, {2, 0}},
      {"Up", Qt::Key_Up, {1, 5}},
      {"Up to it", Qt::Key_Up, {0, 30}},
      {"Home sets one", Qt::Key_Home, {0, 0}},
      {"Down from it", Qt::Key_Down, {1, 0}},
      {"End sets one", Qt::Key_End, {1, 5}},
      {"Down from it", Qt::Key_Down, {2, 0}},
      {"Down to it", Qt::Key_Down, {3, 5}},
  });

  // A click puts the column where it lands.
  ScintillaPage* page = Source();
  const int64_t target = page->LineStart(3) + 12;
  const auto point = [page, target](unsigned int message) {
    return static_cast<int>(page->SendScintilla(message, 0UL, static_cast<long>(target)));
  };
  const QPoint at(point(QsciScintillaBase::SCI_POINTXFROMPOSITION) + 1,
                  point(QsciScintillaBase::SCI_POINTYFROMPOSITION) + 2);
  QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(CaretNow(), (Caret{3, 12}));
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(CaretNow(), (Caret{0, 12}));
}

}  // namespace
}  // namespace bramble::testing
