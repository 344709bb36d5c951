// A save killed part-way leaves the old file whole and nothing beside it,
// or, where the file system has no unnamed temporaries, a leftover that
// the clean-up of stale temporaries removes without touching anything
// else.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using testing_hooks::WriteStage;

constexpr int kPieces = 50;  // of one megabyte each
constexpr char kOld[] = "class Prog {}\n";
constexpr int kStopTimeoutMs = 60000;

std::vector<std::string> Names(const std::string& folder) { return testing::NamesIn(folder); }

bool IsTemporaryOf(const std::string& name, const std::string& target_name) {
  const std::string prefix = "." + target_name + ".bramble-";
  return name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0;
}

// Whether the folder's file system has unnamed temporary files at all.
bool HasUnnamedFiles(const std::string& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Where a child stops its save: before appending piece number `piece`
// (kPieces: after the last one), or at a stage of the write itself.
struct StopPoint {
  const char* name;
  int piece = -1;
  std::optional<WriteStage> stage{};
};

void PrintTo(const StopPoint& point, std::ostream* out) { *out << point.name; }

// clang-format off
const StopPoint kBeforeAnyByte   {"BeforeAnyByte",    0};
const StopPoint kMidWay          {"MidWay",           kPieces / 2};
const StopPoint kAfterTheLastByte{"AfterTheLastByte", kPieces};
const StopPoint kAfterTheFlush   {"AfterTheFlush",    -1, WriteStage::kFlushed};
const StopPoint kAfterTheLink    {"AfterTheLink",     -1, WriteStage::kLinked};
// clang-format on

// The child's end of the pipe that tells the parent it has stopped, and
// the stage to stop at: the stage hook is a plain function.
int stop_fd = -1;
WriteStage stop_stage = WriteStage::kFlushed;

[[noreturn]] void StopHere() {
  const char byte = 1;
  if (write(stop_fd, &byte, 1) != 1) _exit(3);
  for (;;) pause();
}

void StopAtStage(WriteStage stage) {
  if (stage == stop_stage) StopHere();
}

// A child process saving 50 MB to path through the producing write, held
// at a stop point until it is killed.
class StoppedSave {
 public:
  StoppedSave(const std::string& path, const StopPoint& point, bool named_temporaries) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    child_ = fork();
    if (child_ == 0) {
      close(fds[0]);
      stop_fd = fds[1];
      testing_hooks::ForceNamedTemporaries(named_temporaries);
      if (point.stage) {
        stop_stage = *point.stage;
        testing_hooks::SetWriteStageHook(StopAtStage);
      }
      const std::string piece(1 << 20, 'n');
      WriteFileAtomic(path, [&](ByteSink& sink) {
        for (int i = 0; i < kPieces; ++i) {
          if (i == point.piece) StopHere();
          sink.Append(piece);
        }
        if (point.piece == kPieces) StopHere();
      });
      _exit(0);  // the stop point was never reached
    }
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char byte;
    stopped_ = poll(&ready, 1, kStopTimeoutMs) == 1 && read(fds[0], &byte, 1) == 1;
    close(fds[0]);
  }
  ~StoppedSave() { Kill(); }

  bool Stopped() const { return stopped_; }

  void Kill() {
    if (child_ <= 0) return;
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  bool stopped_ = false;
};

class KilledSaveTest : public ::testing::TestWithParam<StopPoint> {
 protected:
  void SetUp() override { WriteFile(path, kOld); }

  void KillSaveAt(const StopPoint& point, bool named_temporaries) {
    StoppedSave save(path, point, named_temporaries);
    ASSERT_TRUE(save.Stopped()) << "the save never reached " << point.name;
    save.Kill();
    // Byte for byte the old file, not a part of the new one.
    EXPECT_EQ(ReadFile(path), kOld);
  }

  TempDir dir;
  const std::string path = dir / "Prog.java";
};

TEST_P(KilledSaveTest, LeavesTheOldFileWholeAndNothingElse) {
  if (!HasUnnamedFiles(dir.Path())) {
    GTEST_SKIP() << "the temporary folder's file system has no unnamed files (O_TMPFILE)";
  }
  KillSaveAt(GetParam(), false);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Prog.java"});
}

TEST_P(KilledSaveTest, WithNamedTemporariesLeavesOnlyWhatTheCleanUpRemoves) {
  WriteFile(dir / ".Prog.java.bak", "a person's own backup");
  WriteFile(dir / "Notes.txt", "notes");
  KillSaveAt(GetParam(), true);
  std::vector<std::string> names = Names(dir.Path());
  const auto leftover = std::find_if(names.begin(), names.end(), [](const std::string& name) {
    return IsTemporaryOf(name, "Prog.java");
  });
  ASSERT_NE(leftover, names.end());
  names.erase(leftover);
  EXPECT_EQ(names, (std::vector<std::string>{".Prog.java.bak", "Notes.txt", "Prog.java"}));

  EXPECT_EQ(RemoveStaleTemporaries(path), 1);

  EXPECT_EQ(Names(dir.Path()), names);
  EXPECT_EQ(ReadFile(path), kOld);
  EXPECT_EQ(ReadFile(dir / ".Prog.java.bak"), "a person's own backup");
}

INSTANTIATE_TEST_SUITE_P(StopPoints, KilledSaveTest,
                         ::testing::Values(kBeforeAnyByte, kMidWay, kAfterTheLastByte,
                                           kAfterTheFlush),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KilledSaveAfterTheLinkTest, LeavesTheOldFileAndATemporaryTheCleanUpRemoves) {
  TempDir dir;
  if (!HasUnnamedFiles(dir.Path())) {
    GTEST_SKIP() << "the temporary folder's file system has no unnamed files (O_TMPFILE)";
  }
  const std::string path = dir / "Prog.java";
  WriteFile(path, kOld);
  {
    StoppedSave save(path, kAfterTheLink, false);
    ASSERT_TRUE(save.Stopped());
  }
  EXPECT_EQ(ReadFile(path), kOld);
  // The named link lives only between the link and the rename; a kill
  // just then leaves it, whole, for the clean-up.
  const std::vector<std::string> names = Names(dir.Path());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(IsTemporaryOf(names[0], "Prog.java")) << names[0];
  EXPECT_EQ(fs::file_size(dir / names[0]), static_cast<uintmax_t>(kPieces) << 20);
  EXPECT_EQ(RemoveStaleTemporaries(path), 1);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Prog.java"});
}

class NamedTemporariesTest : public ::testing::Test {
 protected:
  NamedTemporariesTest() { testing_hooks::ForceNamedTemporaries(true); }
  ~NamedTemporariesTest() override { testing_hooks::ForceNamedTemporaries(false); }

  TempDir dir;
  const std::string path = dir / "Prog.java";
};

TEST_F(NamedTemporariesTest, CleanUpTakesOnlyStaleTemporariesOfThatFile) {
  WriteFile(path, kOld);
  WriteFile(dir / ".Prog.java.bramble-abc123", "stale");
  // clang-format off
  const std::vector<std::string> kept_files = {
      ".Prog.java.bak",              // a person's own file
      ".Prog.java.bramble-abc12",    // one letter short
      ".Prog.java.bramble-abc1234",  // one letter long
      ".Prog.java.bramble-ab_123",   // not a letter or digit
      "Prog.java.bramble-abc123",    // no leading dot
      ".prog.java.bramble-abc123",   // another file's name, by case
      ".Other.java.bramble-abc123",  // another file's leftover
      "Notes.txt",
  };
  // clang-format on
  for (const std::string& name : kept_files) WriteFile(dir / name, name);
  fs::create_directory(dir / ".Prog.java.bramble-dir123");
  fs::create_symlink("Notes.txt", dir / ".Prog.java.bramble-lnk123");
  ASSERT_EQ(mkfifo((dir / ".Prog.java.bramble-fif123").c_str(), 0600), 0);
  std::vector<std::string> kept = Names(dir.Path());
  kept.erase(std::find(kept.begin(), kept.end(), ".Prog.java.bramble-abc123"));

  // A pipe must neither be removed nor make the clean-up wait.
  alarm(20);
  EXPECT_EQ(RemoveStaleTemporaries(path), 1);
  alarm(0);

  EXPECT_EQ(Names(dir.Path()), kept);
  for (const std::string& name : kept_files) EXPECT_EQ(ReadFile(dir / name), name);
  EXPECT_EQ(ReadFile(path), kOld);
}

TEST_F(NamedTemporariesTest, CleanUpLooksWhereTheWriteOfALinkPutsItsTemporaries) {
  fs::create_directory(dir / "real");
  WriteFile(dir / "real/Prog.java", kOld);
  WriteFile(dir / "real/.Prog.java.bramble-abc123", "stale");
  fs::create_symlink("real/Prog.java", path);
  EXPECT_EQ(RemoveStaleTemporaries(path), 1);
  EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"Prog.java"});
}

