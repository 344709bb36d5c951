/*
 * Checks how a project's settings get from a record in memory to an INI-style .jps file and back,
 * and what happens when the file is partial, odd, missing or cannot be written. The file tests
 * share a fixture that supplies a temporary folder and one path in it; they write through
 * WriteProjectSettingsFile or place raw text there, then look at the bytes on disk or at what
 * ReadProjectSettingsFile returns. The remaining tests need no file: they cover the rules applied
 * when a number is set, the reset, the conversion between a caret position and a stored column and
 * line, the colour lookup and the parsing of version texts.
 */
#include "project/project_settings.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/errors.hpp"
#include "common/ini_file.hpp"
#include "common/memory_page.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using F = SettingField;

// A record in which every field differs from its read default, so a field
// that is dropped or mixed up on the way through a file shows.
ProjectSettings EveryFieldChanged() {
  ProjectSettings s = ProjectSettings::Defaults();
  // These flags start at 0 and go to 1; the group further down starts at 1 and goes to 0.
  for (F f : {F::kDepend, F::kNowarn, F::kVerbose, F::kNowrite, F::kDeprecation}) s.SetNumber(f, 1);
  s.SetNumber(F::kMajorVersion, 3);
  // The lowest number a version field keeps; the next line uses the highest, so both ends of the
  // range make the trip through a file.
  s.SetNumber(F::kStandardVersion, -1);
  s.SetNumber(F::kMinorVersion, 2147483647);
  s.SetNumber(F::kBuild, 41);
  s.SetNumber(F::kBuildTime, 1234);
  for (F f : {F::kShowToolbar, F::kAutoIndent, F::kKeywords, F::kJumpOnError, F::kBackupSourceCode,
              F::kSyntaxColors})
    s.SetNumber(f, 0);
  // A value that would turn into 1 if the field were handled as a plain on/off flag.
  s.SetNumber(F::kAutoRef, 2);
  s.SetNumber(F::kForegroundIndex, 9);
  // Larger than eight bits on purpose: the record and the file must carry the number whole, since
  // only the colour lookup cuts it down.
  s.SetNumber(F::kBackgroundIndex, 300);
  s.SetText(F::kName, "Ann Example");
  s.SetText(F::kEmail, "ann@example.org");
  s.SetText(F::kHomepage, "http://example.org/~ann");
  // The value holds an equals sign and a semicolon, so a reader that split at the last sign or
  // took the rest for a comment would lose part of it.
  s.SetText(F::kNotes, "needs = signs; and more");
  s.SetText(F::kPhase, "Beta 2");
  // Each digit gets its own number, 100 to 109, so two markers swapped on the way cannot go
  // unnoticed.
  for (int digit = 0; digit <= 9; ++digit) s.SetNumber(MarkerField(digit), 100 + digit);
  return s;
}

// GoogleTest builds a new fixture object for each test, so no settings file is carried over from
// one test to the next. The path names a file that does not exist until the test writes it.
class ProjectSettingsFileTest : public ::testing::Test {
 protected:
  std::string Jps() const { return dir_ / "Applet.jps"; }
  TempDir dir_;
};

// Compares the whole file, so a change of key order, spelling or default shows here. Fields left
// alone are written too, with their defaults, and marker 0 comes after marker 9. The caret {5, 3}
// is column then line and lands in SourceX and SourceY.
TEST_F(ProjectSettingsFileTest, NewFileListsSectionsAndKeysInOrder) {
  ProjectSettings settings = ProjectSettings::Defaults();
  settings.SetNumber(F::kNowarn, 1);
  settings.SetNumber(F::kAutoRef, 2);
  settings.SetNumber(F::kBuild, 7);
  settings.SetText(F::kPhase, "Beta 2");
  settings.SetNumber(MarkerField(3), 12);
  settings.SetNumber(MarkerField(0), 40);

  WriteProjectSettingsFile(Jps(), settings, {5, 3});

  EXPECT_EQ(ReadFile(Jps()),
            "[CompilerOptions]\n"
            "Depend=0\n"
            "Nowarn=1\n"
            "Verbose=0\n"
            "Nowrite=0\n"
            "Deprecation=0\n"
            "FolderSources=1\n"
            "RunAs=\n"
            "[VersionControl]\n"
            "MajorVersion=0\n"
            "StandardVersion=0\n"
            "MinorVersion=0\n"
            "[ProgrammingInfo]\n"
            "Build=7\n"
            "BuildTime=0\n"
            "[EditorSettings]\n"
            "ShowToolbar=1\n"
            "AutoIndent=1\n"
            "AutoRef=2\n"
            "Keywords=1\n"
            "JumpOnError=1\n"
            "BackupSourceCode=1\n"
            "ForegroundIndex=0\n"
            "BackgroundIndex=15\n"
            "SyntaxColours=1\n"
            "[AuthorInfo]\n"
            "Name=\n"
            "Email=\n"
            "Homepage=\n"
            "Notes=\n"
            "[Development]\n"
            "Phase=Beta 2\n"
            "[Markers]\n"
            "1=-1\n"
            "2=-1\n"
            "3=12\n"
            "4=-1\n"
            "5=-1\n"
            "6=-1\n"
            "7=-1\n"
            "8=-1\n"
            "9=-1\n"
            "0=40\n"
            "[Positions]\n"
            "SourceX=5\n"
            "SourceY=3\n");
}

