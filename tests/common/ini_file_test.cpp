/*
 * Pins down how IniFile reads, writes and quotes values, and how it behaves when the file cannot
 * be used. Reading is driven by a table whose rows give file content, a lookup and the expected
 * value; the writing tests compare the whole file byte for byte, so changes to neighbouring lines
 * show up too. The quoting tests join the two sides by writing a value, reading it back and
 * writing it again. The failure tests expect reads to give the caller's defaults and writes to
 * raise an error while the old file stays as it was. Checks that might block run in a child
 * process under an alarm.
 */
#include "common/ini_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/errors.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

using testing::ReadFile;
using testing::ScopedFileSizeLimit;
using testing::TempDir;
using testing::WriteFile;

// ---------------------------------------------------------------------------
// Reading: the INI conventions as one table.

using IniValue = std::variant<std::string, int32_t, bool>;

struct ReadCase {
  std::string label;
  std::optional<std::string> content;  // nullopt: the file does not exist
  std::string section;
  std::string key;
  // The default must hold exactly the type of the wanted reader: int32_t{1} goes to ReadInteger,
  // while true goes to ReadBool.
  IniValue default_value;  // its type picks ReadString, ReadInteger or ReadBool
  IniValue expected;
};

// A failure names its case instead of dumping the case's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

// Turns a literal into a std::string before it reaches IniValue. A bare const char* also converts
// to bool, which under older variant rules would win over the string alternative.
std::string S(const char* text) { return text; }

// Has to be defined above the table: both are built at start-up in order of definition, and the
// long-value rows copy from it.
const std::string kLong3000(3000, 'a');

