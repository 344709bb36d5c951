// The text rules of desktop entries: value escapes, Exec quoting and
// splitting, and in-place edits of key files.
#include "desktop/desktop_entry_text.hpp"

#include <gtest/gtest.h>

#include "desktop/key_file.hpp"

namespace bramble::desktop {
namespace {

using Words = std::vector<std::string>;

// Checks the two layers of text in a desktop entry and the KeyFile that holds the lines.
// EscapeValue and UnescapeValue deal with what one line can carry; QuoteExecArgument and
// SplitExecLine deal with words inside an Exec value. The layers nest, so a reader unescapes the
// value first and splits it second, and a writer has to quote before it escapes. KeyFile hands
// values out without undoing either layer and changes only the lines an edit names.
TEST(DesktopEntryText, ValuesReadBackAsWritten) {
  const std::string values[] = {
      "plain",       " leading blank", "trailing blank ",      "back\\slash",
      "line\nbreak", "tab\tand\rcr",   "\\n is no line break", "",
  };
  for (const std::string& value : values) {
    const std::string text = EscapeValue(value);
    // A key file gives each value a single line, so a raw line break left in the escaped text
    // would cut the value short.
    EXPECT_EQ(text.find_first_of("\n\t\r"), std::string::npos) << value;
    EXPECT_EQ(UnescapeValue(text), value) << value;
  }
  // The leading blank becomes \s because blanks around a value are dropped on reading, and the
  // backslash is doubled so that it cannot start an escape.
  EXPECT_EQ(EscapeValue(" a\\b"), "\\sa\\\\b");
  EXPECT_EQ(UnescapeValue("a\\qb\\"), "a\\qb\\") << "an unknown escape keeps its backslash";
}

TEST(DesktopEntryText, ExecArgumentsAreQuotedByTheRules) {
  struct Case {
    std::string argument, quoted;
  };
  const Case cases[] = {
      {"/usr/bin/bramble", "\"/usr/bin/bramble\""},
      {"/My Tools/bramble", "\"/My Tools/bramble\""},
      {"/a\"b", "\"/a\\\"b\""},
      {"/cost $HOME", "\"/cost \\$HOME\""},
      {"/`tick`", "\"/\\`tick\\`\""},
      {"/back\\slash", "\"/back\\\\slash\""},
      {"/100%", "\"/100%%\""},
      {"/it's;&|", "\"/it's;&|\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuoteExecArgument(c.argument), c.quoted) << c.argument;
    // The percent sign is doubled because a single one starts a field code: /100% is quoted as
    // "/100%%" and splits back to /100%, while the bare %f stays a word of its own.
    EXPECT_EQ(SplitExecLine(c.quoted + " %f"), (Words{c.argument, "%f"})) << c.argument;
  }
}

TEST(DesktopEntryText, ExecLinesSplitIntoWords) {
  struct Case {
    const char* exec;
    // No value means the line is malformed, which differs from an empty line with zero words.
    // Quotes must enclose a whole word, so text touching either quote makes the line malformed,
    // while a bare pair of quotes is a valid empty word.
    std::optional<Words> words;
  };
  const Case cases[] = {
      {"bramble %f", Words{"bramble", "%f"}},
      {"  /usr/bin/bramble   --new  %F ", Words{"/usr/bin/bramble", "--new", "%F"}},
      {"\"/My Tools/bramble\" %f", Words{"/My Tools/bramble", "%f"}},
      {"\"\" %f", Words{"", "%f"}},
      {"prog 50%%", Words{"prog", "50%"}},
      {"", Words{}},
      {"\"/unterminated %f", std::nullopt},
      {"pre\"fix\" %f", std::nullopt},
      {"\"quoted\"suffix %f", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitExecLine(c.exec), c.words) << c.exec;
}

TEST(DesktopEntryText, EntryTextIsUtf8WithoutControlCharacters) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The refused bytes are a lone Latin-1 letter, a bell, an overlong two-byte slash and an encoded
  // surrogate half; a tab is the control character let through.
  const Case cases[] = {
      {"/home/ann/caf\xC3\xA9/bramble", true},
      {"tab\tok", true},
      {"/caf\xE9", false},
      {"bell\a", false},
      {"\xC0\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF0\x9F\x98\x80", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsEntryText(c.text), c.ok) << c.text;
}

TEST(KeyFile, EditsLeaveEveryOtherLineAsItWas) {
  const std::string original =
      "# comment\r\n"
      "[Default Applications]\r\n"
      "text/html = browser.desktop\r\n"
      "Text/X-Java=upper.desktop\r\n"
      "\r\n"
      "[Added Associations]\r\n"
      "text/x-java=other.desktop;";
  KeyFile file(original);
  EXPECT_EQ(file.Value("Default Applications", "text/html"), "browser.desktop");
  EXPECT_EQ(file.Value("Default Applications", "text/x-java"), std::nullopt)
      << "names compare with letter case";
  EXPECT_EQ(file.Value("Added Associations", "text/x-java"), "other.desktop;");
  EXPECT_EQ(file.Bytes(), original);

  // The new line goes after the group's last entry, ahead of the blank line that separates the
  // next group, and takes the file's CR LF ending.
  file.SetValue("Default Applications", "text/x-java", "bramble.desktop");
  EXPECT_EQ(file.Bytes(),
            "# comment\r\n"
            "[Default Applications]\r\n"
            "text/html = browser.desktop\r\n"
            "Text/X-Java=upper.desktop\r\n"
            "text/x-java=bramble.desktop\r\n"
            "\r\n"
            "[Added Associations]\r\n"
            "text/x-java=other.desktop;");
  file.SetValue("Default Applications", "text/x-java", "again.desktop");
  EXPECT_EQ(file.Value("Default Applications", "text/x-java"), "again.desktop");
  EXPECT_TRUE(file.Remove("Default Applications", "text/x-java"));
  EXPECT_FALSE(file.Remove("Default Applications", "text/x-java"));
  EXPECT_EQ(file.Bytes(), original);

  // The original's last line has no ending, so the first CR LF completes it and the second makes
  // the blank line before the new group.
  file.SetValue("New Group", "key", "value");
  EXPECT_EQ(file.Bytes(), original + "\r\n\r\n[New Group]\r\nkey=value\r\n");
}

TEST(KeyFile, AGroupIsAddedToAnEmptyFile) {
  KeyFile file;
  // With no earlier lines to follow, the ending is a plain LF and no blank line comes first.
  file.SetValue("Default Applications", "text/x-java", "bramble.desktop");
  EXPECT_EQ(file.Bytes(), "[Default Applications]\ntext/x-java=bramble.desktop\n");
}

TEST(KeyFile, RemoveTakesEveryLineOfTheKeyInItsGroupOnly) {
  KeyFile file("[A]\nk=1\nk=2\nother=3\n[B]\nk=4\n");
  // If one of the two lines stayed, the key would still have a value after its removal.
  EXPECT_TRUE(file.Remove("A", "k"));
  EXPECT_EQ(file.Bytes(), "[A]\nother=3\n[B]\nk=4\n");
}

}  // namespace
}  // namespace bramble::desktop
