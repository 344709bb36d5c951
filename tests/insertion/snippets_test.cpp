// The fixed snippets: their shapes, the name prompts, and where a block
// lands in the Source Code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "insertion/snippet_table.hpp"
#include "insertion_fixture.hpp"

namespace bramble::testing {
namespace {

using insertion::NamePrompt;
using insertion::Snippet;
using insertion::SnippetLines;
using insertion::SnippetTable;

// An unknown item throws, so a misspelt name fails the test with that name in the message instead
// of reading past the table's end.
const Snippet& SnippetOf(std::string_view item) {
  const auto table = SnippetTable();
  const auto it =
      std::find_if(table.begin(), table.end(), [&](const Snippet& s) { return s.item == item; });
  if (it == table.end()) throw std::logic_error("no snippet " + std::string(item));
  return *it;
}

// Page text of lines, each followed by CR LF.
std::string PageLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(SnippetShapeTest, TheHeaderIsNineCommentLinesOfEightyCharacters) {
  const std::vector<std::string> header = SnippetLines(SnippetOf("Header1"), "");
  // This has to be an assertion, because the checks below index the third line and take the first
  // and last.
  ASSERT_EQ(header.size(), 9u);
  for (const std::string& line : header) {
    EXPECT_EQ(line.size(), 80u) << line;
    EXPECT_EQ(line.substr(0, 2), "/*") << line;
    // With 80 characters the last two start at 78. The size check above doesn't stop the test, so
    // a line shorter than 78 would make substr throw here.
    EXPECT_EQ(line.substr(78), "*/") << line;
  }
  // Two characters open the rule and two close it, which leaves 76 dashes to reach 80.
  const std::string rule = "/*" + std::string(76, '-') + "*/";
  EXPECT_EQ(header.front(), rule);
  EXPECT_EQ(header.back(), rule);
  EXPECT_EQ(header[2].substr(0, 38), "/*  <program name> <program version>  ");
  EXPECT_EQ(SnippetLines(SnippetOf("SeparatorLine1"), ""), std::vector<std::string>{rule});
}

TEST(SnippetShapeTest, TheAppletTemplateCarriesTheNameInItsClassLines) {
  const Snippet& applet = SnippetOf("AppletTemplate1");
  EXPECT_EQ(applet.prompt, NamePrompt::kAppletName);
  const std::vector<std::string> lines = SnippetLines(applet, "Hello");
  // The 25 lines are five up to the first method, five methods of three lines, four blank lines
  // between them and the closing line.
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[3], "  public class Hello extends Applet");
  EXPECT_EQ(lines[24], "  } // Hello");
  // The blank lines between the methods are two blanks, not empty.
  for (size_t i : {2u, 8u, 12u, 16u, 20u}) EXPECT_EQ(lines[i], "  ") << i;
  // The methods in order, each opened and closed at four blanks.
  const char* const methods[] = {"start()", "init()", "paint(Graphics g)", "stop()", "destroy()"};
  for (size_t m = 0; m < std::size(methods); ++m) {
    const size_t first = 5 + 4 * m;
    EXPECT_EQ(lines[first], std::string("    public void ") + methods[m]);
    EXPECT_EQ(lines[first + 1], "    {");
    // Only the characters before the parenthesis are kept: find gives 5 for "paint(Graphics g)",
    // so the closing comment must read "paint" without the parameters.
    const std::string name(methods[m], std::string_view(methods[m]).find('('));
    EXPECT_EQ(lines[first + 2], "    } // " + name);
  }
}

TEST(SnippetShapeTest, MethodTemplatesTakeVisibilityTypeAndName) {
  struct Case {
    const char* item;
    std::vector<std::string> lines;
  };
  // The three cases vary type and visibility. The item ending in 1 is public and those ending in 2
  // are private, and the name must appear both in the signature and after the closing brace.
  const Case cases[] = {
      {"Int1", {"    public int count()", "    {", "    } // count"}},
      {"String2", {"    private String count()", "    {", "    } // count"}},
      {"Void2", {"    private void count()", "    {", "    } // count"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnippetOf(c.item).prompt, NamePrompt::kMethodName) << c.item;
    EXPECT_EQ(SnippetLines(SnippetOf(c.item), "count"), c.lines) << c.item;
  }
}

TEST(SnippetShapeTest, HandlersCloseWithTheirCaptionAndAskForNoName) {
  struct Case {
    const char* item;
    std::vector<std::string> lines;
  };
  // The closing comment follows the menu caption, not the Java method: windowOpening1 opens
  // windowOpened but closes with windowOpening.
  const Case cases[] = {
      {"action1", {"    public boolean action(Event e, Object o)", "    {", "    } // action"}},
      {"windowOpening1",
       {"    public void windowOpened(WindowEvent e)", "    {", "    } // windowOpening"}},
      {"keyTyped1", {"    public void keyTyped(KeyEvent e)", "    {", "    } // keyTyped"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnippetOf(c.item).prompt, NamePrompt::kNone) << c.item;
    // A name is passed although the snippet doesn't ask for one, to show that it leaves no trace
    // in the lines.
    EXPECT_EQ(SnippetLines(SnippetOf(c.item), "ignored"), c.lines) << c.item;
  }
}

class SnippetCommandTest : public InsertionFixture {};

TEST_F(SnippetCommandTest, TheAppletPromptOffersTheProjectNameAndInsertsTheWholeTemplate) {
  Start();
  OpenProject("Hello");
  // The answer is queued before the click, because the prompt opens and is answered while
  // MenuClick runs.
  dialogs.ExpectInput("Hello");
  form->MenuClick("AppletTemplate1");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  // The recorded text joins the title, the question and the offered value with line feeds. The
  // last part is the project's base name.
  EXPECT_EQ(dialogs.Shown()[0].text, "Applet Name\nPlease enter the applets name:\nHello");
  EXPECT_EQ(Source().Text(), PageLines(SnippetLines(SnippetOf("AppletTemplate1"), "Hello")));
  // The page was empty, so the start of the line after the block is also the end of the text.
  EXPECT_EQ(Source().SelStart(), Source().Length());
  EXPECT_EQ(Source().SelLength(), 0);
  EXPECT_TRUE(form->Project().Modified());
  EXPECT_EQ(form->StatusText(StatusPanel::kModified), "Modified");
}

TEST_F(SnippetCommandTest, MethodPromptsOfferNewMethodAndTheNameGoesInUnchanged) {
  Start();
  SetSource("", 0);
  // The name is not a valid Java identifier on purpose: it is inserted as typed, in both the
  // signature and the closing comment.
  dialogs.ExpectInput("my odd name!");
  form->MenuClick("Double1");
  EXPECT_EQ(dialogs.Shown()[0].text, "Method Name\nPlease enter the methods name:\nnewMethod");
  EXPECT_EQ(Source().Text(),
            "    public double my odd name!()\r\n    {\r\n    } // my odd name!\r\n");
}

TEST_F(SnippetCommandTest, CancelOrAnEmptyNameInsertsNothing) {
  Start();
  OpenProject("Hello", "class Hello {}\r\n");
  for (const char* item : {"AppletTemplate1", "Void1", "Char2"}) {
    // An answer without a value is Cancel, and the empty string is a prompt confirmed with nothing
    // in it. Both must leave the page as it was, and each pass relies on that, since the project
    // is opened only once.
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>{}, std::optional<std::string>{""}}) {
      // A real selection, not just a caret, is set before each prompt so that the checks can tell
      // whether it was moved or collapsed.
      Source().SetSelection(3, 2);
      dialogs.ExpectInput(answer);
      form->MenuClick(item);
      EXPECT_EQ(Source().Text(), "class Hello {}\r\n") << item;
      EXPECT_EQ(Source().SelStart(), 3) << item;
      EXPECT_EQ(Source().SelLength(), 2) << item;
      EXPECT_FALSE(form->Project().Modified()) << item;
    }
  }
}

TEST_F(SnippetCommandTest, ABlockGoesAboveTheCaretLineWithoutSplittingIt) {
  Start();
  // The first line takes 3 characters with its CR LF, so 3 + 6 is just before "Hello". The block
  // must go in at 3, the start of that line.
  SetSource("a\r\nclass Hello {}\r\nz\r\n", 3 + 6);  // inside "class Hello"
  dialogs.ExpectInput("run");
  form->MenuClick("Void1");
  EXPECT_EQ(Source().Text(),
            "a\r\n    public void run()\r\n    {\r\n    } // run\r\nclass Hello {}\r\nz\r\n");
  // Lines count from 0: "a" is 0, the block is 1 to 3, and the old caret line is now 4. The caret
  // goes to its start and doesn't keep its column of 6.
  EXPECT_EQ(Source().SelStart(), Source().LineStart(4));
  EXPECT_EQ(Source().SelLength(), 0);
  // The three lines are one step to undo.
  form->MenuClick("Undo1");
  EXPECT_EQ(Source().Text(), "a\r\nclass Hello {}\r\nz\r\n");
  EXPECT_FALSE(Source().CanUndo());
}

TEST_F(SnippetCommandTest, ASelectionStaysInThePageBelowTheBlock) {
  Start();
  // From the middle of line 2 into line 3.
  SetSource("one\r\ntwo two\r\nthree\r\n", 5 + 4, 8);
  form->MenuClick("javaio1");
  // The first insertion left the caret at the start of "two two", so the separator lands between
  // the import and that line. Consecutive snippets therefore stand in the order they were clicked.
  form->MenuClick("SeparatorLine1");
  EXPECT_EQ(Source().Text(), "one\r\n  import java.io.*;\r\n/*" + std::string(76, '-') +
                                 "*/\r\ntwo two\r\nthree\r\n");
  EXPECT_EQ(Source().SelStart(), Source().LineStart(3));
  EXPECT_EQ(Source().SelLength(), 0);
  // Each snippet is one step to undo, the last one first.
  form->MenuClick("Undo1");
  EXPECT_EQ(Source().Text(), "one\r\n  import java.io.*;\r\ntwo two\r\nthree\r\n");
  form->MenuClick("Undo1");
  EXPECT_EQ(Source().Text(), "one\r\ntwo two\r\nthree\r\n");
  EXPECT_FALSE(Source().CanUndo());
}

TEST_F(SnippetCommandTest, SnippetsGoToTheSourceAndTheHeaderRepaintsIt) {
  Start();
  OpenProject("Hello", "class Hello {}\r\n");
  form->MenuClick("Compile2");
  // The project has to be compiled first, or the later check that the insertion cleared that state
  // would prove nothing.
  ASSERT_TRUE(form->Project().Compiled());
  const int repaints = Source().RepaintCount();
  form->MenuClick("Header1");
  // Nine header lines and the one class line make ten; the break at the end of the text doesn't
  // count as another line.
  EXPECT_EQ(Source().LineCount(), 10);
  EXPECT_GT(Source().RepaintCount(), repaints);
  EXPECT_FALSE(form->Project().Compiled()) << "an insertion is a change of the source";
  EXPECT_TRUE(form->Project().Modified());
}

}  // namespace
}  // namespace bramble::testing