// Rows that expect a value from the file use a default that differs from it, so falling back by
// mistake is noticed. Rows for missing or rejected input expect the default itself. For example,
// N=$FFFFFFFF with default 5 must give 5, not -1, and B=0x80000000 with default false must stay
// false, although wrapping it to a negative number would read as true.
const ReadCase kReadCases[] = {
    // Names and defaults.
    {"SectionIgnoresCase", "[general]\nKey=v\n", "GENERAL", "Key", S("d"), S("v")},
    {"KeyIgnoresCase", "[General]\nmaximize=1\n", "General", "MAXIMIZE", false, true},
    {"MissingFile", std::nullopt, "General", "Key", S("dflt"), S("dflt")},
    {"MissingFileInteger", std::nullopt, "General", "Key", int32_t{7}, int32_t{7}},
    {"MissingFileBool", std::nullopt, "General", "Key", true, true},
    {"MissingSection", "[Other]\nKey=v\n", "General", "Key", S("d"), S("d")},
    {"MissingKey", "[General]\nOther=v\n", "General", "Key", S("d"), S("d")},
    {"KeyOfAnotherSection", "[A]\nKey=a\n[B]\nX=1\n", "B", "Key", S("d"), S("d")},
    {"KeyBeforeAnySection", "Key=a\n[B]\nX=1\n", "B", "Key", S("d"), S("d")},
    {"EmptyFile", "", "A", "Key", S("d"), S("d")},
    {"EmptyValueIsNoDefault", "[A]\nKey=\n", "A", "Key", S("d"), S("")},
    {"FirstEqualsSign", "[A]\nKey=a=b\n", "A", "Key", S("d"), S("a=b")},
    {"FirstOccurrence", "[A]\nKey=1\nKey=2\n", "A", "Key", S("d"), S("1")},
    {"SectionNameTrimmed", "[ A ]\nKey=v\n", "A", "Key", S("d"), S("v")},
    {"CommentLineIgnored", "[A]\n;Key=c\nKey=v\n", "A", "Key", S("d"), S("v")},
    {"OnlyCommentIsMissing", "[A]\n; Key=c\n", "A", "Key", S("d"), S("d")},
    {"LineWithoutEqualsIgnored", "[A]\nKey\nKey=v\n", "A", "Key", S("d"), S("v")},
    {"CrLfFile", "[A]\r\nKey=v\r\nNext=w\r\n", "A", "Key", S("d"), S("v")},
    {"LastLineWithoutBreak", "[A]\nKey=v", "A", "Key", S("d"), S("v")},
    {"LoneCrFile", "[A]\rOther=w\rKey=v\r", "A", "Key", S("d"), S("v")},
    {"SectionWithoutClosingBracket", "[A\nKey=v\n", "A", "Key", S("d"), S("v")},
    {"TextAfterClosingBracketIgnored", "[A] x]\nKey=v\n", "A", "Key", S("d"), S("v")},
    {"EmptySectionName", "Key=none\n[]\nKey=v\n", "", "Key", S("d"), S("v")},
    // A section may come back later in the file; the first key of the
    // name in any of its parts counts.
    {"SectionRepeated", "[A]\nX=1\n[B]\nKey=b\n[a]\nKey=v\n", "A", "Key", S("d"), S("v")},
    {"FirstAcrossRepeatedSections", "[A]\nKey=1\n[B]\n[A]\nKey=2\n", "A", "Key", S("d"), S("1")},
    {"FirstOccurrenceIgnoresCase", "[A]\nkey=1\nKEY=2\n", "A", "Key", S("d"), S("1")},
    {"SectionAndKeyNamesDoNotRunTogether", "[AB]\nC=1\n", "A", "BC", S("d"), S("d")},
    // Quotes and blanks.
    {"DoubleQuotesStripped", "[A]\nKey=\"a b\"\n", "A", "Key", S("d"), S("a b")},
    {"SingleQuotesStripped", "[A]\nKey='a b'\n", "A", "Key", S("d"), S("a b")},
    {"MixedQuotesKept", "[A]\nKey=\"a'\n", "A", "Key", S("d"), S("\"a'")},
    {"OneQuoteKept", "[A]\nKey=\"\n", "A", "Key", S("d"), S("\"")},
    {"InnerQuotesKept", "[A]\nKey=a \"b\" c\n", "A", "Key", S("d"), S("a \"b\" c")},
    {"BlanksTrimmed", "[A]\nKey= \t value x \t\n", "A", "Key", S("d"), S("value x")},
    {"BlanksInsideQuotesKept", "[A]\nKey= \" v \" \n", "A", "Key", S("d"), S(" v ")},
    {"KeyNameTrimmed", "[A]\n \tKey \t= v\n", "A", "Key", S("d"), S("v")},
    {"BlanksTrimmedCrLf", "[A]\r\nKey = v \r\n", "A", "Key", S("d"), S("v")},
    // Long values are read whole, with or without quotes.
    {"LongValueWhole", "[A]\nKey=" + kLong3000 + "\n", "A", "Key", S("d"), kLong3000},
    {"LongQuotedValueWhole", "[A]\nKey=\"" + kLong3000 + "\"\n", "A", "Key", S("d"), kLong3000},
    {"ValueOf2047Whole", "[A]\nKey=" + std::string(2047, 'b') + "\n", "A", "Key", S("d"),
     std::string(2047, 'b')},
    // Integers: decimal, signs, hexadecimal, range.
    {"Decimal", "[A]\nN=42\n", "A", "N", int32_t{-1}, int32_t{42}},
    {"NegativeDecimal", "[A]\nN=-17\n", "A", "N", int32_t{0}, int32_t{-17}},
    {"PlusSign", "[A]\nN=+17\n", "A", "N", int32_t{0}, int32_t{17}},
    {"LeadingZeros", "[A]\nN=007\n", "A", "N", int32_t{0}, int32_t{7}},
    {"DollarHex", "[A]\nN=$1F\n", "A", "N", int32_t{0}, int32_t{31}},
    {"ZeroXHex", "[A]\nN=0x1f\n", "A", "N", int32_t{0}, int32_t{31}},
    {"ZeroXUpperHex", "[A]\nN=0X1F\n", "A", "N", int32_t{0}, int32_t{31}},
    {"HexLargest", "[A]\nN=0x7FFFFFFF\n", "A", "N", int32_t{0}, INT32_MAX},
    {"HexLeadingZerosStillInRange", "[A]\nN=$00000000007fffffff\n", "A", "N", int32_t{0},
     INT32_MAX},
    // A 32-bit pattern above the signed range is no negative number.
    {"HexFullPatternAboveRange", "[A]\nN=$FFFFFFFF\n", "A", "N", int32_t{5}, int32_t{5}},
    {"HexJustAboveRange", "[A]\nN=0x80000000\n", "A", "N", int32_t{5}, int32_t{5}},
    {"DollarHexJustAboveRange", "[A]\nN=$80000000\n", "A", "N", int32_t{5}, int32_t{5}},
    {"HexTooLong", "[A]\nN=$100000000\n", "A", "N", int32_t{5}, int32_t{5}},
    {"ZeroXTooLong", "[A]\nN=0x100000000\n", "A", "N", int32_t{5}, int32_t{5}},
    {"HexFarAboveRange", "[A]\nN=0xFFFFFFFFFFFFFFFFFFFF\n", "A", "N", int32_t{5}, int32_t{5}},
    {"MinusBeforeZeroX", "[A]\nN=-0x1\n", "A", "N", int32_t{5}, int32_t{5}},
    {"MinusBeforeHexLowest", "[A]\nN=-0x80000000\n", "A", "N", int32_t{5}, int32_t{5}},
    {"PlusBeforeDollar", "[A]\nN=+$10\n", "A", "N", int32_t{5}, int32_t{5}},
    {"HexWithoutDigits", "[A]\nN=$\n", "A", "N", int32_t{5}, int32_t{5}},
    {"ZeroXWithoutDigits", "[A]\nN=0x\n", "A", "N", int32_t{5}, int32_t{5}},
    {"SignedHexIsText", "[A]\nN=-$10\n", "A", "N", int32_t{5}, int32_t{5}},
    {"BadHexDigit", "[A]\nN=$1G\n", "A", "N", int32_t{5}, int32_t{5}},
    {"Int32Max", "[A]\nN=2147483647\n", "A", "N", int32_t{0}, INT32_MAX},
    {"Int32Min", "[A]\nN=-2147483648\n", "A", "N", int32_t{0}, INT32_MIN},
    {"AboveRange", "[A]\nN=2147483648\n", "A", "N", int32_t{5}, int32_t{5}},
    {"BelowRange", "[A]\nN=-2147483649\n", "A", "N", int32_t{5}, int32_t{5}},
    {"FarAboveRange", "[A]\nN=99999999999999999999999\n", "A", "N", int32_t{5}, int32_t{5}},
    {"EmptyInteger", "[A]\nN=\n", "A", "N", int32_t{5}, int32_t{5}},
    {"SignOnly", "[A]\nN=-\n", "A", "N", int32_t{5}, int32_t{5}},
    {"TrailingText", "[A]\nN=12abc\n", "A", "N", int32_t{5}, int32_t{5}},
    {"TextInteger", "[A]\nN=abc\n", "A", "N", int32_t{5}, int32_t{5}},
    {"InnerBlank", "[A]\nN=1 2\n", "A", "N", int32_t{5}, int32_t{5}},
    {"IntegerTrimmed", "[A]\nN= 42 \n", "A", "N", int32_t{0}, int32_t{42}},
    {"QuotedInteger", "[A]\nN=\"42\"\n", "A", "N", int32_t{0}, int32_t{42}},
    // Booleans read as integers.
    {"ZeroIsFalse", "[A]\nB=0\n", "A", "B", true, false},
    {"OneIsTrue", "[A]\nB=1\n", "A", "B", false, true},
    {"OtherNumberIsTrue", "[A]\nB=5\n", "A", "B", false, true},
    {"NegativeIsTrue", "[A]\nB=-1\n", "A", "B", false, true},
    {"HexZeroIsFalse", "[A]\nB=$0\n", "A", "B", true, false},
    {"HexAboveRangeGivesDefault", "[A]\nB=0x80000000\n", "A", "B", false, false},
    {"FalseTextGivesDefault", "[A]\nB=false\n", "A", "B", true, true},
    {"TrueTextGivesDefault", "[A]\nB=true\n", "A", "B", false, false},
    {"YesGivesDefault", "[A]\nB=yes\n", "A", "B", false, false},
    {"EmptyBoolGivesDefault", "[A]\nB=\n", "A", "B", true, true},
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

// Each row gets a fresh folder, and the file is written only if the row has content. An empty
// string therefore tests an empty file, which is a different case from nullopt.
TEST_P(IniReadTest, FollowsConventions) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const std::string path = dir / "test.ini";
  if (c.content) WriteFile(path, *c.content);
  const IniFile ini(path);
  IniValue actual;
  // get_if returns null unless the variant holds that type, so exactly one reader runs for each
  // row.
  if (const auto* text = std::get_if<std::string>(&c.default_value)) {
    actual = ini.ReadString(c.section, c.key, *text);
  } else if (const auto* number = std::get_if<int32_t>(&c.default_value)) {
    actual = ini.ReadInteger(c.section, c.key, *number);
  } else {
    actual = ini.ReadBool(c.section, c.key, std::get<bool>(c.default_value));
  }
  // Variants compare equal only if they hold the same alternative, so this checks the type of the
  // result along with its value.
  EXPECT_EQ(actual, c.expected);
}

