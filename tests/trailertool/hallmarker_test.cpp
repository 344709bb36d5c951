// The stamp tool as a person runs it: the real hallmarker program on real
// files, its console output compared byte for byte, its trailer checked
// against a CRC-32 computed by another program (python's zlib).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/child_run.hpp"
#include "support/temp_dir.hpp"

namespace bramble::testing {
namespace {

// Runs the stamp tool as a child process in a temporary folder and compares exit status, both
// output streams and the file's bytes with what is expected. Bytes makes repeatable file contents,
// StampedOutput builds the console text of a successful run, and LittleEndianAt picks numbers out
// of the trailer, whose checksum IndependentCrc works out a second time. The failure tests keep
// the original bytes and compare them after the run, so a file changed by a failed stamp is
// noticed.
constexpr uid_t kOtherUser = 65534;  // "nobody"

const std::string kBanner = "Hallmarker [32] v3\n\n";

// Fills the string from a linear congruential generator, so the same count and seed give the same
// bytes in each run. The byte is taken from bit 16 upwards because the low bits of such a
// generator repeat after short periods. The multiplication may wrap, which is well defined for
// unsigned numbers.
std::string Bytes(size_t count, unsigned seed = 7) {
  std::string bytes(count, '\0');
  unsigned state = seed;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 16);
  }
  return bytes;
}

// Three dots belong to the fixed text and the progress dots follow them directly: with 3 progress
// dots the name is followed by six dots and then "Ok!".
std::string StampedOutput(const std::string& name, size_t dots) {
  return kBanner + "Please wait, calculating stamp for " + name + "..." + std::string(dots, '.') +
         "Ok!\nPlease wait, imprinting stamp on " + name + "...Ok!\n";
}

// Puts four bytes together, lowest first: 10 20 00 00 in hexadecimal gives 0x2010, which is 8208.
// The cast to unsigned char keeps bytes from 0x80 up from turning negative. The offset is not
// checked, so the caller makes sure that four bytes follow it.
uint32_t LittleEndianAt(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= uint32_t{static_cast<unsigned char>(bytes[offset + i])} << (8 * i);
  return value;
}

class HallmarkerTest : public ::testing::Test {
 protected:
  // Runs in the test's folder unless the options name another, so a bare file name is found there.
  // The argument is passed on as written, and the tool's messages repeat it in that form.
  ChildResult Stamp(const std::string& argument, ChildOptions options = {}) {
    if (options.folder.empty()) options.folder = dir.Path();
    return RunChild({HALLMARKER, argument}, options);
  }

  // The CRC-32 of all but the last 16 bytes, as another implementation sees it.
  uint32_t IndependentCrc(const std::string& path) {
    const ChildResult python = RunChild(
        {"/usr/bin/python3", "-c",
         "import sys, zlib; d = open(sys.argv[1], 'rb').read(); print(zlib.crc32(d[:-16]))", path});
    // An ASSERT cannot be used in a function that returns a value. If python printed no number,
    // stoul throws and the test fails that way.
    EXPECT_EQ(python.status, 0) << python.err;
    return static_cast<uint32_t>(std::stoul(python.out));
  }

  TempDir dir;
};

TEST_F(HallmarkerTest, StampsWithOneDotPerStartedBlockAndATrailerOtherToolsAgreeWith) {
  struct Case {
    size_t size;
    size_t dots;
  };
  // The dots are the size divided by 4096, rounded up: 4096 bytes give 1, 4097 give 2 and 10000
  // give 3. The smallest size here, 16, is as long as the trailer itself.
  const Case cases[] = {
      {16, 1}, {4095, 1}, {4096, 1}, {4097, 2}, {10000, 3}, {8192, 2}, {3 * 4096, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string name = "prog" + std::to_string(c.size);
    const std::string original = Bytes(c.size, static_cast<unsigned>(c.size));
    WriteFile(dir / name, original);

    const ChildResult run = Stamp(name);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, StampedOutput(name, c.dots));
    EXPECT_EQ(run.err, "");

    const std::string stamped = ReadFile(dir / name);
    // The checks below read at fixed offsets from the old size, so a file of another length must
    // end the test first.
    ASSERT_EQ(stamped.size(), c.size + 16);
    EXPECT_EQ(stamped.substr(0, c.size), original);
    EXPECT_EQ(stamped.substr(c.size, 4), "DEDO");
    EXPECT_EQ(stamped.substr(c.size + 12), "DEDO");
    // The trailer is the marker, the size, the checksum and the marker again, four bytes each. The
    // size counts the trailer too: a file of 4097 bytes is stamped with 4113.
    EXPECT_EQ(LittleEndianAt(stamped, c.size + 4), c.size + 16);
    EXPECT_EQ(LittleEndianAt(stamped, c.size + 8), IndependentCrc(dir / name));
  }
}

