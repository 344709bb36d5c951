// The settings tool's fourteen keys, read from and written to real files.
#include "configtool/advanced_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/errors.hpp"
#include "support/temp_dir.hpp"

namespace bramble::configtool {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Carries AdvancedSettings values through LoadAdvancedSettings and SaveAdvancedSettings and
// compares the result with the bytes of a Bramble.ini in a temporary folder. Three flags are
// stored as they are, but snapping_disabled is stored inverted, as SnapOn. The macros array counts
// from 0 and the keys from 1, so macros[i] belongs to key i + 1. Saving checks the macros before
// it touches the file, and both a refused macro and a failed write arrive as BrambleError. The
// last test needs no file: it looks at the request for the browse dialog.
TEST(AdvancedSettingsTest, KeysAreReadWithTheirDefaults) {
  struct Case {
    const char* what;
    std::string file;
    AdvancedSettings expected;
  };
  AdvancedSettings all_on;
  all_on.no_options = all_on.no_insert = all_on.no_recent = all_on.snapping_disabled = true;
  all_on.macros[0] = "/m/Loop Template.txt";
  all_on.macros[9] = "ten.java";
  AdvancedSettings snap_off;
  snap_off.snapping_disabled = true;
  // SnapOn=nope is no number either and falls back to on, so snapping_disabled stays false here.
  AdvancedSettings numbers;
  numbers.no_options = true;  // any number but 0 is true
  numbers.no_recent = false;  // text is no number: the default
  const Case cases[] = {
      {"no file", "", AdvancedSettings{}},
      {"everything set",
       "[general]\nnooptions=1\nNoInsert=1\nNORECENT=1\nSnapOn=0\n[Macros]\n1=/m/Loop "
       "Template.txt\n"
       "10=ten.java\n",
       all_on},
      {"SnapOn 0 checks the snapping box", "[General]\nSnapOn=0\n", snap_off},
      {"SnapOn 1", "[General]\nSnapOn=1\n", AdvancedSettings{}},
      {"numbers and text", "[General]\nNoOptions=-7\nNoRecent=yes\nSnapOn=nope\n", numbers},
      {"keys of other sections do not count", "[Paths]\nNoOptions=1\n1=x\n", AdvancedSettings{}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // An empty text means the file is not created at all, so that case loads through an IniFile
    // whose path does not exist.
    if (!c.file.empty()) WriteFile(dir / "Bramble.ini", c.file);
    EXPECT_EQ(LoadAdvancedSettings(IniFile(dir / "Bramble.ini")), c.expected) << c.what;
  }
}

TEST(AdvancedSettingsTest, SavingWritesTheFourteenKeysInOrderIntoANewFile) {
  TempDir dir;
  IniFile file(dir / "Bramble.ini");
  AdvancedSettings settings;
  settings.no_insert = true;
  settings.macros[2] = "/home/me/For Loop.java";
  SaveAdvancedSettings(file, settings);
  // Defaults are written out too: the untouched flags appear as 0, the clear snapping box as
  // SnapOn=1, and the nine unused macros as empty keys.
  EXPECT_EQ(ReadFile(dir / "Bramble.ini"),
            "[General]\nNoOptions=0\nNoInsert=1\nNoRecent=0\nSnapOn=1\n"
            "[Macros]\n1=\n2=\n3=/home/me/For Loop.java\n4=\n5=\n6=\n7=\n8=\n9=\n10=\n");
  EXPECT_EQ(LoadAdvancedSettings(file), settings);
}

TEST(AdvancedSettingsTest, SavingKeepsEveryOtherKeyAndReplacesOnlyItsOwn) {
  TempDir dir;
  WriteFile(dir / "Bramble.ini",
            "[General]\nMaximize=1\nSnapOn=0\n[RecentFiles]\n1=/p/A.java\n[Macros]\n4=old.txt\n"
            "11=kept\n[Paths]\nCompiler=/usr/bin/javac\n");
  IniFile file(dir / "Bramble.ini");
  AdvancedSettings settings = LoadAdvancedSettings(file);
  // The loaded state must survive the save: if the inversion were applied in only one direction,
  // SnapOn=0 would come back as 1 in the list below.
  EXPECT_TRUE(settings.snapping_disabled);
  settings.macros[3] = "";  // an emptied macro stays as an empty key
  SaveAdvancedSettings(file, settings);
  const std::string after = ReadFile(dir / "Bramble.ini");
  // Key 11 lies past the ten macros, so it belongs to someone else and stays. The line break in
  // front of 4= ties the match to the start of a line, and the one after it proves the value is
  // empty. NoOptions=0 was not in the file before; the save adds it.
  for (const char* line : {"Maximize=1\n", "SnapOn=0\n", "[RecentFiles]\n1=/p/A.java\n", "\n4=\n",
                           "11=kept\n", "Compiler=/usr/bin/javac\n", "NoOptions=0\n"}) {
    EXPECT_NE(after.find(line), std::string::npos) << line << " in\n" << after;
  }
  EXPECT_EQ(after.find("old.txt"), std::string::npos);
}

TEST(AdvancedSettingsTest, AMacroTheFileCannotHoldIsRefusedWithTheReasonBeforeAnythingIsWritten) {
  TempDir dir;
  // The value differs from the default of 0 that a save would write, so even a partial write would
  // show in the comparison after each case.
  const std::string original = "[General]\nNoOptions=1\n";
  WriteFile(dir / "Bramble.ini", original);
  IniFile file(dir / "Bramble.ini");
  // Stored as it is, the first macro would end its own line and add a [General] section that sets
  // NoOptions. The messages show breaks and NULs as escapes, which keeps the text on one line. The
  // NUL case passes its length because a string built from a plain literal would stop at x.
  const struct {
    std::string macro, reason;
  } cases[] = {
      {"one\n[General]\nNoOptions=0",
       "Macro 7 \"one\\n[General]\\nNoOptions=0\" cannot be stored in the settings file: it "
       "holds a line break."},
      {"two\r", "Macro 7 \"two\\r\" cannot be stored in the settings file: it holds a line break."},
      {std::string("x\0y", 3),
       "Macro 7 \"x\\0y\" cannot be stored in the settings file: it holds a NUL character."},
  };
  for (const auto& c : cases) {
    AdvancedSettings settings;
    // Index 6 is the seventh row, which the message calls Macro 7.
    settings.macros[6] = c.macro;
    try {
      SaveAdvancedSettings(file, settings);
      ADD_FAILURE() << "no refusal for " << c.reason;
    } catch (const BrambleError& error) {
      EXPECT_EQ(std::string(error.what()), c.reason);
    }
    EXPECT_EQ(ReadFile(dir / "Bramble.ini"), original);
  }
}

TEST(AdvancedSettingsTest, AFileThatCannotBeReplacedFailsAndStaysAsItWas) {
  TempDir dir;
  // A folder in the file's place: no write can replace it, not even root's.
  std::filesystem::create_directory(dir / "Bramble.ini");
  WriteFile(dir / "Bramble.ini/inside", "x");
  IniFile file(dir / "Bramble.ini");
  try {
    SaveAdvancedSettings(file, AdvancedSettings{});
    ADD_FAILURE() << "the write should fail";
  } catch (const BrambleError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + (dir / "Bramble.ini"));
  }
  // The folder's content must survive as well: a save that cleared the way by deleting what stands
  // there would lose this file.
  EXPECT_EQ(ReadFile(dir / "Bramble.ini/inside"), "x");
}

TEST(AdvancedSettingsTest, BrowseStartsAtTheRowsTextWithTheThreeFilters) {
  const FileDialogRequest request = MacroBrowseRequest("/m/x.txt");
  EXPECT_EQ(request.initial_path, "/m/x.txt");
  // Labels and patterns alternate between the bars, so the three filters make six parts.
  EXPECT_EQ(request.filter,
            "Java source code (*.java)|*.java|Text files (*.txt)|*.txt|All files (*.*)|*.*");
  EXPECT_EQ(request.filter_index, 1);
}

}  // namespace
}  // namespace bramble::configtool