// The labels become part of the test names, so a new row needs a unique label made of letters,
// digits or underscores; googletest rejects others.
INSTANTIATE_TEST_SUITE_P(Table, IniReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.label; });

TEST(ParseIniIntegerTest, LeavesOutputAloneOnFailure) {
  // 99 is a value that no input here spells, so it shows whether a failed parse wrote to out. The
  // last call repeats the check for an out-of-range number: out keeps the INT32_MAX left by the
  // successful parse before it.
  int32_t out = 99;
  EXPECT_FALSE(ParseIniInteger("x", &out));
  EXPECT_EQ(out, 99);
  EXPECT_TRUE(ParseIniInteger("$7fffffff", &out));
  EXPECT_EQ(out, INT32_MAX);
  EXPECT_FALSE(ParseIniInteger("0x80000000", &out));
  EXPECT_EQ(out, INT32_MAX);
}

TEST(IniFileTest, ReadsTheFileAsItIsNow) {
  TempDir dir;
  const std::string path = dir / "test.ini";
  // One object is used throughout, made before the file exists. It must see the file appear and
  // then change, so neither the absence nor the first content may be cached between reads.
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadString("A", "K", "d"), "d");
  WriteFile(path, "[A]\nK=1\n");
  EXPECT_EQ(ini.ReadString("A", "K", "d"), "1");
  WriteFile(path, "[A]\nK=2\n");
  EXPECT_EQ(ini.ReadInteger("A", "K", 0), 2);
}

