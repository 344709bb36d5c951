// Where the settings file is, asked of a real program copied into real
// folders whose permissions say what may be written. Root may write
// anything, so as root the program runs as an ordinary user who owns the
// folders: the permissions then bind as they would for a person.
#include "common/settings_location.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/errors.hpp"
#include "common/ini_file.hpp"
#include "support/child_run.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

namespace fs = std::filesystem;
using testing::ChildOptions;
using testing::RunChild;
using testing::TempDir;
using testing::WriteFile;

constexpr uid_t kOtherUser = 65534;  // "nobody"

enum class Beside { kNone, kWritable, kReadOnly };
enum class Config { kHoldsTheFile, kEmpty, kNotMadeYet, kUnknown };
enum class Expected { kBeside, kConfig };

struct LocationCase {
  const char* what;
  Beside beside;
  bool folder_writable;  // the executable's folder
  Config config;
  Expected expected;
};

// clang-format off
constexpr LocationCase kLocationCases[] = {
    {"the configuration folder's file wins",      Beside::kWritable, true,  Config::kHoldsTheFile, Expected::kConfig},
    {"even over a locked folder",                 Beside::kNone,     false, Config::kHoldsTheFile, Expected::kConfig},
    {"a build folder's own file",                 Beside::kWritable, true,  Config::kEmpty,        Expected::kBeside},
    {"a new file beside, made at the first write", Beside::kNone,    true,  Config::kEmpty,        Expected::kBeside},
    {"a writable file in a locked folder",        Beside::kWritable, false, Config::kEmpty,        Expected::kBeside},
    {"an installed program's folder",             Beside::kNone,     false, Config::kEmpty,        Expected::kConfig},
    {"a read-only file beside",                   Beside::kReadOnly, true,  Config::kEmpty,        Expected::kConfig},
    {"a configuration folder not made yet",       Beside::kNone,     false, Config::kNotMadeYet,   Expected::kConfig},
    {"no configuration folder at all",            Beside::kNone,     false, Config::kUnknown,      Expected::kBeside},
    {"no configuration folder, read-only file",   Beside::kReadOnly, false, Config::kUnknown,      Expected::kBeside},
};
// clang-format on

TEST(SettingsLocation, ThePlaceFollowsWhatCanBeWritten) {
  const bool root = geteuid() == 0;
  for (const LocationCase& c : kLocationCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string bin = dir / "bin/";
    const std::string config = dir / "home/.config/";
    fs::create_directories(bin);
    fs::copy_file(LAYOUT_PROBE, bin + "bramble");
    if (c.config != Config::kNotMadeYet) fs::create_directories(config);
    if (c.config == Config::kHoldsTheFile) WriteFile(config + "Bramble.ini", "");
    if (c.beside != Beside::kNone) WriteFile(bin + "Bramble.ini", "");
    ChildOptions options;
    if (root) {
      // The user owns everything, as a person owns their home and build.
      for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
        ASSERT_EQ(lchown(entry.path().c_str(), kOtherUser, kOtherUser), 0);
      }
      ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
      options.as_user = kOtherUser;
    }
    if (c.beside == Beside::kReadOnly) ASSERT_EQ(chmod((bin + "Bramble.ini").c_str(), 0444), 0);
    ASSERT_EQ(chmod((bin + "bramble").c_str(), 0755), 0);
    ASSERT_EQ(chmod(bin.c_str(), c.folder_writable ? 0755 : 0555), 0);
    options.extra_environment = {"XDG_CONFIG_HOME=" + config, "HOME=" + (dir / "home")};
    if (c.config == Config::kUnknown) options.extra_environment = {"XDG_CONFIG_HOME", "HOME"};

    const testing::ChildResult run = RunChild({bin + "bramble", "settings"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string expected =
        c.expected == Expected::kBeside ? bin + "Bramble.ini" : config + "Bramble.ini";
    EXPECT_EQ(run.out, expected + "\n");
    ASSERT_EQ(chmod(bin.c_str(), 0755), 0);
  }
}

// The configuration folder chosen for an installed program may not exist
// yet: the settings file's first write makes it, for its owner alone.
TEST(SettingsLocation, TheFirstWriteMakesAMissingConfigurationFolder) {
  TempDir dir;
  const std::string path = dir / "home/.config/Bramble.ini";
  IniFile settings(path, IniFile::kLargestSettingsFile, IniFile::MissingFolder::kCreated);
  EXPECT_EQ(settings.ReadString("General", "Maximize", "none"), "none");
  EXPECT_FALSE(fs::exists(dir / "home"));
  settings.WriteString("General", "Maximize", "1");
  EXPECT_EQ(testing::ReadFile(path), "[General]\nMaximize=1\n");
  EXPECT_EQ(fs::status(dir / "home").permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(dir / "home/.config").permissions(), fs::perms::owner_all);
}

TEST(SettingsLocation, WhatStandsInTheWayOfTheFolderFailsTheWriteAndMakesNothing) {
  TempDir dir;
  WriteFile(dir / "home", "a file, not a folder");
  IniFile settings(dir / "home/.config/Bramble.ini", IniFile::kLargestSettingsFile,
                   IniFile::MissingFolder::kCreated);
  EXPECT_THROW(settings.WriteString("General", "Maximize", "1"), BrambleError);
  EXPECT_EQ(testing::ReadFile(dir / "home"), "a file, not a folder");
  // A project's settings file is no place to make folders.
  IniFile project(dir / "gone/Hello.jps");
  EXPECT_THROW(project.WriteString("Settings", "Title", "x"), BrambleError);
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

}  // namespace
}  // namespace bramble
