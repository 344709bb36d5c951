/*
 * Runs whole-file reads, path checks and atomic writes against real files, links, pipes and /proc
 * entries. The reading tests tell three outcomes apart: the bytes, nullopt for a path that is no
 * regular file, and a BrambleError naming the path when the read itself fails. The writing tests
 * set up a fresh temporary folder, save, and then look at content, permissions, links or the
 * folder's list of names, where a leftover temporary would show. The umask, the alarm timer, the
 * file size limit and the switch for named temporaries outlast a single call, so each is put back
 * before later tests run; the memory limit is set in a child process instead.
 */
#include "common/file_io.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "common/errors.hpp"
#include "support/address_space_limit.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ScopedFileSizeLimit;
using testing::TempDir;
using testing::WriteFile;

// Follows links, so for a link this is the mode of its target. The mask 07777 keeps the set-id and
// sticky bits along with the nine permission bits, so a save that added one of them would fail the
// comparison with, say, 0640.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// lstat looks at the link itself, not at its target, so a dangling or looping link still counts. A
// missing path gives false.
bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> Names(const std::string& folder) { return testing::NamesIn(folder); }

// The message must carry the path just as the caller gave it, even where that path is a link. FAIL
// returns from this helper only, so the calling test goes on to check what is left on disk.
void ExpectCannotCreate(const std::string& path, std::string_view bytes) {
  try {
    WriteFileAtomic(path, bytes);
    FAIL() << "no error for " << path;
  } catch (const BrambleError& error) {
    EXPECT_STREQ(error.what(), ("Cannot create file " + path).c_str());
  }
}

// umask can only be read by setting it, so the constructor does both at once and keeps the old
// mask for the destructor. The mask belongs to the whole process; without the restore it would
// change the modes of files made by later tests.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
  ~ScopedUmask() { umask(old_); }

 private:
  mode_t old_;
};

TEST(ReadFileBytesTest, WholeFileAsBytes) {
  TempDir dir;
  // The explicit length of 11 is needed because the zero byte would otherwise end the string after
  // "a". The \r\n and the bytes that are not valid UTF-8 would show a conversion of line ends or
  // text.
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
  // The odd 17 bytes keep the size off a round block boundary. The pattern (0, 31, 62, ...) passes
  // through all 256 byte values before it repeats, so bytes out of place show up as well as
  // missing ones.
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  WriteFile(dir / "f", bytes);
  EXPECT_EQ(ReadFileBytes(dir / "f"), bytes);
}

TEST(ReadFileBytesTest, MissingFileOrFolder) {
  TempDir dir;
  // Nullopt, not an empty string: the caller can tell these from the empty file above.
  EXPECT_EQ(ReadFileBytes(dir / "missing"), std::nullopt);
  EXPECT_EQ(ReadFileBytes(dir.Path()), std::nullopt);
}

// A kind of thing that is no regular file, and how to make one at a path
// (false when it cannot be made).
struct UnreadableKind {
  const char* name;
  std::function<bool(const std::string& path)> make;
};

bool MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must fit with its closing zero, which the copy below includes, so a path exactly as
  // long as sun_path is already too long.
  if (fd < 0 || path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  // The socket file stays after its descriptor is closed.
  close(fd);
  return bound;
}

