// Source navigation through the Search menu: Go to Line Number with its
// form, Match Bracket, and Go to Next / Previous Method, on the form with
// scripted dialogs. Texts mark the caret with '|' and where it must land
// with '^'; lines are written with "\n" and become CR LF.
#include "editor/navigator.hpp"

#include <gtest/gtest.h>

#include <string>

#include "editor/navigation.hpp"
#include "support/form_fixture.hpp"
#include "tools/source_scans.hpp"

namespace bramble::testing {
namespace {

using editor::GotoLineRequest;
using editor::GotoLineResult;

struct Marked {
  std::string text;
  int64_t caret = 0;
  int64_t target = -1;  // -1: the caret stays
};

Marked Parse(std::string_view marked) {
  Marked result;
  for (const char c : marked) {
    if (c == '|') {
      result.caret = static_cast<int64_t>(result.text.size());
    } else if (c == '^') {
      result.target = static_cast<int64_t>(result.text.size());
    } else if (c == '\n') {
      result.text += "\r\n";
    } else {
      result.text += c;
    }
  }
  return result;
}

class NavigatorTest : public FormFixture {
 protected:
  MemoryPage& Source() { return PageOf(PageId::kSource); }

  // Loads the marked text, puts the caret, runs the command and checks
  // where the caret went; returns the boxes shown.
  void ExpectJump(const char* command, std::string_view marked) {
    const Marked m = Parse(marked);
    Source().Load(m.text);
    Source().SetSelection(m.caret, 0);
    const int focus = Source().FocusCount();
    form->MenuClick(command);
    const int64_t expected = m.target < 0 ? m.caret : m.target;
    EXPECT_EQ(Source().SelStart(), expected) << command << " on [" << marked << "]";
    EXPECT_EQ(Source().SelLength(), 0) << command << " on [" << marked << "]";
    EXPECT_EQ(Source().FocusCount(), focus + (m.target < 0 ? 0 : 1))
        << command << " on [" << marked << "]: a jump focuses the page, no jump leaves it";
  }
};

TEST_F(NavigatorTest, GoToLineJumpsToTheStartOfTheChosenLine) {
  Create();
  struct Case {
    const char* text;
    int32_t chosen;
    int32_t line_count;  // what the form was told
    int64_t caret;
  };
  const Case cases[] = {
      {"a\r\nbb\r\nc", 1, 3, 0},
      {"a\r\nbb\r\nc", 2, 3, 3},
      {"a\r\nbb\r\nc", 3, 3, 7},
      {"a\r\nbb\r\nc", 4, 3, 8},  // one past the last line: the end of the text
      {"a\r\nbb\r\n", 3, 2, 7},   // an empty last line is no line
      {"", 1, 0, 0},
      {"a\r\nbb\r\nc", 99, 3, 8},  // held to the range, as the form holds it
      {"a\r\nbb\r\nc", -5, 3, 0},
  };
  for (const Case& c : cases) {
    Source().Load(c.text);
    Source().SetSelection(1, 0);
    dialogs.ExpectForm<GotoLineRequest>(GotoLineResult{c.chosen});
    form->MenuClick("GotoLineNumber1");
    ASSERT_FALSE(dialogs.FormRequests<GotoLineRequest>().empty());
    EXPECT_EQ(dialogs.FormRequests<GotoLineRequest>().back().line_count, c.line_count) << c.text;
    EXPECT_EQ(Source().SelStart(), std::min<int64_t>(c.caret, Source().Length()))
        << c.text << " line " << c.chosen;
    EXPECT_EQ(Source().SelLength(), 0);
  }
}

TEST_F(NavigatorTest, GoToLineCancelledLeavesTheCaretAndThePanel) {
  TMainForm& f = Create();
  Source().Load("a\r\nbb\r\nc");
  Source().SetSelection(4, 1);
  const std::string panel = f.StatusText(StatusPanel::kCaret);
  dialogs.ExpectForm<GotoLineRequest>(std::nullopt);
  f.MenuClick("GotoLineNumber1");
  EXPECT_EQ(Source().SelStart(), 4);
  EXPECT_EQ(Source().SelLength(), 1);
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), panel);
}