TEST_F(ProjectSettingsFileTest, EveryFieldSurvivesAWriteAndARead) {
  const ProjectSettings settings = EveryFieldChanged();
  WriteProjectSettingsFile(Jps(), settings, {17, 250});

  const ProjectSettingsFile read = ReadProjectSettingsFile(Jps());
  EXPECT_EQ(read.settings, settings);
  EXPECT_EQ(read.caret, (CaretPlace{17, 250}));
}

// The old file spells its sections and the AutoRef key in lower case. A writer that matched case
// exactly could add a second [Markers] section and leave the stale 3=9 ahead of the new 3=103. The
// unknown key Keep must survive, because the writer edits the existing text and does not start
// afresh.
TEST_F(ProjectSettingsFileTest, RewritingAnExistingFileReplacesValuesInPlace) {
  WriteFile(Jps(),
            "[markers]\n3=9\n[Extra]\nKeep=me\n[editorsettings]\nautoref=0\n"
            "[Development]\nPhase=Design\n");

  WriteProjectSettingsFile(Jps(), EveryFieldChanged(), {2, 4});

  const std::string text = ReadFile(Jps());
  EXPECT_NE(text.find("Keep=me"), std::string::npos) << text;
  EXPECT_EQ(text.find("Phase=Design"), std::string::npos) << text;
  EXPECT_EQ(ReadProjectSettingsFile(Jps()).settings, EveryFieldChanged());
}

TEST_F(ProjectSettingsFileTest, LineBreakInATextCannotForgeKeys) {
  ProjectSettings settings = ProjectSettings::Defaults();
  // The length is given because the text contains a zero byte, at which a plain C string would
  // end. The 39 characters are 5 for "first", 2 for the line break, 17 for the section name, 1
  // break, 8 for the key line, 1 return, 3 for "end", the zero byte and the full stop.
  settings.SetText(F::kNotes, std::string("first\r\n[CompilerOptions]\nDepend=1\rend\0.", 39));
  WriteProjectSettingsFile(Jps(), settings, {1, 1});

  const ProjectSettings read = ReadProjectSettingsFile(Jps()).settings;
  // The pair \r\n becomes one space, and so does each lone \n, \r or zero byte.
  EXPECT_EQ(read.Text(F::kNotes), "first [CompilerOptions] Depend=1 end .");
  EXPECT_EQ(read.Number(F::kDepend), 0);
  // Equality with the record that was written shows that SetText had already replaced the breaks,
  // so memory and file agree without a reload.
  EXPECT_EQ(read, settings);
}

constexpr F kTextFields[] = {F::kName, F::kEmail, F::kHomepage, F::kNotes, F::kPhase};