TEST(ReadFileBytesTest, WhatIsNoRegularFileCannotBeOpenedAndNeverWaits) {
  // clang-format off
  const std::vector<UnreadableKind> kinds = {
      {"named pipe without a writer", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
      {"link to /dev/zero",           [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
      {"link to /dev/null",           [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; }},
      {"folder",                      [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
      {"socket",                      MakeSocket},
      {"dangling link",               [](const std::string& p) { return symlink("gone", p.c_str()) == 0; }},
      {"missing file",                [](const std::string&) { return true; }},
  };
  // clang-format on
  TempDir dir;
  // A regression would block in open() or read /dev/zero until memory runs
  // out: end the test program instead of hanging the run.
  alarm(20);
  for (size_t i = 0; i < kinds.size(); ++i) {
    // Each kind gets a name of its own (thing0, thing1, ...), since all of them stay in the one
    // folder until the test ends.
    const std::string path = dir / ("thing" + std::to_string(i));
    ASSERT_TRUE(kinds[i].make(path)) << kinds[i].name;
    EXPECT_EQ(ReadFileBytes(path), std::nullopt) << kinds[i].name;
    // FileExists has to agree with the read: what cannot be read as a file is not reported as one,
    // even when something stands at the path.
    EXPECT_FALSE(FileExists(path)) << kinds[i].name;
  }
  // Cancels the timer; left running, it would kill the program in the middle of a later test.
  alarm(0);
}

TEST(ReadFileBytesTest, FileThatReportsNoSizeStillArrivesWhole) {
  // Files under /proc say they are empty and are not: reading must go on
  // to the real end, not stop at the size.
  struct stat st;
  // Makes sure the premise holds: with a real size reported here, the test would prove nothing
  // about reading past it.
  ASSERT_EQ(stat("/proc/self/status", &st), 0);
  ASSERT_EQ(st.st_size, 0);
  const std::optional<std::string> bytes = ReadFileBytes("/proc/self/status");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->rfind("Name:", 0), 0u) << *bytes;
  // The newline in front keeps the search from matching inside the "PPid:" line.
  EXPECT_NE(bytes->find("\nPid:\t" + std::to_string(getpid()) + "\n"), std::string::npos);
  EXPECT_EQ(bytes->back(), '\n');

  // Kernel settings answer only a read from their start: a first read of
  // one byte used to leave "1" of "192690".
  const std::optional<std::string> setting = ReadFileBytes("/proc/sys/kernel/pid_max");
  ASSERT_TRUE(setting.has_value());
  ASSERT_FALSE(setting->empty());
  EXPECT_EQ(setting->back(), '\n');
  // A value cut to its first digit is at most 9 and cannot pass.
  EXPECT_GT(std::stol(*setting), 300) << *setting;
}

TEST(ReadFileBytesTest, FileThatFailsOnceOpenIsReportedByName) {
  // /proc/self/mem is a regular file whose first page is never mapped, so
  // the read itself fails with an I/O error.
  try {
    // The file opens, so nullopt would be the wrong answer here: a failure after that must arrive
    // as an exception.
    ReadFileBytes("/proc/self/mem");
    FAIL() << "no error";
  } catch (const BrambleError& error) {
    EXPECT_STREQ(error.what(), "Cannot read file /proc/self/mem");
  }
}

// Runs in a child: reads path with little memory to spare and exits 0
// when exactly the error want arrives.
[[noreturn]] void ReadWithLittleMemory(const std::string& path, const std::string& want) {
  // Each way to go wrong has its own exit code, so a failed run tells whether the limit could not
  // be set (2), no error came (3), the message differed (4) or bad_alloc got out (5).
  if (!testing::LimitAddressSpace(256ull << 20)) _exit(2);
  try {
    ReadFileBytes(path);
    std::fprintf(stderr, "read succeeded\n");
    _exit(3);
  } catch (const BrambleError& error) {
    if (error.what() != want) {
      std::fprintf(stderr, "message: %s\n", error.what());
      _exit(4);
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "std::bad_alloc escaped\n");
    _exit(5);
  }
  _exit(0);
}

TEST(ReadFileBytesTest, FileLargerThanTheMemoryThereIsNamesTheFile) {
  TempDir dir;
  // A sparse file far beyond what the child may allocate.
  const std::string path = dir / "huge.log";
  WriteFile(path, "");
  // Only the size grows, to 8 GiB without data on disk. That is 32 times the 256 MiB the child may
  // map.
  fs::resize_file(path, 8ull << 30);
  // EXPECT_EXIT runs the call in a child process, so the memory limit never applies to the test
  // program itself.
  EXPECT_EXIT(ReadWithLittleMemory(path, "Not enough memory to open " + path),
              ::testing::ExitedWithCode(0), "");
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
  // Links are judged by what they lead to: a folder is no file, with or without a link, and a
  // dangling link is neither.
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
    // A new file starts from 0666 less the umask: 022 gives 0644, and 077 below gives 0600.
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
  // Longer than the new content, so an overwrite that forgot to cut the file would leave a visible
  // tail.
  WriteFile(path, "old content that is longer");
  chmod(path.c_str(), 0640);
  WriteFileAtomic(path, "new");
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(ModeOf(path), 0640u);

  // A second, different mode shows that each save takes the permissions from the file as it is
  // then.
  chmod(path.c_str(), 0755);
  WriteFileAtomic(path, "again");
  EXPECT_EQ(ModeOf(path), 0755u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"f.java"});
}

TEST(WriteFileAtomicTest, BigWrite) {
  TempDir dir;
  std::string bytes(8 * 1024 * 1024, 'x');
  // The one different byte marks the end, so a lost or misplaced last piece is noticed.
  bytes.back() = 'y';
  WriteFileAtomic(dir / "big", bytes);
  EXPECT_EQ(ReadFileBytes(dir / "big"), bytes);
}

TEST(WriteFileAtomicTest, SymlinkStaysAndTargetIsReplaced) {
  TempDir dir;
  WriteFile(dir / "target", "old");
  // An unusual mode that common umasks do not produce for a new file, so finding it afterwards
  // means it was carried over from the target.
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
  // Neither the folder of the real file nor that of the second link may keep a temporary.
  EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"file"});
  EXPECT_EQ(Names(dir / "a/b"), std::vector<std::string>{"second"});
}

TEST(WriteFileAtomicTest, DanglingLinkCreatesItsTarget) {
  TempDir dir;
  // The target is relative, so it must be created beside the link, not in the working directory.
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
  // The missing folder must not be created on the way to the error.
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
    // The new content is 16 times this limit, so the save cannot complete; the old file, its mode
    // and the folder must look untouched afterwards.
    ScopedFileSizeLimit limit(4096);
    ExpectCannotCreate(path, std::string(64 * 1024, 'z'));
  }
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"f.java"});
}

