// A file larger than its IniFile takes is neither read nor replaced, and a
// reading is kept only while the file is certainly the same.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

// A file changed more than a moment ago is not read again while it stays
// the same; once it changes, in place with the same size or by a new file
// renamed over it, the next read sees the change.
TEST(IniKeptReadingTest, AnOldFileIsReadAgainOnceItChangesInAnyWay) {
  TempDir dir;
  const std::string path = dir / "test.ini";
  WriteFile(path, "[A]\nK=1\n");
  // Older than a change time can hide a change in, so the reading is kept.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadString("A", "K", ""), "1");
  EXPECT_EQ(ini.ReadString("A", "K", ""), "1");

  // In place, the same size, within the same second as the reading.
  {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(6);
    file.put('2');
  }
  EXPECT_EQ(ini.ReadString("A", "K", ""), "2");
  // A new file in its place.
  WriteFile(dir / "next.ini", "[A]\nK=3\n");
  std::filesystem::rename(dir / "next.ini", path);
  EXPECT_EQ(ini.ReadString("A", "K", ""), "3");
  // Gone.
  std::filesystem::remove(path);
  EXPECT_EQ(ini.ReadString("A", "K", "gone"), "gone");
}

TEST(IniKeptReadingTest, AReadAfterAWriteSeesTheWrite) {
  TempDir dir;
  const std::string path = dir / "test.ini";
  IniFile ini(path);
  for (const char* value : {"1", "2", "3"}) {
    ini.WriteString("A", "K", value);
    EXPECT_EQ(ini.ReadString("A", "K", ""), value);
  }
  // A write another IniFile of the same file makes is seen as well.
  IniFile(path).WriteString("A", "K", "4");
  EXPECT_EQ(ini.ReadString("A", "K", ""), "4");
}

}  // namespace
}  // namespace bramble