// ---------------------------------------------------------------------------
// Writing.

std::string WriteAndRead(const std::optional<std::string>& before,
                         const std::vector<IniEntry>& entries) {
  // Runs one batch against a file with the given start content and returns the bytes left on disk.
  // With nullopt no file is made beforehand, so the write has to create it.
  TempDir dir;
  const std::string path = dir / "test.ini";
  if (before) WriteFile(path, *before);
  IniFile ini(path);
  ini.WriteValues(entries);
  return ReadFile(path);
}

// The entry's spelling serves only to find the line. The section header and the key keep the case
// they have in the file, and just the value changes.
TEST(IniWriteTest, ExistingKeyInPlace) {
  EXPECT_EQ(WriteAndRead("[General]\nMaximize=0\nOther=x\n", {{"general", "MAXIMIZE", "1"}}),
            "[General]\nMaximize=1\nOther=x\n");
}

// Everything up to the start of the value stays, including the indent and the blanks around the
// equals sign. The old quotes and the blanks behind them go, since they belong to the replaced
// part.
TEST(IniWriteTest, InPlaceKeepsBlanksAroundEquals) {
  EXPECT_EQ(WriteAndRead("[A]\n  Key = \"old value\"  \n", {{"A", "Key", "new"}}),
            "[A]\n  Key = new\n");
}

// Reads take the first occurrence, so that is the line to change; altering the second would leave
// the new value invisible to readers.
TEST(IniWriteTest, InPlaceChangesFirstOccurrence) {
  EXPECT_EQ(WriteAndRead("[A]\nK=1\nK=2\n", {{"A", "K", "3"}}), "[A]\nK=3\nK=2\n");
}

// The new line goes directly behind K1=1, ahead of the blank line that separates the sections, so
// the gap before [B] survives.
TEST(IniWriteTest, NewKeyAtEndOfItsSection) {
  EXPECT_EQ(WriteAndRead("[A]\nK1=1\n\n[B]\nX=2\n", {{"a", "K2", "v"}}),
            "[A]\nK1=1\nK2=v\n\n[B]\nX=2\n");
}

// A comment between the last key and the next header often describes what follows, so the new key
// is placed above it.
TEST(IniWriteTest, NewKeyBehindLastKeyBeforeComments) {
  EXPECT_EQ(WriteAndRead("[A]\nK1=1\n; about B\n[B]\n", {{"A", "K2", "v"}}),
            "[A]\nK1=1\nK2=v\n; about B\n[B]\n");
}