TEST(WriteFileAtomicTest, ProducerThatThrowsLeavesTheOldFileAndItsErrorPasses) {
  // Each way a write may go: a temporary without a name, one with a name,
  // and a file with a second link, which is written in place.
  struct Case {
    const char* name;
    bool named_temporaries;
    bool second_link;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"unnamed temporary", false, false},
      {"named temporary",   true,  false},
      {"in place",          false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir / "Prog.java";
    WriteFile(path, "class Old {}\n");
    std::vector<std::string> names = {"Prog.java"};
    if (c.second_link) {
      fs::create_hard_link(path, dir / "Link.java");
      // Goes to the front because the list is compared in order, and "Link.java" sorts before
      // "Prog.java".
      names.insert(names.begin(), "Link.java");
    }
    testing_hooks::ForceNamedTemporaries(c.named_temporaries);
    try {
      WriteFileAtomic(path, [](ByteSink& sink) {
        // Bytes have already been handed over when the producer throws, so the save has something
        // to discard in each of the three ways.
        sink.Append(std::string(300 * 1024, 'n'));
        throw std::runtime_error("page gone");
      });
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::runtime_error& error) {
      // The producer's own message must come through, not be replaced by "Cannot create file".
      EXPECT_STREQ(error.what(), "page gone") << c.name;
    }
    // The switch outlives the loop's scope, so it is reset here before the next case and later
    // tests.
    testing_hooks::ForceNamedTemporaries(false);
    EXPECT_EQ(ReadFile(path), "class Old {}\n") << c.name;
    EXPECT_EQ(Names(dir.Path()), names) << c.name;
  }
}

TEST(WriteFileAtomicTest, ReadOnlyFileIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempDir dir;
  const std::string path = dir / "ro";
  WriteFile(path, "old");
  chmod(path.c_str(), 0444);
  // The user owns the folder and could replace the file by a rename, so the refusal has to come
  // from the file's own mode.
  ExpectCannotCreate(path, "new");
  EXPECT_EQ(ReadFile(path), "old");
}

}  // namespace
}  // namespace bramble
