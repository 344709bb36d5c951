#include "common/file_io.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/errors.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ScopedFileSizeLimit;
using testing::TempDir;
using testing::WriteFile;

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void ExpectCannotCreate(const std::string& path, std::string_view bytes) {
  try {
    WriteFileAtomic(path, bytes);
    FAIL() << "no error for " << path;
  } catch (const BrambleError& error) {
    EXPECT_STREQ(error.what(), ("Cannot create file " + path).c_str());
  }
}

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
  ~ScopedUmask() { umask(old_); }

 private:
  mode_t old_;
};

TEST(ReadFileBytesTest, WholeFileAsBytes) {
  TempDir dir;
  const std::string bytes("a\0b\r\n\xFF\xFE end", 11);
  WriteFile(dir / "f", bytes);
  EXPECT_EQ(ReadFileBytes(dir / "f"), bytes);
}

TEST(ReadFileBytesTest, EmptyFile) {
  TempDir dir;
  WriteFile(dir / "f", "");
  EXPECT_EQ(ReadFileBytes(dir / "f"), std::string());
}

TEST(ReadFileBytesTest, LargeFile) {
  TempDir dir;
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  WriteFile(dir / "f", bytes);
  EXPECT_EQ(ReadFileBytes(dir / "f"), bytes);
}

TEST(ReadFileBytesTest, MissingFileOrFolder) {
  TempDir dir;
  EXPECT_EQ(ReadFileBytes(dir / "missing"), std::nullopt);
  EXPECT_EQ(ReadFileBytes(dir.Path()), std::nullopt);
}

TEST(FileExistsTest, KindsOfPaths) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  fs::create_directory(dir / "folder");
  fs::create_symlink("file", dir / "file_link");
  fs::create_symlink("folder", dir / "folder_link");
  fs::create_symlink("missing", dir / "dangling");
  EXPECT_TRUE(FileExists(dir / "file"));
  EXPECT_TRUE(FileExists(dir / "file_link"));
  EXPECT_FALSE(FileExists(dir / "folder"));
  EXPECT_FALSE(FileExists(dir / "folder_link"));
  EXPECT_FALSE(FileExists(dir / "dangling"));
  EXPECT_FALSE(FileExists(dir / "missing"));
  EXPECT_TRUE(DirectoryExists(dir / "folder"));
  EXPECT_TRUE(DirectoryExists(dir / "folder_link"));
  EXPECT_FALSE(DirectoryExists(dir / "file"));
  EXPECT_FALSE(DirectoryExists(dir / "missing"));
}

TEST(WriteFileAtomicTest, CreatesNewFileWithUmaskMode) {
  TempDir dir;
  {
    ScopedUmask mask(022);
    WriteFileAtomic(dir / "a", "hello");
  }
  {
    ScopedUmask mask(077);
    WriteFileAtomic(dir / "b", "");
  }
  EXPECT_EQ(ReadFile(dir / "a"), "hello");
  EXPECT_EQ(ModeOf(dir / "a"), 0644u);
  EXPECT_TRUE(FileExists(dir / "b"));
  EXPECT_EQ(ModeOf(dir / "b"), 0600u);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a", "b"}));
}

TEST(WriteFileAtomicTest, ReplacesContentAndKeepsPermissions) {
  TempDir dir;
  const std::string path = dir / "f.java";
  WriteFile(path, "old content that is longer");
  chmod(path.c_str(), 0640);
  WriteFileAtomic(path, "new");
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(ModeOf(path), 0640u);

  chmod(path.c_str(), 0755);
  WriteFileAtomic(path, "again");
  EXPECT_EQ(ModeOf(path), 0755u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"f.java"});
}

TEST(WriteFileAtomicTest, BigWrite) {
  TempDir dir;
  std::string bytes(8 * 1024 * 1024, 'x');
  bytes.back() = 'y';
  WriteFileAtomic(dir / "big", bytes);
  EXPECT_EQ(ReadFileBytes(dir / "big"), bytes);
}

