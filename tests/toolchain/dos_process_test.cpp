#include "toolchain/dos_process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.hpp"

namespace bramble::toolchain {
namespace {

using bramble::testing::ReadFile;
using bramble::testing::TempDir;
using bramble::testing::WriteFile;

std::vector<std::string> Shell(const std::string& script) { return {"/bin/sh", "-c", script}; }

// True when this test program has no child left, running or a zombie.
bool NoChildLeft() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// Runs that hang (a child waiting for input that never ends, a pipe nobody
// drains) end the test program instead of the test run.
class DosProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ::alarm(30); }
  void TearDown() override {
    ::alarm(0);
    EXPECT_TRUE(NoChildLeft());
  }

  TempDir dir_;
  std::string out_ = dir_ / "Hello.err";
};

void ExpectRunError(const std::vector<std::string>& arguments, const std::string& output_file,
                    const std::string& message) {
  try {
    RunDosProcess(arguments, output_file);
    ADD_FAILURE() << "no error, expected \"" << message << "\"";
  } catch (const EDosProcessError& error) {
    EXPECT_EQ(error.what(), message);
  }
}

TEST_F(DosProcessTest, SilentChildLeavesEmptyFileAndReturnsItsName) {
  EXPECT_EQ(RunDosProcess({"/bin/true"}, out_), out_);
  ASSERT_TRUE(std::filesystem::exists(out_));
  EXPECT_EQ(std::filesystem::file_size(out_), 0u);
}

TEST_F(DosProcessTest, LongOutputArrivesByteForByteInChunksWithPumpAfterEach) {
  std::string bytes(1 << 20, '\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>((i * 131 + (i >> 9)) % 256);
  const std::string source = dir_ / "source.bin";
  WriteFile(source, bytes);

  int pumps = 0;
  RunDosProcess({"/bin/cat", source}, out_, [&] { ++pumps; });
  EXPECT_TRUE(ReadFile(out_) == bytes) << "sizes " << ReadFile(out_).size() << " " << bytes.size();
  // At most 4096 bytes a chunk, one pump per chunk.
  EXPECT_GE(pumps, static_cast<int>(bytes.size() / 4096));
}

TEST_F(DosProcessTest, PumpRunsWhileTheChildIsStillPrinting) {
  // The child prints its second line only after the pump has made the
  // marker, so the pump must run between reads, not after the child ended.
  const std::string marker = dir_ / "pumped";
  RunDosProcess(
      Shell("echo first; while [ ! -e '" + marker + "' ]; do sleep 0.01; done; echo second"), out_,
      [&] { WriteFile(marker, ""); });
  EXPECT_EQ(ReadFile(out_), "first\nsecond\n");
}

TEST_F(DosProcessTest, StdoutAndStderrInterleaveInTheOrderWritten) {
  RunDosProcess(Shell("echo out1; echo err1 >&2; echo out2; echo err2 >&2; printf 'end' >&2"),
                out_);
  EXPECT_EQ(ReadFile(out_), "out1\nerr1\nout2\nerr2\nend");
}

TEST_F(DosProcessTest, ExistingOutputFileIsTruncated) {
  WriteFile(out_, std::string(10000, 'x'));
  RunDosProcess(Shell("printf ab"), out_);
  EXPECT_EQ(ReadFile(out_), "ab");
}

TEST_F(DosProcessTest, ArgumentsReachTheChildAsGivenWithoutQuotingOrShell) {
  RunDosProcess({"/bin/sh", "-c", "printf '%s|' \"$@\"", "sh", "a b", "\"q\"", "", "$HOME", "*"},
                out_);
  EXPECT_EQ(ReadFile(out_), "a b|\"q\"||$HOME|*|");
}

TEST_F(DosProcessTest, ChildThatCannotStartRaisesAndTouchesNoOutputFile) {
  const std::string not_executable = dir_ / "plain.txt";
  WriteFile(not_executable, "echo hi\n");
  // "sh" has no "/": there is no PATH search, so it names a file in the
  // current folder, and there is none.
  ASSERT_FALSE(std::filesystem::exists("sh"));
  const std::vector<std::vector<std::string>> cases = {
      {dir_ / "missing-program"}, {"sh", "-c", "true"}, {not_executable}, {}};
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.empty() ? std::string("(no arguments)") : arguments[0]);
    WriteFile(out_, "old content");
    ExpectRunError(arguments, out_, "Create process failed");
    EXPECT_EQ(ReadFile(out_), "old content");

    const std::string fresh = dir_ / "fresh.err";
    ExpectRunError(arguments, fresh, "Create process failed");
    EXPECT_FALSE(std::filesystem::exists(fresh));
  }
}