TEST_F(NavigatorTest, AJumpRefreshesTheCaretPanelAndTheSmartRefLine) {
  WriteFile(dir / "bramble.ref", "public=visible everywhere\r\n");
  TMainForm& f = Create();
  Source().Load("int a;\r\nint b;\r\npublic int c;\r\n");
  dialogs.ExpectForm<GotoLineRequest>(GotoLineResult{2});
  f.MenuClick("GotoLineNumber1");
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "1 : 2");  // column : line
  Source().SetSelection(0, 0);
  f.MenuClick("GotoNextMethod1");
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "1 : 3");
  EXPECT_EQ(f.SmartRef().Panels().reference, "visible everywhere");
}

TEST_F(NavigatorTest, MatchBracketCountsOnlyItsKindInCode) {
  Create();
  const char* cases[] = {
      "f|(a(b), c^) + g(x)",
      "x = |{ \"}\" ^};",  // a brace in a string is passed over
      "f|( //)\n^)",       // so is one after a line comment
      "|{\n/* } */\n^}",   // and one in a block comment over lines
      "|{ \"\n}\" ^}",     // a string that runs over a line break
      "|( ] } ^)",         // other kinds are not counted
      "|[[a][b]^]",
      "a|[\n\n  b[c]\n^]",
      "|(a",       // unmatched: nothing happens, no box
      "|(\"a)",    // the ")" is inside a string to the end
      "|( */ ^)",  // a comment end alone is no comment
      "(|(^)",
  };
  for (const char* marked : cases) ExpectJump("MatchBracket1", marked);
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(NavigatorTest, MatchBracketTakesTheCharacterJustAfterTheCaret) {
  Create();
  // The caret is the selection's end; its line is the selection start's.
  Source().Load("ab(c)");
  Source().SetSelection(0, 2);
  form->MenuClick("MatchBracket1");
  EXPECT_EQ(Source().SelStart(), 4);
  EXPECT_EQ(Source().SelLength(), 0);
  const char* stops[] = {
      "|)",      // a closing bracket
      "a|bc",    // a letter
      "ab|",     // the end of the line
      "ab|\n(",  // the end of a line with a bracket on the next
      "|",       // an empty page
      "|<a>",
  };
  for (const char* marked : stops) {
    dialogs.ExpectStop();
    ExpectJump("MatchBracket1", marked);
  }
  EXPECT_EQ(dialogs.Texts(Box::kStop),
            std::vector<std::string>(std::size(stops), "Unable to find the starting bracket!"));
}

// Lines 1 to 11 of one source, for walking in both directions.
constexpr const char* kWalk =
    "int a;\n"                       // 1
    "public void run() {\n"          // 2: at the first position
    "    private int x;\n"           // 3: after blanks
    "  publicity = 1;\n"             // 4
    "  public\n"                     // 5: the word at the end of the line
    "  // public int y;\n"           // 6
    "/* public int z;\n"             // 7
    "   private int w; */ int q;\n"  // 8: still inside the comment
    "\tprotected int r;\n"           // 9: after a tab
    "  s = \" public \";\n"          // 10: inside a string
    "package p;";                    // 11

int64_t StartOfLine(const std::string& text, int line) {
  int64_t position = 0;
  for (int i = 1; i < line; ++i) position = text.find("\r\n", position) + 2;
  return position;
}

TEST_F(NavigatorTest, NextAndPreviousMethodWalkFromDeclarationToDeclaration) {
  Create();
  const std::string text = Parse(kWalk).text;
  struct Case {
    const char* command;
    int caret_line;
    int target_line;  // 0: no jump
  };
  const Case cases[] = {
      {"GotoNextMethod1", 1, 2},
      {"GotoNextMethod1", 2, 3},
      {"GotoNextMethod1", 3, 9},
      {"GotoNextMethod1", 6, 9},  // the comment opens on line 7
      {"GotoNextMethod1", 7, 8},  // every scan starts afresh below the caret
      {"GotoNextMethod1", 9, 11},
      {"GotoNextMethod1", 11, 0},  // the last line
      {"GotoPreviousMethod1", 11, 9},
      {"GotoPreviousMethod1", 9, 3},  // over the comment, seen from its end
      {"GotoPreviousMethod1", 8, 7},  // from inside it, its "/*" means nothing
      {"GotoPreviousMethod1", 3, 2},
      {"GotoPreviousMethod1", 2, 0},
      {"GotoPreviousMethod1", 1, 0},  // the first line
  };
  for (const Case& c : cases) {
    Source().Load(text);
    // At the end of the caret's line: any place on it will do.
    const int64_t line_end = c.caret_line == 11 ? static_cast<int64_t>(text.size())
                                                : StartOfLine(text, c.caret_line + 1) - 2;
    Source().SetSelection(line_end, 0);
    const int64_t before = Source().SelStart();
    form->MenuClick(c.command);
    const int64_t expected = c.target_line == 0 ? before : StartOfLine(text, c.target_line);
    EXPECT_EQ(Source().SelStart(), expected) << c.command << " from line " << c.caret_line;
  }
}

TEST_F(NavigatorTest, PreviousMethodLeavesOutEverythingFromTheFirstLineComment) {
  Create();
  const char* cases[] = {
      "^private int z; // note\nint y; // private z\n// public int x;\nint |k;",
      "^public class A {\n/* public int a;\n   private int b; */\nint |c;",
      // Even a "//" in a string cuts its line, and the quote left over holds
      // the lines above inside a string.
      "public int a;\n s = \" // \"; public int b;\n|x",
      "^public int a;\n\"\n public int b;\n\"\n|x",  // a string over lines, seen from its end
  };
  for (const char* marked : cases) ExpectJump("GotoPreviousMethod1", marked);
}

TEST_F(NavigatorTest, CommandsWaitForTheSourcePage) {
  TMainForm& f = Create();
  Source().Load("int a;\r\npublic int b;\r\n");
  f.PageControlChange(PageId::kLogbook);
  f.MenuClick("GotoNextMethod1");
  f.MenuClick("MatchBracket1");
  f.MenuClick("GotoLineNumber1");
  EXPECT_EQ(Source().SelStart(), 0);
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_TRUE(dialogs.FormRequests<GotoLineRequest>().empty());
}

// Walking down with Next Method visits the lines the summary lists, as both
// stop a line's scan at its declaration; only the caret's own line is never
// a target.
TEST_F(NavigatorTest, WalkingDownVisitsEverySummaryLine) {
  TMainForm& f = Create();
  std::string text = "class Start {\r\n";
  for (int i = 0; i < 200; ++i) {
    text += "/* part " + std::to_string(i) + "\r\n   public not here */ int v" + std::to_string(i) +
            ";\r\n";
    text += i % 3 ? "public class C" + std::to_string(i) + " {\r\n" : "\tprivate int f;\r\n";
    text += "  String s = \"class x \"; // public y\r\n";
    text += i % 4 ? "  protected void m() { /* \"\r\n" : "  int k = '\"';\r\n";
    text += "  }\r\n";
  }
  Source().Load(text);
  std::vector<int> visited;
  while (true) {
    const int64_t before = Source().SelStart();
    f.MenuClick("GotoNextMethod1");
    if (Source().SelStart() == before) break;
    visited.push_back(Source().LineFromPosition(Source().SelStart()) + 1);
  }
  std::vector<int> listed;
  for (const tools::SummaryEntry& entry : tools::SummaryEntries(text)) {
    if (entry.line > 1) listed.push_back(entry.line);
  }
  EXPECT_GT(listed.size(), 100u);
  EXPECT_EQ(visited, listed);
}

}  // namespace
}  // namespace bramble::testing