TEST_F(ProjectSettingsFileTest, TextFieldsReadBackExactlyAndRewriteToTheSameFile) {
  // Blanks and quotes at the ends are the hard cases, since a read strips them unless the writer
  // adds a pair of its own. Unmatched and single quotes check that the reader removes no more than
  // that added pair.
  const std::string texts[] = {
      " Ann ",
      "\"'Ann'\"",
      "'Ann'",
      "\"Ann\"",
      "   ",
      "\"Ann'",
      "\"",
      "'",
      "= Ann = ",
      "\tAnn",
      "http://example.org/?a=b ",
      "",
      " " + std::string(2046, 'n'),  // 2047 characters, quoted on disk
      std::string(5000, 'n'),        // a read used to give back only 2047 of these
      " " + std::string(IniFile::kMaxValueLength - 1, 'n'),  // the longest a value may be
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("[" + text.substr(0, 40) + "]");
    // Starting without a file makes the first write create one, so no line from the previous text
    // can influence the result. The second write below then takes the other path, over an existing
    // file.
    std::filesystem::remove(Jps());
    ProjectSettings settings = EveryFieldChanged();
    for (F f : kTextFields) settings.SetText(f, text);
    WriteProjectSettingsFile(Jps(), settings, {1, 1});
    // Kept as bytes, because comparing records alone would miss a rewrite that adds another pair
    // of quotes or moves a key.
    const std::string first = ReadFile(Jps());

    const ProjectSettingsFile read = ReadProjectSettingsFile(Jps());
    EXPECT_EQ(read.settings, settings);
    // Loading and saving the project again changes nothing in its file.
    WriteProjectSettingsFile(Jps(), read.settings, read.caret);
    EXPECT_EQ(ReadFile(Jps()), first);
  }
}

TEST_F(ProjectSettingsFileTest, ATextLongerThan1MbIsRefusedAndTheFileStaysAsItWas) {
  ProjectSettings settings = EveryFieldChanged();
  WriteProjectSettingsFile(Jps(), settings, {1, 1});
  const std::string before = ReadFile(Jps());
  // One character over the limit; the test above accepts a value of exactly the limit.
  settings.SetText(F::kNotes, std::string(IniFile::kMaxValueLength + 1, 'n'));
  try {
    WriteProjectSettingsFile(Jps(), settings, {1, 1});
    // Reached only if the write returns normally; without it a missing refusal would pass
    // unnoticed whenever the file happened to stay the same.
    ADD_FAILURE() << "no refusal";
  } catch (const BrambleError& error) {
    // The message names the section and key, so the person can tell which field to shorten.
    EXPECT_EQ(
        std::string(error.what()),
        "Unable to write to " + Jps() + ": the value of [AuthorInfo] Notes is longer than 1 MB");
  }
  EXPECT_EQ(ReadFile(Jps()), before);
}

TEST_F(ProjectSettingsFileTest, OnlyTextsThatAReadWouldChangeAreQuotedInTheFile) {
  ProjectSettings settings = ProjectSettings::Defaults();
  settings.SetText(F::kName, " Ann ");
  settings.SetText(F::kEmail, "ann@example.org");
  settings.SetText(F::kHomepage, "'quoted'");
  settings.SetText(F::kNotes, "a \"b\" = c");
  WriteProjectSettingsFile(Jps(), settings, {1, 1});

  const std::string text = ReadFile(Jps());
  // Each pattern includes the line breaks on both sides and so matches a complete line; an
  // unneeded quote around the e-mail address would make its search fail. The notes contain quotes
  // but neither begin nor end with one, so they are stored bare.
  EXPECT_NE(text.find("\nName=\" Ann \"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nEmail=ann@example.org\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nHomepage=\"'quoted'\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nNotes=a \"b\" = c\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nPhase=Analysis\n"), std::string::npos) << text;
}

TEST_F(ProjectSettingsFileTest, PartialFileLeavesEveryOtherFieldAtItsReadDefault) {
  // The two numbers are the defaults 0 and 15 the other way round, so a reader that ignored the
  // file or mixed up the two keys would give the default pair.
  WriteFile(Jps(), "[EditorSettings]\nForegroundIndex=15\nBackgroundIndex=0\n");

  ProjectSettings expected = ProjectSettings::Defaults();
  expected.SetNumber(F::kForegroundIndex, 15);
  expected.SetNumber(F::kBackgroundIndex, 0);
  const ProjectSettingsFile read = ReadProjectSettingsFile(Jps());
  EXPECT_EQ(read.settings, expected);
  EXPECT_EQ(read.caret, (CaretPlace{1, 1}));
  // White text on black.
  EXPECT_EQ(EditorColor(read.settings.Number(F::kForegroundIndex)), (Rgb{255, 255, 255}));
  EXPECT_EQ(EditorColor(read.settings.Number(F::kBackgroundIndex)), (Rgb{0, 0, 0}));
}