// With no key to follow, the new line goes right under the section's header.
TEST(IniWriteTest, NewKeyInEmptySection) {
  EXPECT_EQ(WriteAndRead("[A]\n[B]\nX=1\n", {{"A", "K", "v"}}), "[A]\nK=v\n[B]\nX=1\n");
}

TEST(IniWriteTest, NewSectionAtEndOfFile) {
  EXPECT_EQ(WriteAndRead("[A]\nK=1\n", {{"B", "X", "y"}}), "[A]\nK=1\n[B]\nX=y\n");
}

// The last line has no line break, so one must be added first; otherwise the header would be glued
// to the value as K=1[B].
TEST(IniWriteTest, NewSectionBehindUnfinishedLastLine) {
  EXPECT_EQ(WriteAndRead("[A]\nK=1", {{"B", "X", "y"}}), "[A]\nK=1\n[B]\nX=y\n");
}

TEST(IniWriteTest, MissingFileCreated) {
  EXPECT_EQ(WriteAndRead(std::nullopt, {{"General", "Maximize", "1"}}), "[General]\nMaximize=1\n");
}

// Both an added key and a whole added section must use the file's own \r\n, or the file would end
// up with mixed line ends.
TEST(IniWriteTest, KeepsCrLfStyle) {
  EXPECT_EQ(WriteAndRead("[A]\r\nK=1\r\n", {{"A", "N", "2"}, {"B", "X", "3"}}),
            "[A]\r\nK=1\r\nN=2\r\n[B]\r\nX=3\r\n");
}

TEST(IniWriteTest, KeepsCommentsAndOtherLines) {
  EXPECT_EQ(WriteAndRead("; top\n[A]\n; note\nK=1\nno equals here\n", {{"A", "K", "2"}}),
            "; top\n[A]\n; note\nK=2\nno equals here\n");
}

// Each entry sees the result of those before it. K is changed in place, X creates [B], Y follows
// X, and L still goes into [A] although [B] now exists. The last entry finds X despite the
// different case and turns its 1 into 4 without adding a line.
TEST(IniWriteTest, BatchAppliesAllInOrder) {
  EXPECT_EQ(
      WriteAndRead(
          "[A]\nK=1\n",
          {{"A", "K", "2"}, {"B", "X", "1"}, {"B", "Y", "2"}, {"A", "L", "3"}, {"b", "x", "4"}}),
      "[A]\nK=2\nL=3\n[B]\nX=4\nY=2\n");
}

TEST(IniWriteTest, TypedWrites) {
  TempDir dir;
  const std::string path = dir / "test.ini";
  IniFile ini(path);
  ini.WriteInteger("A", "N", -5);
  ini.WriteBool("A", "T", true);
  ini.WriteBool("A", "F", false);
  // The blanks at both ends force outer quotes. A read strips only that one pair, so the inner
  // quotes around b come back untouched.
  ini.WriteString("A", "S", " a \"b\" ");
  EXPECT_EQ(ReadFile(path), "[A]\nN=-5\nT=1\nF=0\nS=\" a \"b\" \"\n");
  EXPECT_EQ(ini.ReadString("A", "S", "d"), " a \"b\" ");
  EXPECT_EQ(ini.ReadInteger("A", "N", 0), -5);
  EXPECT_TRUE(ini.ReadBool("A", "T", false));
  EXPECT_FALSE(ini.ReadBool("A", "F", true));
  // The lowest value is worth its own round trip because its magnitude, 2147483648, does not fit
  // in a positive int32_t.
  ini.WriteInteger("A", "N", INT32_MIN);
  EXPECT_EQ(ini.ReadInteger("A", "N", 0), INT32_MIN);
}

// Expects a write to fail with exactly this message, path included. It returns void because FAIL
// leaves the function with a plain return; callers check afterwards what is left on disk.
void ExpectUnableToWrite(const std::string& path) {
  IniFile ini(path);
  try {
    ini.WriteString("A", "K", "v");
    FAIL() << "no error for " << path;
  } catch (const BrambleError& error) {
    EXPECT_STREQ(error.what(), ("Unable to write to " + path).c_str());
  }
}

// The path runs through a regular file as if it were a folder. The write must fail, and that file
// must keep its content.
TEST(IniWriteTest, FolderIsAFile) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  ExpectUnableToWrite(dir / "plain/test.ini");
  EXPECT_EQ(ReadFile(dir / "plain"), "x");
}

