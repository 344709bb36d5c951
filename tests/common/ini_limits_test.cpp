// A file larger than its IniFile takes is neither read nor replaced, and a
// reading scope serves many reads from one reading of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/ini_file.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr uint64_t kLimit = 64;

TEST(IniSizeLimitTest, AFileUpToTheLimitIsReadAndOneByteMoreIsNot) {
  TempDir dir;
  const std::string path = dir / "test.ini";
  const std::string head = "[A]\nK=v\n;";
  const IniFile ini(path, kLimit);

  WriteFile(path, head + std::string(kLimit - head.size(), 'x'));
  EXPECT_EQ(ini.ReadString("A", "K", "d"), "v");
  EXPECT_FALSE(ini.Snapshot().TooLarge());
  EXPECT_FALSE(ini.TooLarge());

  WriteFile(path, head + std::string(kLimit - head.size() + 1, 'x'));
  EXPECT_EQ(ini.ReadString("A", "K", "d"), "d");
  EXPECT_EQ(ini.ReadInteger("A", "K", 5), 5);
  EXPECT_TRUE(ini.Snapshot().TooLarge());
  EXPECT_TRUE(ini.TooLarge());
  // Without a limit the same file reads as ever.
  EXPECT_EQ(IniFile(path).ReadString("A", "K", "d"), "v");
  // A missing file is no file too large.
  EXPECT_FALSE(IniFile(dir / "missing.ini", kLimit).Snapshot().TooLarge());
}

TEST(IniSizeLimitTest, AWriteToAFileTooLargeIsRefusedAndTheFileStays) {
  TempDir dir;
  const std::string path = dir / "test.ini";
  const std::string old = "[A]\nK=old\n" + std::string(kLimit, ';') + "\n";
  WriteFile(path, old);
  IniFile ini(path, kLimit);
  try {
    ini.WriteString("A", "K", "new");
    FAIL() << "the write should be refused";
  } catch (const BrambleError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Unable to write to " + path + ": it is larger than 64 bytes");
  }
  EXPECT_EQ(ReadFile(path), old);
}

// The settings file's own limit, on a sparse file that costs no disk: it is
// refused by its size before a byte of it is read.
TEST(IniSizeLimitTest, ASparseTwoGigabyteFileIsNotReadAtAll) {
  TempDir dir;
  const std::string path = dir / "Bramble.ini";
  WriteFile(path, "[General]\nMaximize=1\n");
  ASSERT_EQ(truncate(path.c_str(), off_t{2} << 30), 0);
  IniFile ini(path, IniFile::kLargestSettingsFile);
  EXPECT_TRUE(ini.Snapshot().TooLarge());
  EXPECT_FALSE(ini.ReadBool("General", "Maximize", false));
  try {
    ini.WriteBool("General", "Maximize", false);
    FAIL() << "the write should be refused";
  } catch (const BrambleError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Unable to write to " + path + ": it is larger than 16 MB");
  }
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, off_t{2} << 30);
  EXPECT_THROW(ReadFileBytes(path, IniFile::kLargestSettingsFile), FileTooLarge);
}

TEST(IniReadingScopeTest, ReadsInsideComeFromOneReadingAndAWriteRenewsIt) {
  TempDir dir;
  const std::string path = dir / "test.ini";
  WriteFile(path, "[A]\nK=1\nL=1\n");
  IniFile ini(path);
  {
    const IniReadingScope scope(ini);
    // Another program changes the file meanwhile: the scope's reads keep
    // the reading it began with.
    WriteFile(path, "[A]\nK=2\nL=2\n");
    EXPECT_EQ(ini.ReadString("A", "K", ""), "1");
    {
      const IniReadingScope inner(ini);
      EXPECT_EQ(ini.ReadString("A", "L", ""), "1");
    }
    EXPECT_EQ(ini.Snapshot().ReadString("A", "L", ""), "1") << "the outer scope still holds";
    // A write starts from the file as it is now and is seen at once.
    ini.WriteString("A", "M", "3");
    EXPECT_EQ(ini.ReadString("A", "M", ""), "3");
    EXPECT_EQ(ini.ReadString("A", "K", ""), "2");
  }
  EXPECT_EQ(ReadFile(path), "[A]\nK=2\nL=2\nM=3\n");
  // Outside a scope each read looks at the file as it is now.
  WriteFile(path, "[A]\nK=4\n");
  EXPECT_EQ(ini.ReadString("A", "K", ""), "4");
}

TEST(IniReadingScopeTest, AWriteThatFailsLeavesTheScopesReading) {
  TempDir dir;
  const std::string path = dir / "test.ini";
  WriteFile(path, "[A]\nK=1\n");
  IniFile ini(path);
  const IniReadingScope scope(ini);
  EXPECT_THROW(ini.WriteString("A", "K\n", "2"), BrambleError);
  EXPECT_EQ(ini.ReadString("A", "K", ""), "1");
}

}  // namespace
}  // namespace bramble