TEST_F(ProjectSettingsFileTest, TheFolderSourcesBoxFollowsTheFolderWhileTheFileDoesNotSay) {
  struct Case {
    const char* name;
    // A name ending in a slash is created as a folder, any other as an empty file.
    std::vector<std::string> neighbours;  // other files of the folder
    const char* stored;                   // the key's line, "" for none
    bool expected;
  };
  const Case cases[] = {
      {"a folder of its own", {"Helper.java", "Old.bak"}, "", true},
      {"another project beside it", {"Other.jps"}, "", false},
      {"a folder named like a project is none", {"dir.jps/"}, "", true},
      {"the file's own word wins: off", {}, "FolderSources=0\n", false},
      {"the file's own word wins: on", {"Other.jps"}, "FolderSources=1\n", true},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps one case's neighbours from deciding the next.
    TempDir folder;
    for (const std::string& name : c.neighbours) {
      if (name.ends_with('/')) {
        std::filesystem::create_directory(folder / name);
      } else {
        WriteFile(folder / name, "");
      }
    }
    // Sort.jps lies in the folder being examined but must not count as another project: the first
    // case expects the box on with no other .jps file there. The section header is written even
    // when the key is absent, so the file exists and simply does not say.
    WriteFile(folder / "Sort.jps", std::string("[CompilerOptions]\n") + c.stored);
    EXPECT_EQ(ReadProjectSettingsFile(folder / "Sort.jps").settings.Flag(F::kFolderSources),
              c.expected)
        << c.name;
  }
}

TEST_F(ProjectSettingsFileTest, MissingOrUnreadableFileGivesEveryDefault) {
  std::filesystem::create_directory(dir_ / "folder.jps");
  // No file, a folder in the file's place, and a parent folder that does not exist. All three must
  // return defaults with the caret at {1, 1} and not throw, so a project can be read without its
  // settings file.
  for (const std::string& path :
       {dir_ / "absent.jps", dir_ / "folder.jps", dir_ / "no/such/folder/Applet.jps"}) {
    const ProjectSettingsFile read = ReadProjectSettingsFile(path);
    EXPECT_EQ(read.settings, ProjectSettings::Defaults()) << path;
    EXPECT_EQ(read.caret, (CaretPlace{1, 1})) << path;
  }
}

TEST_F(ProjectSettingsFileTest, FreshRecordHoldsEachFieldsReadDefault) {
  // Spelled out as plain numbers because other tests compare against Defaults() itself and would
  // still agree if a default changed.
  const ProjectSettings d = ProjectSettings::Defaults();
  for (F f : {F::kShowToolbar, F::kAutoIndent, F::kKeywords, F::kJumpOnError, F::kBackupSourceCode,
              F::kAutoRef})
    EXPECT_EQ(d.Number(f), 1) << RowOf(f).key;
  EXPECT_EQ(d.Number(F::kBackgroundIndex), 15);
  EXPECT_EQ(d.Number(F::kForegroundIndex), 0);
  EXPECT_EQ(d.Number(F::kDepend), 0);
  EXPECT_EQ(d.Text(F::kPhase), "Analysis");
  EXPECT_EQ(d.Text(F::kName), "");
  for (int digit = 0; digit <= 9; ++digit) EXPECT_EQ(d.Number(MarkerField(digit)), -1);
}

struct ReadCase {
  const char* file;
  SettingField field;
  // A number and a text together; the half that does not belong to the field's kind stays 0 or
  // empty.
  SettingValue expected;
};