TEST_F(DosProcessTest, ChildThatReadsInputMeetsItsEndAtOnce) {
  // The test program's own input is a pipe that never ends, so a child that
  // inherited it, or an input pipe still open for writing, would wait for
  // ever (and the alarm would end the test program).
  int never_ends[2];
  ASSERT_EQ(::pipe(never_ends), 0);
  const int saved_stdin = ::dup(STDIN_FILENO);
  ASSERT_GE(saved_stdin, 0);
  ASSERT_EQ(::dup2(never_ends[0], STDIN_FILENO), STDIN_FILENO);

  RunDosProcess(Shell("wc -c; echo read to the end"), out_);

  ::dup2(saved_stdin, STDIN_FILENO);
  ::close(saved_stdin);
  ::close(never_ends[0]);
  ::close(never_ends[1]);
  EXPECT_EQ(ReadFile(out_), "0\nread to the end\n");
}

TEST_F(DosProcessTest, ChildInheritsOnlyItsThreeStandardStreams) {
  const std::string some_file = dir_ / "held-open";
  WriteFile(some_file, "x");
  const int leaky = ::open(some_file.c_str(), O_RDONLY);  // deliberately not close-on-exec
  ASSERT_GT(leaky, STDERR_FILENO);

  RunDosProcess(Shell("for f in /proc/$$/fd/*; do [ -e \"$f\" ] && echo \"${f##*/}\"; done;"
                      "readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2"),
                out_);
  ::close(leaky);

  const std::string text = ReadFile(out_);
  ASSERT_EQ(text.rfind("0\n1\n2\npipe:[", 0), 0u) << text;
  // Input is a pipe of its own; output and error are one pipe.
  const std::string links = text.substr(6);
  const size_t first_end = links.find('\n');
  const size_t second_end = links.find('\n', first_end + 1);
  const std::string in = links.substr(0, first_end);
  const std::string out = links.substr(first_end + 1, second_end - first_end - 1);
  const std::string err = links.substr(second_end + 1);
  EXPECT_EQ(err, out + "\n");
  EXPECT_EQ(out.rfind("pipe:[", 0), 0u);
  EXPECT_NE(in, out);
}

TEST_F(DosProcessTest, ChildStartsWithNoSignalBlockedOrIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &previous), 0);
  sigset_t block, previous_mask;
  sigemptyset(&block);
  sigaddset(&block, SIGUSR1);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &block, &previous_mask), 0);

  RunDosProcess({"/bin/grep", "-E", "^Sig(Blk|Ign)", "/proc/self/status"}, out_);

  ::pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
  ::sigaction(SIGPIPE, &previous, nullptr);
  const std::string text = ReadFile(out_);
  ASSERT_EQ(text.size(), 50u) << text;  // two lines of "SigXxx:\t" and 16 hex digits
  const unsigned long long blocked = std::stoull(text.substr(8, 16), nullptr, 16);
  const unsigned long long ignored = std::stoull(text.substr(33, 16), nullptr, 16);
  EXPECT_EQ(blocked, 0u) << text;
  // The ordinary signals only: glibc itself leaves its two internal
  // real-time signals ignored in every child it spawns.
  EXPECT_EQ(ignored & 0x7FFFFFFFu, 0u) << text;
}