// A missing parent folder is an error and is not created on the way.
TEST(IniWriteTest, FolderMissing) {
  TempDir dir;
  ExpectUnableToWrite(dir / "missing/test.ini");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(IniWriteTest, PathIsAFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub.ini");
  ExpectUnableToWrite(dir / "sub.ini");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sub.ini"));
}

// Makes a write fail because of its size and then checks that the old bytes, including the \r\n
// line ends, are all still there.
TEST(IniWriteTest, FailedWriteLeavesOldFileIdentical) {
  TempDir dir;
  const std::string path = dir / "test.ini";
  const std::string old = "[A]\r\nK=old\r\n; comment\r\n";
  WriteFile(path, old);
  IniFile ini(path);
  {
    // The 4096-character value cannot fit under this limit, while the old file is far smaller. The
    // block ends before the checks, so the limit no longer applies to them.
    ScopedFileSizeLimit limit(1024);
    try {
      ini.WriteString("A", "K", std::string(4096, 'x'));
      FAIL() << "the write should fail";
    } catch (const BrambleError& error) {
      EXPECT_STREQ(error.what(), ("Unable to write to " + path).c_str());
    }
  }
  EXPECT_EQ(ReadFile(path), old);
  // Listing the folder shows that the failed write left nothing else behind, such as a partly
  // written file under another name.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"test.ini"});
}

// ---------------------------------------------------------------------------
// Text values read back exactly as they were written.

struct QuotingCase {
  std::string label;
  std::string value;
  std::string written;  // what the file holds after "="
};

// A read trims outer blanks and then removes one matching pair of quotes. Quotes are therefore
// added only if the value starts or ends with a blank, or is itself enclosed in a matching pair.
// For example, "Jo" with its quotes is stored as ""Jo"", and stripping one pair gives "Jo" again.
// A single quote character is no pair and stays bare.
const QuotingCase kQuotingCases[] = {
    // A read gives these back unchanged, so they go in as they are.
    {"PlainWord", "Jo", "Jo"},
    {"InnerBlanks", "Ann  Example", "Ann  Example"},
    {"EqualsSigns", "=a=b=", "=a=b="},
    {"Empty", "", ""},
    {"OneDoubleQuote", "\"", "\""},
    {"OneSingleQuote", "'", "'"},
    {"DoubleThenSingleQuote", "\"Jo'", "\"Jo'"},
    {"SingleThenDoubleQuote", "'Jo\"", "'Jo\""},
    {"QuoteOnlyAtStart", "\"Jo", "\"Jo"},
    {"InnerQuotes", "a \"b\" c", "a \"b\" c"},
    {"SemicolonFirst", "; no comment", "; no comment"},
    // A read would change these, so they go in double quotes.
    {"LeadingBlank", " Jo", "\" Jo\""},
    {"TrailingBlank", "Jo ", "\"Jo \""},
    {"BlanksAround", " Jo ", "\" Jo \""},
    {"LeadingTab", "\tJo", "\"\tJo\""},
    {"TrailingTab", "Jo\t", "\"Jo\t\""},
    {"OnlyBlanks", "   ", "\"   \""},
    {"InDoubleQuotes", "\"Jo\"", "\"\"Jo\"\""},
    {"InSingleQuotes", "'Jo'", "\"'Jo'\""},
    {"SingleQuotesInDoubleQuotes", "\"'Jo'\"", "\"\"'Jo'\"\""},
    {"PairOfDoubleQuotes", "\"\"", "\"\"\"\""},
    {"PairOfSingleQuotes", "''", "\"''\""},
    {"MixedQuotesThenBlank", "\"Jo' ", "\"\"Jo' \""},
    {"EqualsThenBlank", "= x ", "\"= x \""},
};

void PrintTo(const QuotingCase& c, std::ostream* os) { *os << c.label; }

class IniQuotingTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(IniQuotingTest, NewKeyReadsBackAsWrittenAndStaysOnRewrite) {
  const QuotingCase& c = GetParam();
  TempDir dir;
  const std::string path = dir / "test.ini";
  IniFile ini(path);
  ini.WriteString("A", "K", c.value);
  const std::string file = "[A]\nK=" + c.written + "\n";
  EXPECT_EQ(ReadFile(path), file);
  // No case has the text default as its value, so a key that was not found cannot pass for a
  // correct read. This matters for the empty value, which must come back empty.
  const std::string read = ini.ReadString("A", "K", "default");
  EXPECT_EQ(read, c.value);
  // What was read, written again, is the same file: no quote is gained or lost.
  ini.WriteString("A", "K", read);
  EXPECT_EQ(ReadFile(path), file);
}

// Covers the two places where a value is written: K replaces an old quoted value and keeps the
// blanks around its equals sign, while L is added as a new line without blanks. Both must follow
// the same quoting rule, and the snapshot must undo it just as a direct read does.
TEST_P(IniQuotingTest, BatchInPlaceReadsBackAsWritten) {
  const QuotingCase& c = GetParam();
  TempDir dir;
  const std::string path = dir / "test.ini";
  WriteFile(path, "[A]\nK = 'old'\n");
  IniFile ini(path);
  ini.WriteValues(std::vector<IniEntry>{{"A", "K", c.value}, {"A", "L", c.value}});
  EXPECT_EQ(ReadFile(path), "[A]\nK = " + c.written + "\nL=" + c.written + "\n");
  const IniSnapshot snapshot = ini.Snapshot();
  EXPECT_EQ(snapshot.ReadString("A", "K", "default"), c.value);
  EXPECT_EQ(snapshot.ReadString("A", "L", "default"), c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, IniQuotingTest, ::testing::ValuesIn(kQuotingCases),
                         [](const auto& info) { return info.param.label; });

// The write keeps the whole value and quotes it by the same rule at any
// length, and the read gives all of it back, up to the writer's bound.
TEST(IniQuotingTest, LongValuesReadBackWholeWhetherQuotedOrNot) {
  const std::string x2045(2045, 'x');
  const size_t longest = IniFile::kMaxValueLength;
  // The quoted flag says whether the writer adds a pair of its own, not whether the value contains
  // quotes.
  struct LongCase {
    std::string value;
    bool quoted;
  };
  // The lengths lie around 2047 and 2048, then go to 3000 and to the writer's bound. The bound
  // counts the value without the added quotes: the last case has exactly the longest permitted
  // length, yet takes two characters more on disk.
  const LongCase cases[] = {
      // clang-format off
      {" " + x2045 + "x",                           true},   // 2047, 2049 on disk
      {x2045 + "x ",                                true},   // a blank in the last place
      {"'" + x2045 + "'",                           true},   // its own quotes kept as well
      {x2045 + "xy",                                false},  // 2048, which reads used to cut
      {"\"" + x2045 + std::string(953, 'y') + "\"", true},   // 3000 in quotes of its own
      {x2045 + "x " + std::string(952, 'y'),        false},  // a blank where the cut was
      {std::string(3000, ' '),                      true},   // nothing but blanks
      {std::string(longest, 'z'),                   false},  // the longest a write takes
      {" " + std::string(longest - 1, 'z'),         true},   // the same, quoted on disk
      // clang-format on
  };
  for (const LongCase& c : cases) {
    TempDir dir;
    const std::string path = dir / "test.ini";
    IniFile ini(path);
    ini.WriteString("A", "K", c.value);
    const std::string written = c.quoted ? "\"" + c.value + "\"" : c.value;
    // The size is added to the message to tell which case failed, since the values themselves are
    // long runs of the same letter.
    EXPECT_EQ(ReadFile(path), "[A]\nK=" + written + "\n") << c.value.size();
    EXPECT_EQ(ini.ReadString("A", "K", "default"), c.value)
        << c.value.size() << (c.quoted ? " quoted" : " plain");
  }
}

// ---------------------------------------------------------------------------
// Reading never fails, and a write never replaces a file it could not read.

// Runs check in a child process that an alarm ends, so that a read which
// waits for ever (opening a named pipe waits for its writer) fails the test
// instead of hanging it. check reports its findings on stderr.
void ExpectInTimedChild(const std::function<bool()>& check) {
  // The child passes only by exiting with code 0. If the alarm fires after ten seconds, the signal
  // ends it and the expectation fails. _Exit skips exit handlers and static destructors inherited
  // from the parent. Variables changed inside check are lost with the child, so its result has to
  // travel through the return value; the empty pattern accepts whatever it prints.
  EXPECT_EXIT(
      {
        alarm(10);
        std::_Exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Asks all three readers and a snapshot. The snapshot is given another default, s instead of d, so
// its answer must come from its own call.
bool ReadsDefaults(const std::string& path) {
  const IniFile ini(path);
  const bool ok = ini.ReadString("A", "K", "d") == "d" && ini.ReadInteger("A", "N", 7) == 7 &&
                  ini.ReadBool("A", "B", true) && ini.Snapshot().ReadString("A", "K", "s") == "s";
  if (!ok) std::cerr << "no defaults from " << path;
  return ok;
}

// The text of the error a write raises; empty when it raises none.
std::string WriteError(const std::string& path, const std::vector<IniEntry>& entries) {
  // Catches std::exception rather than the project's own error type, so an unexpected kind of
  // error also comes back as text and fails the caller's comparison.
  try {
    IniFile(path).WriteValues(entries);
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

bool IsPipe(const std::string& path) {
  // lstat looks at the entry itself and does not follow links, so the answer is true only while a
  // pipe still stands at this very path.
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// /proc/self/mem opens as a regular file, but reading its first byte fails:
// the nearest thing to a file that breaks off while it is read.
constexpr const char* kFileThatFailsToRead = "/proc/self/mem";

TEST(IniFailureTest, AnythingButAReadableFileReadsAsDefaults) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.ini");
  ASSERT_EQ(mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "pipe.ini", dir / "link-to-pipe.ini");
  WriteFile(dir / "plain", "x");
  // Covers a folder, a pipe, a link to that pipe, a path through a regular file, and a file that
  // opens but cannot be read. The constant is wrapped in std::string because a braced list in a
  // loop needs elements of one type.
  for (const std::string& path : {dir / "folder.ini", dir / "pipe.ini", dir / "link-to-pipe.ini",
                                  dir / "plain/test.ini", std::string(kFileThatFailsToRead)}) {
    SCOPED_TRACE(path);
    ExpectInTimedChild([&] { return ReadsDefaults(path); });
  }
  // The children worked on the same file system, so the parent can check here that reading did not
  // remove or replace the pipe.
  EXPECT_TRUE(IsPipe(dir / "pipe.ini"));
}

TEST(IniFailureTest, WriteToAPipeFailsAndLeavesIt) {
  TempDir dir;
  const std::string pipe = dir / "pipe.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::vector<IniEntry> one{{"A", "K", "v"}};
  const std::vector<IniEntry> batch{{"A", "K", "v"}, {"B", "L", "w"}};
  // A single entry and a batch over two sections must both be refused, and the pipe is checked
  // again after each.
  for (const std::vector<IniEntry>& entries : {one, batch}) {
    ExpectInTimedChild([&] {
      const std::string error = WriteError(pipe, entries);
      // Printed so that a failing run shows which message came back; the exit code alone would not
      // tell.
      std::cerr << error;
      return error == "Unable to write to " + pipe;
    });
    EXPECT_TRUE(IsPipe(pipe));
  }
}

// Without the old content, a write could only produce a file holding the new key and nothing else.
// It has to be refused, with the same message as any other failed write.
TEST(IniFailureTest, WriteWhoseReadOfTheOldFileFailsIsRefused) {
  ExpectInTimedChild([] {
    const std::string error = WriteError(kFileThatFailsToRead, {{"A", "K", "v"}});
    std::cerr << error;
    return error == std::string("Unable to write to ") + kFileThatFailsToRead;
  });
}

// Only where permissions bind the user running the tests (not root).
TEST(IniFailureTest, FileThatCannotBeOpenedGivesDefaultsAndIsNotReplaced) {
  TempDir dir;
  const std::string path = dir / "locked.ini";
  const std::string old = "[A]\nK=old\nOther=keep\n";
  WriteFile(path, old);
  // Writable but not readable: the write itself would be allowed, so only
  // the failed read of the old content stands between the file and its loss.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write);
  // Tries the open directly instead of checking the user id. If it succeeds, the permissions have
  // no effect for this user and the case cannot be set up, so the test is skipped.
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    close(fd);
    GTEST_SKIP() << "file permissions do not bind this user";
  }
  // The file does hold K=old, so getting the default for K proves that the failed open was treated
  // like a missing file.
  EXPECT_TRUE(ReadsDefaults(path));
  EXPECT_EQ(WriteError(path, {{"A", "K", "new"}}), "Unable to write to " + path);
  // Read permission has to come back before the test can look at the content. Other=keep is the
  // line that would vanish if the write had started from an empty file.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadFile(path), old);
}

}  // namespace
}  // namespace bramble