TEST_F(ProjectSettingsFileTest, ReadValuesFollowTheFieldRules) {
  // Versions below -1 become -1, AutoRef outside 0 to 2 becomes 1, and a flag turns any other
  // number than 0 into 1. Text that is no number gives the field's own default, hence 0 for
  // MinorVersion=abc but 1 for ShowToolbar=yes. Hexadecimal is understood, so 0x10 reads as 16.
  const ReadCase cases[] = {
      {"[VersionControl]\nMajorVersion=-5\n", F::kMajorVersion, {-1, ""}},
      {"[VersionControl]\nMinorVersion=abc\n", F::kMinorVersion, {0, ""}},
      {"[EditorSettings]\nAutoRef=2\n", F::kAutoRef, {2, ""}},
      {"[EditorSettings]\nAutoRef=0\n", F::kAutoRef, {0, ""}},
      {"[EditorSettings]\nAutoRef=7\n", F::kAutoRef, {1, ""}},
      {"[EditorSettings]\nAutoRef=-1\n", F::kAutoRef, {1, ""}},
      {"[EditorSettings]\nShowToolbar=yes\n", F::kShowToolbar, {1, ""}},
      {"[EditorSettings]\nKeywords=0\n", F::kKeywords, {0, ""}},
      {"[CompilerOptions]\nDepend=5\n", F::kDepend, {1, ""}},
      {"[ProgrammingInfo]\nBuild=0x10\n", F::kBuild, {16, ""}},
      {"[Development]\nPhase=Beta 2\n", F::kPhase, {0, "Beta 2"}},
      {"[Markers]\n0=42\n1=7\n", F::kMarker0, {42, ""}},
      {"[Markers]\n0=42\n1=7\n", F::kMarker1, {7, ""}},
  };
  for (const ReadCase& c : cases) {
    WriteFile(Jps(), c.file);
    EXPECT_EQ(ReadProjectSettingsFile(Jps()).settings.Value(c.field), c.expected) << c.file;
  }
}

TEST_F(ProjectSettingsFileTest, ReadThenWriteKeepsGrayedSmartRefAndFreePhase) {
  // Neither value is a default, so each must come from the file and go back unchanged: AutoRef
  // must not be narrowed to on or off, and the phase may be any text.
  WriteFile(Jps(), "[EditorSettings]\nAutoRef=2\n[Development]\nPhase=Beta 2\n");
  const ProjectSettingsFile read = ReadProjectSettingsFile(Jps());
  WriteProjectSettingsFile(Jps(), read.settings, read.caret);

  const std::string text = ReadFile(Jps());
  EXPECT_NE(text.find("AutoRef=2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Phase=Beta 2\n"), std::string::npos) << text;
}