TEST_F(NamedTemporariesTest, CleanUpSparesTheTemporaryOfASaveInThisProcess) {
  WriteFile(path, kOld);
  int removed = -1;
  WriteFileAtomic(path, [&](ByteSink& sink) {
    sink.Append("class Prog {\n");
    removed = RemoveStaleTemporaries(path);
    sink.Append("}\n");
  });
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(ReadFile(path), "class Prog {\n}\n");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Prog.java"});
}

TEST_F(NamedTemporariesTest, CleanUpSparesTheTemporaryOfASaveInAnotherProcess) {
  WriteFile(path, kOld);
  StoppedSave save(path, kMidWay, true);
  ASSERT_TRUE(save.Stopped());
  ASSERT_EQ(Names(dir.Path()).size(), 2u);
  EXPECT_EQ(RemoveStaleTemporaries(path), 0);
  EXPECT_EQ(Names(dir.Path()).size(), 2u);
  // Once its writer is gone, the same temporary is stale.
  save.Kill();
  EXPECT_EQ(RemoveStaleTemporaries(path), 1);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Prog.java"});
  EXPECT_EQ(ReadFile(path), kOld);
}

TEST_F(NamedTemporariesTest, CompletedSaveLeavesOnlyTheNewFile) {
  WriteFile(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const std::string bytes(3 * 1024 * 1024 + 5, 'n');
  WriteFileAtomic(path, bytes);
  EXPECT_EQ(ReadFile(path), bytes);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Prog.java"});
}

}  // namespace
}  // namespace bramble