TEST_F(HallmarkerTest, SecondRunSaysAlreadyStampedAndLeavesTheFileAsTheFirstLeftIt) {
  WriteFile(dir / "bramble", Bytes(9000));
  ASSERT_EQ(Stamp("bramble").status, 0);
  const std::string once = ReadFile(dir / "bramble");

  // The second run names the file by its full path, so recognising the stamp cannot hang on the
  // name used before. Status 0 means that stamping twice is no failure.
  const ChildResult again = Stamp(dir / "bramble");
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, kBanner + "Please wait, calculating stamp for " + (dir / "bramble") +
                           "...Already stamped!\n");
  EXPECT_EQ(ReadFile(dir / "bramble"), once);
}

TEST_F(HallmarkerTest, OnlyBothMarkersMakeAFileCountAsStamped) {
  // The last 16 bytes begin with the marker but do not end with it.
  const std::string look_alike = Bytes(100) + "DEDO" + std::string(12, 'x');
  WriteFile(dir / "a", look_alike);
  EXPECT_EQ(Stamp("a").out, StampedOutput("a", 1));
  // The look-alike text is kept as contents: its 116 bytes become 132.
  EXPECT_EQ(ReadFile(dir / "a").size(), look_alike.size() + 16);

  // Both markers, whatever lies between them, count as a stamp.
  const std::string marked = Bytes(100) + "DEDO" + std::string(8, '\0') + "DEDO";
  WriteFile(dir / "b", marked);
  EXPECT_EQ(Stamp("b").out, kBanner + "Please wait, calculating stamp for b...Already stamped!\n");
  EXPECT_EQ(ReadFile(dir / "b"), marked);
}

// Every file the tool cannot stamp fails with status 1: "File not found" as
// ever on standard output, the reason on standard error.
TEST_F(HallmarkerTest, FilesThatCannotBeOpenedAreNotFoundAndFailWithTheReason) {
  const std::string expected_tail = "...Error!\n\nFile not found\n";
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string reason;
  } cases[] = {
      {"missing",
       "hallmarker: cannot open missing for reading and writing: No such file or directory\n"},
      {"folder", "hallmarker: cannot open folder for reading and writing: Is a directory\n"},
      // Opening a pipe for reading and writing never waits; it is refused
      // for what it is.
      {"pipe", "hallmarker: pipe is not a regular file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The time limit turns a run that hangs on the pipe into a failed case.
    const ChildResult run = Stamp(c.name, {.timeout_ms = 10000});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kBanner + "Please wait, calculating stamp for " + c.name + expected_tail);
    EXPECT_EQ(run.err, c.reason);
  }
  // The tool's attempt to open the file must not create it.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(HallmarkerTest, ReadOnlyOrUnreadableFilesAreNotFoundFailAndStayAsTheyWere) {
  const std::string original = Bytes(5000);
  ChildOptions options;
  // The other user must also be able to enter the folder, or the open would fail because of the
  // folder and not because of the file's mode.
  if (geteuid() == 0) {
    // Root may write any file; an ordinary user is whom the permission binds.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    options.as_user = kOtherUser;
  }
  // The first mode lacks the right to write and the second the right to read. The tool opens for
  // both at once, so either one is enough to stop it.
  for (const mode_t mode : {mode_t{0444}, mode_t{0222}}) {
    SCOPED_TRACE(mode);
    WriteFile(dir / "locked", original);
    ASSERT_EQ(chmod((dir / "locked").c_str(), mode), 0);
    const ChildResult run = Stamp(dir / "locked", options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kBanner + "Please wait, calculating stamp for " + (dir / "locked") +
                           "...Error!\n\nFile not found\n");
    EXPECT_EQ(run.err, "hallmarker: cannot open " + (dir / "locked") +
                           " for reading and writing: Permission denied\n");
    // With mode 0222 an ordinary user could not read the file back for the comparison, so the
    // rights are restored first.
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0644), 0);
    EXPECT_EQ(ReadFile(dir / "locked"), original);
    std::filesystem::remove(dir / "locked");
  }
}

