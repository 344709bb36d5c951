// User macros: the files named in [Macros], read at the click and inserted
// above the caret line as one block, one step to undo.
#include "insertion/user_macros.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "insertion_fixture.hpp"

namespace bramble::testing {
namespace {

using insertion::MacroLines;

TEST(MacroLinesTest, SplitsAtEveryLineBreakStyleAndEndsAtNul) {
  struct Case {
    std::string bytes;
    std::vector<std::string_view> lines;
  };
  // CR LF is one break, while a lone CR or LF is a break of its own. So "a\n\r\nb\r\r\n" splits
  // after LF, CR LF, CR and CR LF, giving four lines of which two are empty. The cases with a NUL
  // pass their length, because a string built from a plain literal would stop at the NUL and never
  // hold the bytes behind it.
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},                      // a last line without a break
      {"a\n\r\nb\r\r\n", {"a", "", "b", ""}},      // LF, CR LF; then CR, CR LF
      {"\r\n", {""}},                              // one empty line
      {"a\n\rb", {"a", "", "b"}},                  // LF CR is two breaks
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},  // the text ends at NUL
      {std::string("\0a", 2), {}},
      {"  indented\t\r\n", {"  indented\t"}},  // lines as they stand
  };
  for (const Case& c : cases) EXPECT_EQ(MacroLines(c.bytes), c.lines) << c.bytes;
}

class UserMacroTest : public InsertionFixture {
 protected:
  // The key is the number in the menu item's name: key 4 belongs to Macro4.
  std::string MacroIni(const std::string& key, const std::string& file) {
    return "[Macros]\n" + key + "=" + file + "\n";
  }
};

TEST_F(UserMacroTest, AThreeLineMacroBecomesLinesFiveToSevenAboveTheCaretLine) {
  WriteFile(dir / "loop.txt", "for (;;)\n{\n}\n");
  Start(MacroIni("4", dir / "loop.txt"));
  // Four lines of 3 characters come to 12, so the caret stands two characters into "fifth".
  SetSource("1\r\n2\r\n3\r\n4\r\nfifth\r\n6\r\n", 12 + 2);  // in the middle of "fifth"
  form->MenuClick("Macro4");
  EXPECT_EQ(Source().Text(), "1\r\n2\r\n3\r\n4\r\nfor (;;)\r\n{\r\n}\r\nfifth\r\n6\r\n");
  EXPECT_EQ(Source().SelStart(), Source().LineStart(7));
  EXPECT_EQ(Source().SelLength(), 0);
  EXPECT_TRUE(form->Project().Modified());
  // One Undo takes the whole macro back.
  form->MenuClick("Undo1");
  EXPECT_EQ(Source().Text(), "1\r\n2\r\n3\r\n4\r\nfifth\r\n6\r\n");
  EXPECT_FALSE(Source().CanUndo());
}

TEST_F(UserMacroTest, LineBreakStylesOfTheFileGiveTheSameLines) {
  const char* const files[] = {"x = 1;\r\ny = 2;\r\n", "x = 1;\ny = 2;\n", "x = 1;\ny = 2;",
                               "x = 1;\ry = 2;\r"};
  for (const char* file : files) {
    WriteFile(dir / "m.txt", file);
    // Every pass starts a new form over the rewritten file and ini, so no text or caret carries
    // over from the style before.
    Start(MacroIni("10", dir / "m.txt"));
    SetSource("end\r\n", 0);
    form->MenuClick("Macro10");
    EXPECT_EQ(Source().Text(), "x = 1;\r\ny = 2;\r\nend\r\n") << file;
  }
}

TEST_F(UserMacroTest, AnEmptyMacroFileInsertsNothing) {
  WriteFile(dir / "empty.txt", "");
  Start(MacroIni("1", dir / "empty.txt"));
  // The caret is inside the line, yet an empty file adds not even a blank line. It isn't an error
  // either, unlike a file that can't be opened: no box is shown.
  SetSource("keep\r\n", 2);
  form->MenuClick("Macro1");
  EXPECT_EQ(Source().Text(), "keep\r\n");
  EXPECT_FALSE(form->Project().Modified());
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(UserMacroTest, TheKeyIsReadAtTheClick) {
  WriteFile(dir / "first.txt", "first\n");
  WriteFile(dir / "second.txt", "second\n");
  Start(MacroIni("2", dir / "first.txt"));
  EXPECT_EQ(form->Menus().Item("Macro2").caption, "first");
  // The ini changes while the form is running. The caption was taken from the first file at the
  // start, but the click must insert the second file's text.
  WriteFile(IniPath(), MacroIni("2", dir / "second.txt"));
  SetSource("", 0);
  form->MenuClick("Macro2");
  EXPECT_EQ(Source().Text(), "second\r\n");
}

TEST_F(UserMacroTest, AMissingFileOrAnEmptyKeyIsAFileErrorAndInsertsNothing) {
  struct Case {
    const char* what;
    std::string ini_value;
    std::string error;
  };
  const Case cases[] = {
      {"deleted since start", dir / "gone.txt", "Cannot open file " + (dir / "gone.txt") + "."},
      {"empty key", "", "Cannot open file "},
      {"a folder", dir.Path(), "Cannot open file " + dir.Path() + "."},
  };
  for (const Case& c : cases) {
    // Each pass makes the file again, because the pass before removed it. It has to exist when the
    // form starts so that the item is visible and can be clicked.
    WriteFile(dir / "gone.txt", "was here\n");
    Start(MacroIni("3", dir / "gone.txt"));
    ASSERT_TRUE(form->Menus().Item("Macro3").visible);
    std::filesystem::remove(dir / "gone.txt");
    // In the first case this writes the same path again, so only the deletion makes the click
    // fail. The other two replace the value with nothing or with a folder.
    WriteFile(IniPath(), MacroIni("3", c.ini_value));
    SetSource("text\r\n", 1);
    dialogs.ExpectError();
    form->MenuClick("Macro3");
    // The last error box is the one compared, so boxes from earlier passes can't be mistaken for
    // it.
    EXPECT_EQ(dialogs.Texts(Box::kError).back(), c.error) << c.what;
    EXPECT_EQ(Source().Text(), "text\r\n") << c.what;
    EXPECT_EQ(Source().SelStart(), 1) << c.what;
  }
}

}  // namespace
}  // namespace bramble::testing