TEST_F(ProjectSettingsFileTest, WriteToAnUnreachableFolderFailsAndTouchesNothing) {
  const std::string blocker = dir_ / "plain-file";
  WriteFile(blocker, "not a folder\n");
  // The first path runs through a plain file as if it were a folder, the second through a folder
  // that does not exist. The checks after the loop make sure the write neither damages the former
  // nor creates the latter.
  for (const std::string& path : {blocker + "/Applet.jps", dir_ / "missing/Applet.jps"}) {
    try {
      WriteProjectSettingsFile(path, EveryFieldChanged(), {1, 1});
      ADD_FAILURE() << "no error for " << path;
    } catch (const BrambleError& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
  }
  EXPECT_EQ(ReadFile(blocker), "not a folder\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

// Runs in a child process under a file size limit, which binds root as
// well: the write cannot get its new text to disk.
void WriteUnderSizeLimit(const std::string& path) {
  // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write call fails instead, and the failure can surface as an error to catch.
  signal(SIGXFSZ, SIG_IGN);
  // Sixteen bytes cannot hold even the first line, "[CompilerOptions]" with its line break, which
  // takes 18.
  const rlimit limit{16, 16};
  setrlimit(RLIMIT_FSIZE, &limit);
  try {
    WriteProjectSettingsFile(path, EveryFieldChanged(), {3, 3});
  } catch (const BrambleError& error) {
    const bool right = error.what() == "Unable to write to " + path;
    // The parent matches this output against its pattern, so a wrong message is shown in the
    // test's failure. std::cerr writes at once, which matters because _Exit flushes nothing.
    std::cerr << (right ? "right message" : error.what());
    std::_Exit(0);
  }
  // The write went through despite the limit; the code 1 makes the parent's check for 0 fail.
  std::_Exit(1);
}

TEST_F(ProjectSettingsFileTest, FailedWriteLeavesTheOldFileIntact) {
  WriteProjectSettingsFile(Jps(), ProjectSettings::Defaults(), {1, 1});
  const std::string old_text = ReadFile(Jps());

  // The limit lasts as long as the process, so it is set in a child and the parent can go on
  // writing files. Both see the same folder on disk, which lets the parent inspect what the child
  // left there.
  EXPECT_EXIT(WriteUnderSizeLimit(Jps()), ::testing::ExitedWithCode(0), "^right message$");

  EXPECT_EQ(ReadFile(Jps()), old_text);
  // Listing the whole folder catches a leftover under whatever name it was given.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"Applet.jps"}) << "a temporary file was left behind";
}

struct SetCase {
  SettingField field;
  int32_t given;
  int32_t stored;
};

TEST(ProjectSettingsTest, SetAppliesEachFieldsRule) {
  // SetNumber applies the rules at once, so a record never has to wait for a save to hold the
  // corrected number. Versions stop at -1 from below, flags become 0 or 1, AutoRef falls back to 1
  // outside 0 to 2, and the colour index and build number are kept as given.
  const SetCase cases[] = {
      {F::kMajorVersion, -5, -1},
      {F::kStandardVersion, INT_MIN, -1},
      {F::kMinorVersion, INT_MAX, INT_MAX},
      {F::kMinorVersion, -1, -1},
      {F::kDepend, 7, 1},
      {F::kKeywords, -3, 1},
      {F::kShowToolbar, 0, 0},
      {F::kAutoRef, 2, 2},
      {F::kAutoRef, 3, 1},
      {F::kAutoRef, INT_MIN, 1},
      {F::kForegroundIndex, 271, 271},  // the colour lookup masks, not the record
      {F::kBuild, 123456, 123456},
  };
  for (const SetCase& c : cases) {
    ProjectSettings s = ProjectSettings::Defaults();
    s.SetNumber(c.field, c.given);
    EXPECT_EQ(s.Number(c.field), c.stored) << RowOf(c.field).key << " given " << c.given;
  }
}

TEST(ProjectSettingsTest, ResetRestoresEverythingButKeywords) {
  // EveryFieldChanged turns Keywords off, so the expected record is the defaults with that one
  // field still at 0. The second half starts with Keywords on, which rules out a reset that merely
  // forces it to 0.
  ProjectSettings expected = ProjectSettings::Defaults();
  expected.SetNumber(F::kKeywords, 0);
  EXPECT_EQ(EveryFieldChanged().Reset(), expected);

  ProjectSettings keywords_on = EveryFieldChanged();
  keywords_on.SetNumber(F::kKeywords, 1);
  EXPECT_EQ(keywords_on.Reset(), ProjectSettings::Defaults());
}

TEST(ProjectSettingsTest, MarkerFieldOfADigitIsTheKeyOfThatDigit) {
  // The file lists marker 0 last, so a mapping by position in the section would be off; the key's
  // own text must equal the digit. Numbers outside 0 to 9 throw and so cannot reach a neighbouring
  // field.
  for (int digit = 0; digit <= 9; ++digit) {
    EXPECT_EQ(RowOf(MarkerField(digit)).key, std::to_string(digit));
    EXPECT_STREQ(RowOf(MarkerField(digit)).section, "Markers");
  }
  EXPECT_THROW(MarkerField(10), std::out_of_range);
  EXPECT_THROW(MarkerField(-1), std::out_of_range);
}

struct CaretCase {
  const char* text;
  CaretPlace place;  // column, line
  int64_t position;
};

TEST(CaretTest, StoredPlaceBecomesAPosition) {
  // First two lines of 10 and 0 characters, then "abcdefgh": 22 bytes.
  const char* three_lines = "0123456789\r\n\r\nabcdefgh";
  const CaretCase cases[] = {
      {three_lines, {5, 3}, 12 + 2 + 4},
      {three_lines, {1, 1}, 0},
      {three_lines, {3, 0}, 2},  // a line below 2 adds nothing
      {three_lines, {3, -4}, 2},
      {three_lines, {1, 2}, 12},
      {three_lines, {0, 2}, 12},  // a column left of 1 is the line start
      {three_lines, {-9, 1}, 0},
      {three_lines, {1, 4}, 22},  // past the last line: the end
      {three_lines, {1, 40}, 22},
      {three_lines, {1, INT_MAX}, 22},
      {three_lines, {200, 1}, 22},
      {three_lines, {INT_MAX, INT_MAX}, 22},
      {"ab\r\n", {1, 2}, 4},
      {"", {5, 3}, 0},
  };
  for (const CaretCase& c : cases) {
    MemoryPage page;
    page.Load(c.text);
    EXPECT_EQ(CaretPosition(page, c.place), c.position)
        << "SourceX " << c.place.column << " SourceY " << c.place.line << " in \"" << c.text
        << "\"";
  }
}

struct SelectionCase {
  const char* text;
  int64_t start, length;
  CaretPlace place;
};

TEST(CaretTest, PlaceToStoreComesFromSelectionEndAndStartLine) {
  const char* three_lines = "0123456789\r\n\r\nabcdefgh";
  const SelectionCase cases[] = {
      {three_lines, 18, 0, {5, 3}},  // fifth character of the third line
      {three_lines, 0, 0, {1, 1}},   // the start
      {three_lines, 12, 0, {1, 2}},  // the empty second line
      {three_lines, 2, 13, {2, 1}},  // column of the end, line of the start
      {"ab\r\n", 4, 0, {1, 2}},      // behind the last line break
      {"\xC3\xA9x", 3, 0, {4, 1}},   // the file counts bytes
  };
  for (const SelectionCase& c : cases) {
    MemoryPage page;
    page.Load(c.text);
    page.SetSelection(c.start, c.length);
    EXPECT_EQ(CaretPlaceOf(page), c.place) << "selection " << c.start << "+" << c.length;
  }
}

TEST(CaretTest, EveryCaretPositionSurvivesStoringAndRestoring) {
  MemoryPage page;
  page.Load("class A {\r\n\r\n  int x;\r\n}\r\n");
  // The loop includes the end of the text and the places between a \r and its \n. The selections
  // are empty, so their start and end coincide and the stored column and line describe the same
  // point.
  for (int64_t position = 0; position <= page.Length(); ++position) {
    page.SetSelection(position, 0);
    EXPECT_EQ(CaretPosition(page, CaretPlaceOf(page)), position);
  }
}

struct ColorCase {
  int32_t index;
  // No value means that the index has no colour of its own.
  std::optional<Rgb> color;
};

TEST(EditorColorTest, LowEightBitsPickTheColour) {
  // 271 is 256 + 15 and picks entry 15, white; -241 has the same low eight bits, as -241 + 256 =
  // 15. -1 becomes 255, which lies past the sixteen colours and gives none.
  const ColorCase cases[] = {
      {0, Rgb{0, 0, 0}},          {1, Rgb{128, 0, 0}},       {7, Rgb{128, 128, 128}},
      {8, Rgb{192, 192, 192}},    {12, Rgb{0, 0, 255}},      {14, Rgb{0, 255, 255}},
      {15, Rgb{255, 255, 255}},   {16, std::nullopt},        {255, std::nullopt},
      {256, Rgb{0, 0, 0}},        {271, Rgb{255, 255, 255}}, {-1, std::nullopt},
      {-241, Rgb{255, 255, 255}},
  };
  for (const ColorCase& c : cases) EXPECT_EQ(EditorColor(c.index), c.color) << c.index;
}

// A version field's text and the number it stands for.
TEST(VersionNumberOfTextTest, AnyIntegerTextCountsClampedAndAnyOtherTextCountsAsMinusOne) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Blanks around the number, a sign and leading zeros are accepted, and size is judged by value,
  // not by digit count. Negative numbers and texts that are no number both give -1, so the result
  // cannot tell them apart. This differs from reading the settings file, where MinorVersion=abc
  // gives the default 0.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"007", 7},
      {"+3", 3},
      {" 15 ", 15},
      {"2147483647", kHighestVersion},
      // One past the range, and far past it: the largest number, with no
      // digit dropped on the way.
      {"2147483648", kHighestVersion},
      {"99999999999", kHighestVersion},
      {"000000000000002147483646", kHighestVersion - 1},
      {"123456789012345678901234567890",
       kHighestVersion},  // more digits than any integer type holds
      {"-1", -1},
      {"-0", 0},
      {"-7", -1},
      {"-99999999999999999999", -1},
      {"", -1},
      {"-", -1},
      {"   ", -1},
      {"abc", -1},
      {"12a", -1},
      {"1 2", -1},
      {"--5", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(VersionNumberOfText(c.text), c.value);
  }
}

}  // namespace
}  // namespace bramble