TEST_F(HallmarkerTest, AFileAnotherRunHoldsFailsAndIsLeftToThatRun) {
  const std::string original = Bytes(3000);
  WriteFile(dir / "prog", original);
  const int held = open((dir / "prog").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // A flock lock belongs to this open of the file, so the child's own open of it meets the lock.
  // It must be held until the child has ended, which is why close comes after Stamp.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const ChildResult run = Stamp("prog");
  close(held);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "hallmarker: prog is being stamped by another run\n");
  EXPECT_EQ(ReadFile(dir / "prog"), original);
}

// The build's step after each link runs the tool through this script, so a
// failed stamp fails the build.
TEST_F(HallmarkerTest, TheBuildsStampingStepFailsWhenTheToolFails) {
  WriteFile(dir / "prog", Bytes(2000));
  std::filesystem::create_directory(dir / "folder");
  for (const std::string& program : {dir / "folder", dir / "missing"}) {
    SCOPED_TRACE(program);
    // CMake takes the definitions into account only when they stand before -P.
    const ChildResult run = RunChild({CMAKE_PROGRAM, "-DHALLMARKER=" + std::string(HALLMARKER),
                                      "-DPROGRAM=" + program, "-P", STAMP_SCRIPT});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Stamping " + program + " failed (status 1)"), std::string::npos)
        << run.err;
    // The tool writes this text to its standard output; here it is looked for in the script's
    // error output, so the script must pass it on.
    EXPECT_NE(run.err.find("File not found"), std::string::npos) << run.err;
  }
  const ChildResult good = RunChild({CMAKE_PROGRAM, "-DHALLMARKER=" + std::string(HALLMARKER),
                                     "-DPROGRAM=" + (dir / "prog"), "-P", STAMP_SCRIPT});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(ReadFile(dir / "prog").size(), 2016u);
}

// These sizes lie below the 16 bytes of a trailer. The files do open, so "File not found" is not
// part of the output.
TEST_F(HallmarkerTest, FilesShorterThanATrailerFailWithAMessageAndStayAsTheyWere) {
  for (const size_t size : {size_t{0}, size_t{10}, size_t{15}}) {
    SCOPED_TRACE(size);
    const std::string original = Bytes(size);
    WriteFile(dir / "tiny", original);
    const ChildResult run = Stamp("tiny");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, kBanner + "Please wait, calculating stamp for tiny...Error!\n");
    EXPECT_NE(run.err.find("cannot read the last 16 bytes of tiny"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::to_string(size)), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(dir / "tiny"), original);
  }
}

TEST_F(HallmarkerTest, AStampThatDoesNotFitOnTheDiskIsTakenOffAgain) {
  // The file may grow by 8 bytes only: the trailer's write fails half-way.
  const std::string original = Bytes(6000);
  WriteFile(dir / "prog", original);
  ChildOptions options;
  // The stamped file would need 6016 bytes, and the limit stops it at 6008.
  options.file_size_limit = original.size() + 8;
  const ChildResult run = Stamp("prog", options);
  EXPECT_NE(run.status, 0);
  // Five dots are the three fixed ones and two for 6000 bytes in blocks of 4096. The calculation
  // succeeds, and only the second step reports the error.
  EXPECT_EQ(run.out, kBanner +
                         "Please wait, calculating stamp for prog.....Ok!\n"
                         "Please wait, imprinting stamp on prog...Error!\n");
  EXPECT_NE(run.err.find("cannot write the stamp to prog"), std::string::npos) << run.err;
  // Half a trailer left behind would make the file longer than its 6000 bytes.
  EXPECT_EQ(ReadFile(dir / "prog"), original);
}

TEST_F(HallmarkerTest, WithoutAnArgumentItSaysHowToCallIt) {
  const ChildResult run = RunChild({HALLMARKER});
  EXPECT_NE(run.status, 0);
  // The banner is printed even when there is nothing to stamp.
  EXPECT_EQ(run.out, kBanner);
  EXPECT_NE(run.err.find("Usage: hallmarker FILE"), std::string::npos) << run.err;
}

TEST_F(HallmarkerTest, FurtherArgumentsAreIgnored) {
  WriteFile(dir / "prog", Bytes(100));
  const ChildResult run = RunChild({HALLMARKER, "prog", "other", "--x"}, {.folder = dir.Path()});
  EXPECT_EQ(run.out, StampedOutput("prog", 1));
  EXPECT_FALSE(std::filesystem::exists(dir / "other"));
}

}  // namespace
}  // namespace bramble::testing
