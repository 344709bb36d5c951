// The source tools' scans on page texts: the summary's entries, the bracket
// and line counts with their reports, and the code checksum against a
// CRC-32 computed here bit by bit over the bytes that must be kept.
#include "tools/source_scans.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace bramble::tools {
namespace {

// Lines written with "\n" become the page's CR LF.
std::string Page(std::string_view lines) {
  std::string text;
  for (const char c : lines) {
    if (c == '\n') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

TEST(SummaryEntriesTest, ListsDeclarationLinesInCode) {
  struct Case {
    const char* what;
    const char* source;
    std::vector<SummaryEntry> entries;
  };
  const Case cases[] = {
      {"an empty page", "", {}},
      {"the keyword first, then a space", "class A {\nclass\tB\nclass", {{"class A {", 1}}},
      {"indented by blanks or tabs, any case",
       "    public int a;\n\t\tPRIVATE int b;\n  protected c;\n package p;\n Public",
       {{"    public int a;", 1},
        {"            PRIVATE int b;", 2},
        {"  protected c;", 3},
        {" package p;", 4}}},
      {"after another modifier",
       "static public int x;\nfinal  private y;",
       {{"static public int x;", 1}, {"final  private y;", 2}}},
      {"not in a string, after a line comment or in a block comment",
       "s = \" public int \";\nx; // public int y;\n/* public int a; */\n/*\n class B\n*/",
       {}},
      {"after a comment ends on the line",
       "/* c */ public int b;\n/* a\n*/ class C ",
       {{"/* c */ public int b;", 1}, {"*/ class C ", 3}}},
      {"a character literal with a quote flips to a string",
       "char q = '\"';\npublic int x;\n\" public int y;",
       {{"\" public int y;", 3}}},
      {"a listed line's later comment start is not seen",
       "public int a; /* start\nprivate int b;",
       {{"public int a; /* start", 1}, {"private int b;", 2}}},
      {"tabs widen to six spaces each",
       "\tpublic int\tx;\t",
       {{"      public int      x;      ", 1}}},
      {"empty lines count in the numbering", "\n\n\nclass D ", {{"class D ", 4}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SummaryEntries(Page(c.source)), c.entries) << c.what;
  }
}

TEST(CountsTest, BracketsAndLinesInCode) {
  struct Case {
    const char* what;
    const char* source;
    BracketCounts brackets;  // { } ( ) [ ]
    LineCounts lines;
  };
  const Case cases[] = {
      {"an empty page", "", {0, 0, 0, 0, 0, 0}, {0, 0}},
      {"one of each", "a{}()[]", {1, 1, 1, 1, 1, 1}, {1, 1}},
      {"not in strings, comments or after //",
       "\"{(\" x /* [ */ ] // }\n/*\n{\n*/)",
       {0, 0, 0, 1, 0, 1},
       {4, 1}},
      {"brackets and punctuation alone are no code", "{\n  };\n()\n", {1, 1, 1, 1, 0, 0}, {3, 0}},
      {"a string literal alone is no code", "\"text\"\n  \"more\";", {0, 0, 0, 0, 0, 0}, {2, 0}},
      {"a comment opened after the first letter is not seen",
       "int a; /* x\nb c */\n*/",
       {0, 0, 0, 0, 0, 0},
       {3, 2}},
      {"a character literal with a quote flips to a string",
       "'\"';\n( a )\n\" ) b",
       {0, 0, 0, 1, 0, 0},
       {3, 1}},
      {"an empty last line is no line", "x\n\n", {0, 0, 0, 0, 0, 0}, {2, 1}},
      {"digits are code", "  42;", {0, 0, 0, 0, 0, 0}, {1, 1}},
      {"other letters are not", "  \xC3\xA9;", {0, 0, 0, 0, 0, 0}, {1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountBrackets(Page(c.source)), c.brackets) << c.what;
    EXPECT_EQ(CountLines(Page(c.source)), c.lines) << c.what;
  }
}

TEST(ReportsTest, TextsOfTheInfoBox) {
  EXPECT_EQ(BracketReport({1, 2, 30, 40, 0, 7}),
            "{ = 1    } = 2\r( = 30    ) = 40\r[ = 0    ] = 7");
  EXPECT_EQ(LineReport({12, 5}),
            "I have counted 12 lines of plain text\r\rit contained 5 lines of Java Source Code!");
  EXPECT_EQ(ChecksumReport(0), "Your source code has the following checksum: 000000000h");
  EXPECT_EQ(ChecksumReport(0xCBF43926u), "Your source code has the following checksum: 0CBF43926h");
  EXPECT_EQ(ChecksumReport(0x0000ABCDu), "Your source code has the following checksum: 00000ABCDh");
}

// The CRC-32 of ISO-HDLC one bit at a time, written apart from the one the
// program uses.
uint32_t BitwiseCrc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

TEST(CodeChecksumTest, IsTheCrcOfTheKeptBytes) {
  ASSERT_EQ(BitwiseCrc32("123456789"), 0xCBF43926u);
  struct Case {
    const char* source;
    const char* kept;
  };
  const Case cases[] = {
      {"", ""},
      {"a b", "ab"},
      {"a b /* c */ \"x y\"", "ab/\"x y\""},  // the comment's closing slash is kept
      {"int\tx; // note", "int\tx;"},
      {"a\nb", "ab"},  // no line break
      {"/* x\n y */ z", "/z"},
      {"s = \"a\n b\";", "s=\"a b\";"},  // a string's spaces, even on its next line
      {"'\"' q r\n\"", "'\"' q r\""},
      {"x */ y", "x*/y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodeChecksum(Page(c.source)), BitwiseCrc32(c.kept)) << c.source;
  }
}

TEST(CodeChecksumTest, LayoutAndCommentsDoNotCountTheRestDoes) {
  const std::string base = Page("class A { /* one */\n  String s = \"a b\"; // x\n\tint y;\n}");
  const uint32_t sum = CodeChecksum(base);
  const char* same[] = {
      "class   A{/* one */\n  String s=\"a b\";\n\tint y ;\n}",
      "class A { /* two\n words */\n  String s = \"a b\"; // another\n\tint y;\n}",
      "class A {/**/\n\n\n  String s = \"a b\";\n\tint\ny;}",
  };
  for (const char* source : same) EXPECT_EQ(CodeChecksum(Page(source)), sum) << source;
  const char* different[] = {
      "class A { /* one */\n  String s = \"a  b\";\n\tint y;\n}",   // a space in a string
      "class A { /* one */\n  String s = \"a b\";\n\t\tint y;\n}",  // a tab
      "Class A { /* one */\n  String s = \"a b\";\n\tint y;\n}",    // a letter's case
      "class A { /* one  \n  String s = \"a b\";\n\tint y;\n}",     // a comment left open
  };
  for (const char* source : different) EXPECT_NE(CodeChecksum(Page(source)), sum) << source;
}

// The three counts again, one scanner step per character in a plain loop,
// on generated texts full of quotes, slashes and stars.
struct PlainCounts {
  BracketCounts brackets{};
  LineCounts lines;
  std::string kept;
};

PlainCounts CountPlainly(const std::vector<std::string>& lines) {
  PlainCounts counts;
  scanner::ScanState bracket_state, line_state, checksum_state;
  for (const std::string& line : lines) {
    ++counts.lines.lines;
    for (size_t i = 0; i < line.size(); ++i) {
      if (scanner::ScanStep(bracket_state, line, i) == scanner::Step::kLineComment) break;
      if (bracket_state.in_string || bracket_state.in_comment) continue;
      for (size_t k = 0; k < kBracketCharacters.size(); ++k) {
        if (line[i] == kBracketCharacters[k]) ++counts.brackets[k];
      }
    }
    for (size_t i = 0; i < line.size(); ++i) {
      if (scanner::ScanStep(line_state, line, i) == scanner::Step::kLineComment) break;
      if (!line_state.in_string && !line_state.in_comment &&
          std::isalnum(static_cast<unsigned char>(line[i]))) {
        ++counts.lines.code_lines;
        break;
      }
    }
    for (size_t i = 0; i < line.size(); ++i) {
      if (scanner::ScanStep(checksum_state, line, i) == scanner::Step::kLineComment) break;
      if (!checksum_state.in_comment && (line[i] != ' ' || checksum_state.in_string)) {
        counts.kept += line[i];
      }
    }
  }
  return counts;
}

TEST(CountsTest, AgreeWithAPlainLoopOfSteps) {
  std::mt19937 random(99);
  static constexpr char kAlphabet[] = "\"/*/* a\t*/\"x{}()[]\r\n7";
  for (int round = 0; round < 600; ++round) {
    std::vector<std::string> lines(random() % 30);
    std::string text;
    for (std::string& line : lines) {
      // Now and then a line longer than the scans' blocks of 64 bytes.
      line.resize(random() % 8 == 0 ? random() % 200 : random() % 20);
      for (char& c : line) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
      // A lone CR or LF stays inside its line; a CR LF would end it.
      for (size_t i = 1; i < line.size(); ++i) {
        if (line[i - 1] == '\r' && line[i] == '\n') line[i] = 'x';
      }
      if (&line != &lines.front()) text += "\r\n";
      text += line;
    }
    // A final empty line is no line of the page.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    const PlainCounts plain = CountPlainly(lines);
    ASSERT_EQ(CountBrackets(text), plain.brackets) << text;
    ASSERT_EQ(CountLines(text), plain.lines) << text;
    ASSERT_EQ(CodeChecksum(text), BitwiseCrc32(plain.kept)) << text;
  }
}

// The checksum gathers each block's kept bytes at once, eight at a step:
// each piece of Java placed at every offset around the edges of those
// steps and of the 64-byte blocks, after code full of spaces, against the
// plain loop of steps.
TEST(CodeChecksumTest, KeptBytesAtBlockAndStepEdgesAgreeWithAPlainLoop) {
  // clang-format off
  const char* const pieces[] = {
      "/* a b */c d",           // a comment opener, then a comment's spaces
      "x // y z\r\nw v",        // a line comment up to a CR LF
      "\"s t \" u",              // spaces inside a string are kept
      "p\r\nq\r\n\r\nr",         // line breaks are never kept
      "\xC3\xA9 \xE2\x82\xAC\x80 \xFF",  // bytes 0x80 and above, outside and
      "\"\xC3\xA9 \xFF\"",            // inside strings
      "a*/*b*/ c/*/d",          // stars and slashes that close at once
  };
  // clang-format on
  for (const char* piece : pieces) {
    for (size_t before = 0; before < 140; ++before) {
      std::string text;
      for (size_t i = 0; i < before; ++i) text += i % 3 == 2 ? ' ' : 'k';
      text += piece;
      text += " tail;";
      std::vector<std::string> lines;
      for (size_t start = 0;;) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
      }
      ASSERT_EQ(CodeChecksum(text), BitwiseCrc32(CountPlainly(lines).kept))
          << before << " bytes before " << piece;
    }
  }
}

}  // namespace
}  // namespace bramble::tools