TEST_F(DosProcessTest, ExitStatusIsReported) {
  struct Case {
    std::string script;
    std::optional<int> status;
  };
  const Case cases[] = {
      {"exit 0", 0}, {"echo warning; exit 0", 0}, {"exit 3", 3}, {"kill -9 $$", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const DosProcessResult result = RunDosProcessWithStatus(Shell(c.script), out_);
    EXPECT_EQ(result.output_file, out_);
    EXPECT_EQ(result.exit_status, c.status);
  }
}

// Waits until the background reaper has taken every child of ours.
bool AllChildrenReaped() {
  for (int i = 0; i < 500; ++i) {
    if (NoChildLeft()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(DosProcessTest, TheRunEndsWhenTheOutputEndsNotWhenTheChildDoes) {
  // A child that closes its output and goes on: the run returns before it
  // has made its marker.
  const std::string marker = dir_ / "slept";
  const DosProcessResult result = RunDosProcessWithStatus(
      Shell("echo said; exec >&- 2>&-; sleep 2; touch '" + marker + "'"), out_);
  EXPECT_FALSE(std::filesystem::exists(marker)) << "the run waited for the child to exit";
  EXPECT_EQ(ReadFile(out_), "said\n");
  EXPECT_EQ(result.exit_status, std::nullopt) << "it had not ended yet";
  EXPECT_FALSE(result.stopped);
  EXPECT_TRUE(AllChildrenReaped()) << "reaped in the background once it ends";
}

TEST_F(DosProcessTest, StopEndsTheChildsGroupAndThePumpRunsWhileItIsSilent) {
  struct Case {
    const char* name;
    std::string script;
  };
  // The child starts a child of its own in the same group, which Stop ends
  // too; one child ignores SIGTERM and needs the SIGKILL.
  const Case cases[] = {
      {"a silent compiler", "echo started; sleep 1000 & wait"},
      {"one that ignores SIGTERM", "trap '' TERM; echo started; while :; do sleep 0.05; done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int pumps = 0;
    const auto begun = std::chrono::steady_clock::now();
    const DosProcessResult result = RunDosProcessWithStatus(
        Shell(c.script), out_, {[&] { ++pumps; }, [&] { return pumps >= 10; }});
    const auto took = std::chrono::steady_clock::now() - begun;
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.exit_status, std::nullopt);
    EXPECT_EQ(ReadFile(out_), "started\n") << "what was printed stays";
    EXPECT_GE(pumps, 10) << "the pump ran while the child printed nothing";
    EXPECT_LT(took, std::chrono::seconds(kStopGraceMs / 1000 * 2 + 2));
    EXPECT_TRUE(AllChildrenReaped());
  }
}

TEST_F(DosProcessTest, OutputFileThatCannotBeCreatedRaisesAfterTheChildFinished) {
  // More output than a pipe holds: the child finishes (and makes its marker)
  // only if the runner reads its output although there is no file for it.
  const std::string marker = dir_ / "finished";
  ExpectRunError(Shell("head -c 300000 /dev/zero; echo done >&2; touch '" + marker + "'"),
                 dir_ / "no-such-folder/Hello.err", "No input file");
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_TRUE(NoChildLeft());
}

TEST(SplitParametersTest, SplitsLikeAShellForBlanksAndDoubleQuotes) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"-g", {"-g"}},
      {"  -g   -Xlint:all\t-O ", {"-g", "-Xlint:all", "-O"}},
      {"-d \"C:\\My Classes\" -g", {"-d", "C:\\My Classes", "-g"}},
      {"-Dname=\"a b\"c", {"-Dname=a bc"}},
      {"\"a\"\"b\" x", {"ab", "x"}},
      {"\"\" x \"\"", {"", "x", ""}},
      {"-d \"open to the end", {"-d", "open to the end"}},
      {"a\\ b 'c d'", {"a\\", "b", "'c", "d'"}},
      {"one\ntwo\r\nthree", {"one", "two", "three"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitParameters(c.text), c.words) << "text: " << c.text;
  }
}

}  // namespace
}  // namespace bramble::toolchain