TEST(WriteFileAtomicTest, SymlinkStaysAndTargetIsReplaced) {
  TempDir dir;
  WriteFile(dir / "target", "old");
  chmod((dir / "target").c_str(), 0604);
  fs::create_symlink(dir / "target", dir / "link");
  WriteFileAtomic(dir / "link", "new");
  EXPECT_TRUE(IsLink(dir / "link"));
  EXPECT_EQ(fs::read_symlink(dir / "link"), fs::path(dir / "target"));
  EXPECT_EQ(ReadFile(dir / "target"), "new");
  EXPECT_EQ(ModeOf(dir / "target"), 0604u);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"link", "target"}));
}

TEST(WriteFileAtomicTest, ChainOfRelativeLinks) {
  TempDir dir;
  fs::create_directories(dir / "a/b");
  fs::create_directories(dir / "real");
  WriteFile(dir / "real/file", "old");
  // a/first -> b/second -> ../../real/file, each relative to its own folder.
  fs::create_symlink("b/second", dir / "a/first");
  fs::create_symlink("../../real/file", dir / "a/b/second");
  WriteFileAtomic(dir / "a/first", "new");
  EXPECT_TRUE(IsLink(dir / "a/first"));
  EXPECT_TRUE(IsLink(dir / "a/b/second"));
  EXPECT_EQ(ReadFile(dir / "real/file"), "new");
  EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"file"});
  EXPECT_EQ(Names(dir / "a/b"), std::vector<std::string>{"second"});
}

TEST(WriteFileAtomicTest, DanglingLinkCreatesItsTarget) {
  TempDir dir;
  fs::create_symlink("made", dir / "link");
  WriteFileAtomic(dir / "link", "x");
  EXPECT_TRUE(IsLink(dir / "link"));
  EXPECT_EQ(ReadFile(dir / "made"), "x");
}

TEST(WriteFileAtomicTest, LinkLoopFails) {
  TempDir dir;
  fs::create_symlink("two", dir / "one");
  fs::create_symlink("one", dir / "two");
  ExpectCannotCreate(dir / "one", "x");
  EXPECT_TRUE(IsLink(dir / "one"));
}

TEST(WriteFileAtomicTest, MissingFolderFails) {
  TempDir dir;
  ExpectCannotCreate(dir / "missing/f", "x");
  EXPECT_TRUE(Names(dir.Path()).empty());
}

TEST(WriteFileAtomicTest, FolderThatIsAFileFails) {
  TempDir dir;
  WriteFile(dir / "plain", "keep");
  ExpectCannotCreate(dir / "plain/f", "x");
  EXPECT_EQ(ReadFile(dir / "plain"), "keep");
}

TEST(WriteFileAtomicTest, TargetThatIsAFolderFails) {
  TempDir dir;
  fs::create_directory(dir / "sub");
  WriteFile(dir / "sub/inner", "keep");
  ExpectCannotCreate(dir / "sub", "x");
  EXPECT_EQ(ReadFile(dir / "sub/inner"), "keep");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"sub"});
}

TEST(WriteFileAtomicTest, FailureLeavesOldContentAndNoTempFile) {
  TempDir dir;
  const std::string path = dir / "f.java";
  const std::string old = "class A {}\r\n";
  WriteFile(path, old);
  chmod(path.c_str(), 0640);
  {
    ScopedFileSizeLimit limit(4096);
    ExpectCannotCreate(path, std::string(64 * 1024, 'z'));
  }
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"f.java"});
}

TEST(WriteFileAtomicTest, ReadOnlyFileIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempDir dir;
  const std::string path = dir / "ro";
  WriteFile(path, "old");
  chmod(path.c_str(), 0444);
  ExpectCannotCreate(path, "new");
  EXPECT_EQ(ReadFile(path), "old");
}

}  // namespace
}  // namespace bramble
