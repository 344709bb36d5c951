// The Console with real started programs, read through the real platform's
// watches: order, the bound, Clear and Run, odd bytes, reaping.
#include "toolchain/console.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "toolchain_fixture.hpp"

namespace bramble::testing {
namespace {

using toolchain::ConsoleText;
using toolchain::ProgramExit;

// Each test here makes the form itself, with Create() or Start(), before it touches the console.
// The programs are started without an input line.
class ConsoleTest : public ToolchainFixture {
 protected:
  // Until every program has closed its output and was reaped.
  bool PumpUntilAllEnded() {
    return PumpUntil([&] {
      for (const auto& program : Console().Programs()) {
        // The end of the output and the exit are recorded separately, so both are waited for;
        // after that neither the text nor the exit changes. With no program at all the answer is
        // true at once, which is why the tests assert the start first.
        if (program.printing || !program.exit) return false;
      }
      return true;
    });
  }
  std::string Shown() {
    const ConsoleText& text = Console().Text();
    // The note about dropped text is not part of Text() but is flagged by Trimmed(), so it is put
    // in front here, and a comparison with Shown() also notices an unexpected trim.
    return std::string(text.Trimmed() ? ConsoleText::kDroppedNote : "") + std::string(text.Text());
  }
  bool StartShell(const std::string& script) {
    return Console().Start({{"/bin/sh", "-c", script}, dir.Path(), {}});
  }
};

TEST_F(ConsoleTest, OutputAndErrorArriveInTheOrderPrintedAndTheChildIsReaped) {
  Create();
  // Alternating between the two streams 300 times shows up any reordering: separate pipes for
  // output and error could not keep this order.
  ASSERT_TRUE(StartShell(
      "i=0; while [ $i -lt 300 ]; do echo \"out $i\"; echo \"err $i\" >&2; i=$((i+1)); done; "
      "exit 3"));
  ASSERT_TRUE(PumpUntilAllEnded());
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    expected += "out " + std::to_string(i) + "\nerr " + std::to_string(i) + "\n";
  }
  EXPECT_EQ(Shown(), expected);
  EXPECT_GT(sink.Count(toolchain::view::kConsole), 0);
  EXPECT_EQ(PageOf(PageId::kErrors).Text(), "");

  const auto programs = Console().Programs();
  ASSERT_EQ(programs.size(), 1u);
  EXPECT_EQ(programs[0].exit, (ProgramExit{3, 0}));
  // Cleared so that ECHILD can only come from this waitpid. A child still running would give 0 and
  // a zombie its pid; -1 with ECHILD means it was already waited for.
  errno = 0;
  EXPECT_EQ(::waitpid(programs[0].pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD) << "the console reaped it itself";
}

TEST_F(ConsoleTest, AProgramEndedByASignalAndOneThatCannotStart) {
  Create();
  // A missing program and a missing working folder both make Start return false, and neither
  // leaves an entry in Programs().
  EXPECT_FALSE(Console().Start({{dir / "no-such-viewer"}, "", {}}));
  EXPECT_FALSE(Console().Start({{"/bin/true"}, dir / "no-folder", {}}));
  EXPECT_TRUE(Console().Programs().empty());

  // $$ is the shell's own pid, so it kills itself; the line already in the pipe outlives it and
  // must still be shown.
  ASSERT_TRUE(StartShell("echo going; kill -9 $$"));
  ASSERT_TRUE(PumpUntilAllEnded());
  EXPECT_EQ(Shown(), "going\n");
  // A program ended by a signal has no exit status, only the signal number; one that exits has its
  // status and signal 0.
  EXPECT_EQ(Console().Programs().back().exit, (ProgramExit{std::nullopt, 9}));
}

// Peak resident memory in kilobytes; writing 5 to clear_refs starts it
// afresh.
int64_t PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The six characters of "VmHWM:" are skipped, and stoll passes over the blanks and stops at
    // the unit: "VmHWM:   5120 kB" gives 5120.
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
  }
  return -1;
}

TEST_F(ConsoleTest, AFloodKeepsOnlyItsLastPartAtALineStartBehindTheNote) {
  Create();
  // The temporary stream is destroyed at the end of this statement, which writes the 5 out before
  // the peak is read below.
  std::ofstream("/proc/self/clear_refs") << "5";
  const int64_t peak_before = PeakKilobytes();
  // About 55 MB of numbered lines.
  ASSERT_TRUE(StartShell("seq 1 7000000"));
  ASSERT_TRUE(PumpUntilAllEnded());
  // Taken before the comparison strings are built, since those megabytes are the test's own and
  // would count towards the peak.
  const int64_t peak_growth = PeakKilobytes() - peak_before;

  const ConsoleText& text = Console().Text();
  ASSERT_TRUE(text.Trimmed());
  // Trimming starts only above the upper bound and cuts back no further than the lower one, so the
  // size ends up somewhere between the two.
  EXPECT_GE(text.Text().size(), ConsoleText::kKeptBytes);
  EXPECT_LE(text.Text().size(), ConsoleText::kTrimAboveBytes);
  ASSERT_EQ(Shown().rfind(ConsoleText::kDroppedNote, 0), 0u);
  // Whole lines, every one from the first kept to the last printed.
  const std::string kept(text.Text());
  // A cut inside a line would be noticed: if 6543210 were cut to 3210, the expected text would go
  // on with 3211 while the kept one goes on with 6543211.
  const long first = std::stol(kept.substr(0, kept.find('\n')));
  std::string expected;
  for (long n = first; n <= 7000000; ++n) expected += std::to_string(n) + "\n";
  // Compared inside EXPECT_TRUE so that a failure prints the first number and the size, not
  // megabytes of text.
  EXPECT_TRUE(kept == expected) << "kept from " << first << ", " << kept.size() << " bytes";
  // The text, the reading and the decoding stay within a few times the
  // bound however much was printed.
  EXPECT_LT(peak_growth * 1024, static_cast<int64_t>(3 * ConsoleText::kTrimAboveBytes));
}

TEST_F(ConsoleTest, AProgramStillPrintingAfterAClearGoesOnShowing) {
  Create();
  // The shell loops until this file exists, so the test decides when the second line is printed:
  // only after the Clear.
  const std::string go = dir / "go";
  ASSERT_TRUE(
      StartShell("echo before; while [ ! -e '" + go + "' ]; do sleep 0.01; done; echo after"));
  ASSERT_TRUE(PumpUntil([&] { return Shown() == "before\n"; })) << Shown();
  Console().Clear();
  EXPECT_EQ(Shown(), "");
  WriteFile(go, "");
  ASSERT_TRUE(PumpUntilAllEnded());
  EXPECT_EQ(Shown(), "after\n");
}

TEST_F(ConsoleTest, TwoProgramsContinuingLinesStartLinesOfTheirOwn) {
  Create();
  const std::string go = dir / "go";
  // Neither program ends its line before the other prints. The console adds the break before
  // "second" and the one before "first again"; only the last break was printed by a program.
  ASSERT_TRUE(StartShell("printf 'first '; while [ ! -e '" + go + "' ]; do sleep 0.01; done; " +
                         "echo 'first again'"));
  ASSERT_TRUE(PumpUntil([&] { return Shown() == "first "; })) << Shown();
  ASSERT_TRUE(StartShell("printf 'second'"));
  // The second program's text must have arrived before the first is let go, or the order of the
  // two would be left to chance.
  ASSERT_TRUE(PumpUntil([&] { return Shown() == "first \nsecond"; })) << Shown();
  WriteFile(go, "");
  ASSERT_TRUE(PumpUntilAllEnded());
  EXPECT_EQ(Shown(), "first \nsecond\nfirst again\n");
}

// Odd bytes from a real program: a Latin-1 line among UTF-8 ones, every
// kind of line break, and a character split over two writes.
TEST_F(ConsoleTest, EachLineIsUtf8WhenValidElseLatin1) {
  Create();
  // Octal 351 is E9, not valid UTF-8 in its line, so it is read as Latin-1 and becomes C3 A9; the
  // next line already holds C3 A9 and stays. E2 82 waits over the sleep for its AC. The final C3
  // never gets a second byte, so at the end it is read as Latin-1 too and becomes C3 83.
  ASSERT_TRUE(
      StartShell("printf 'caf\\351\\r\\n\\303\\251t\\303\\251\\rlone\\nend \\342\\202'; sleep 0.2; "
                 "printf '\\254\\n'; printf 'half \\303'"));
  ASSERT_TRUE(PumpUntilAllEnded());
  EXPECT_EQ(Shown(), "caf\xC3\xA9\n\xC3\xA9t\xC3\xA9\nlone\nend \xE2\x82\xAC\nhalf \xC3\x83");
}

// A viewer that says which run it is; the first one says more once go
// exists.
std::string CountingViewer(const TempDir& dir) {
  // Each run is a new process, so the number is kept in a file; where there is none yet, 0 is
  // taken and the first run is 1.
  const std::string count = dir / "count";
  return "n=$(cat '" + count + "' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '" + count +
         "'\n"
         "echo \"run $n: $*\"\n"
         "echo \"java.lang.RuntimeException: run $n\" >&2\n"
         "if [ $n = 1 ]; then\n"
         "  while [ ! -e '" +
         (dir / "go") +
         "' ]; do sleep 0.01; done\n"
         "  echo 'late from run 1'\n"
         "fi\n";
}

TEST_F(ConsoleTest, RunClearsTheConsoleAndTheEarlierViewerIsStillRead) {
  Start(Script(dir / "cc", "exit 0\n"), Script(dir / "appletviewer", CountingViewer(dir)));
  Open("Hello", "class Hello {}\r\n");
  form->MenuClick("Compile2");
  // Emptied after the compile, so that the check at the end speaks only of what the viewers' runs
  // put there.
  PageOf(PageId::kErrors).Load("");
  PageOf(PageId::kHtml).Load("<p>\r\n");

  form->MenuClick("Run1");
  ASSERT_TRUE(PumpUntil([&] {
    return Shown() == "run 1: Hello.html\njava.lang.RuntimeException: run 1\n";
  })) << Shown();

  // The first viewer is still waiting for go, so this Run starts a second one beside it.
  form->MenuClick("Run1");
  EXPECT_EQ(Console().Text().Text().find("run 1"), std::string::npos) << "cleared at the Run";
  // Run 2 has to be shown in full before go is written, so that the late line can only come after
  // it.
  ASSERT_TRUE(
      PumpUntil([&] { return Shown().find("RuntimeException: run 2") != std::string::npos; }));
  WriteFile(dir / "go", "");
  ASSERT_TRUE(PumpUntilAllEnded());
  // The late line comes through the first viewer's pipe, which is read on although the text was
  // cleared since.
  EXPECT_EQ(Shown(), "run 2: Hello.html\njava.lang.RuntimeException: run 2\nlate from run 1\n");
  EXPECT_EQ(PageOf(PageId::kErrors).Text(), "") << "console output is no compiler report";
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ConsoleTest, AProgramStillRunningWhenTheConsoleGoesIsReapedAllTheSame) {
  Create();
  ASSERT_TRUE(StartShell("sleep 0.3"));
  // Copied now, because the console and its list of programs are gone after form.reset().
  const pid_t pid = Console().Programs().back().pid;
  form.reset();
  bool reaped = false;
  for (int i = 0; i < 500 && !reaped; ++i) {
    errno = 0;
    reaped = ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(reaped);
}

TEST(StartProgramWithOutputTest, OnePipeForOutputNoInputAndNothingElseOfTheEditors) {
  TempDir dir;
  const int leaky = ::open("/dev/null", O_RDONLY);  // deliberately not close-on-exec
  // A number of 2 or less would be one of the standard streams, and the child's list of
  // descriptors would then prove nothing.
  ASSERT_GT(leaky, STDERR_FILENO);
  // Field 5 of stat is the process group, so the same number printed twice means the child leads
  // its own. The -e test leaves out the descriptor the shell used to list the folder, which is
  // closed again by then.
  auto started = toolchain::StartProgramWithOutput(
      {{"/bin/sh", "-c",
        "pwd; echo \"$BRAMBLE_TEST_ADDED\"; cut -d' ' -f5 /proc/$$/stat; echo $$; "
        "for f in /proc/$$/fd/*; do [ -e \"$f\" ] && echo \"${f##*/}\"; done; "
        "readlink /proc/$$/fd/0; cat; echo to-error >&2"},
       dir.Path(),
       {{"BRAMBLE_TEST_ADDED", "added"}}});
  ::close(leaky);
  ASSERT_TRUE(started);
  // Non-blocking, so a read of an empty pipe returns at once; close-on-exec, so programs started
  // later do not inherit this end.
  EXPECT_TRUE(::fcntl(started->output.Get(), F_GETFL) & O_NONBLOCK);
  EXPECT_TRUE(::fcntl(started->output.Get(), F_GETFD) & FD_CLOEXEC);
  ASSERT_TRUE(started->ended.Valid());

  const std::string text = ReadUntilClosed(started->output.Get());
  // Path() ends in a slash and pwd prints none, so the last character is dropped.
  const std::string folder = dir.Path().substr(0, dir.Path().size() - 1);
  const std::string pid = std::to_string(started->pid);
  // Its own process group, only the three streams, input from /dev/null
  // (cat ends at once), output and error on the one pipe.
  EXPECT_EQ(text, folder + "\nadded\n" + pid + "\n" + pid + "\n0\n1\n2\n/dev/null\nto-error\n");
  std::optional<ProgramExit> exit;
  // The pipe can close a moment before the process has ended, so the exit is asked for repeatedly,
  // for about five seconds at most.
  for (int i = 0; i < 500 && !exit; ++i) {
    exit = toolchain::ReapIfEnded(started->pid);
    if (!exit) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(exit, (ProgramExit{0, 0}));
}

// ---- the text itself ----

TEST(OutputDecoderTest, LinesBreaksAndCharactersOverPieces) {
  using Flush = toolchain::OutputDecoder::Flush;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, Flush>> pieces;
    std::string shown;
  };
  // kCompleteLines holds an unfinished line back unless it is very long, kWhatIsThere lets it out
  // but keeps an incomplete character, and kEnd lets out everything, reading leftover bytes as
  // Latin-1: E2 82 becomes C3 A2 C2 82.
  const Flush kLines = Flush::kCompleteLines, kThere = Flush::kWhatIsThere, kEnd = Flush::kEnd;
  const Case cases[] = {
      {"every kind of break", {{"a\r\nb\rc\nd", kEnd}}, "a\nb\nc\nd"},
      {"CR LF split over two reads", {{"a\r", kThere}, {"\nb\n", kThere}}, "a\nb\n"},
      {"CR CR is two lines", {{"a\r\r", kThere}, {"b\n", kThere}}, "a\n\nb\n"},
      {"an unfinished line waits while more follows", {{"ab", kLines}}, ""},
      {"and goes out when the pipe is empty", {{"ab", kLines}, {"c", kThere}}, "abc"},
      {"a line decided whole", {{"caf", kLines}, {"\xE9\n", kThere}}, "caf\xC3\xA9\n"},
      {"each line on its own", {{"\xC3\xA9\n\xE9\n", kThere}}, "\xC3\xA9\n\xC3\xA9\n"},
      {"a character split over reads", {{"\xE2\x82", kThere}, {"\xAC", kThere}}, "\xE2\x82\xAC"},
      {"the end shows an unfinished character",
       {{"\xE2\x82", kThere}, {"", kEnd}},
       "\xC3\xA2\xC2\x82"},
      {"a very long line is not held back",
       {{std::string(70000, 'x'), kLines}},
       std::string(70000, 'x')},
  };
  for (const Case& c : cases) {
    // A decoder carries held bytes and a pending CR from one piece to the next, so each case needs
    // a new one; out gathers what all its pieces gave.
    toolchain::OutputDecoder decoder;
    std::string out;
    for (const auto& [bytes, flush] : c.pieces) decoder.Decode(bytes, flush, out);
    EXPECT_EQ(out, c.shown) << c.what;
  }
}

TEST(ConsoleTextTest, AViewCatchesUpByAppendingOrAfreshAfterAClearOrATrim) {
  ConsoleText text;
  toolchain::ConsoleMark shown;
  // Moves the mark on each time, as a view does, so every call reports only what happened since
  // the one before.
  auto catch_up = [&] {
    const toolchain::ConsoleCatchUp change = text.CatchUp(shown);
    shown = change.mark;
    return change;
  };
  text.Append(1, "one\n");
  auto change = catch_up();
  EXPECT_FALSE(change.afresh);
  EXPECT_EQ(change.text, "one\n");
  text.Append(1, "two\n");
  change = catch_up();
  EXPECT_FALSE(change.afresh);
  EXPECT_EQ(change.text, "two\n");
  EXPECT_EQ(catch_up().text, "");

  text.Clear();
  // Appended before the view looks again: it must learn that its old text is void, not just
  // receive a new line. No note comes with it, as nothing was trimmed.
  text.Append(1, "three\n");
  change = catch_up();
  EXPECT_TRUE(change.afresh);
  EXPECT_EQ(change.note, "");
  EXPECT_EQ(change.text, "three\n");

  // Past the bound, in lines of 100 bytes: the front goes at a line start.
  const std::string line = std::string(99, 'x') + "\n";
  // The <= adds one line more than fits: for a bound of 1000 it would append 11 lines, 1100 bytes,
  // and so force a trim.
  for (size_t i = 0; i <= ConsoleText::kTrimAboveBytes / line.size(); ++i) text.Append(1, line);
  ASSERT_TRUE(text.Trimmed());
  change = catch_up();
  EXPECT_TRUE(change.afresh);
  EXPECT_EQ(change.note, ConsoleText::kDroppedNote);
  EXPECT_EQ(change.text.substr(0, 100), line);
  // A multiple of 100 means whole lines only, and that the six bytes of "three\n" went with the
  // front.
  EXPECT_EQ(change.text.size() % 100, 0u);
  text.Append(1, "last\n");
  change = catch_up();
  EXPECT_FALSE(change.afresh);
  EXPECT_EQ(change.text, "last\n");
}

TEST(ConsoleTextTest, AViewTakingPartsGetsThemAtLineEndsElseAtCharacters) {
  ConsoleText text;
  text.Append(1, "one\ntwo\nthree \xC3\xA9\xC3\xA9\n");
  toolchain::ConsoleMark shown;
  std::vector<std::string> parts;
  // The limit of ten rounds keeps the test from looping for ever should more never become false.
  for (int i = 0; i < 10; ++i) {
    // At most nine bytes a part. The first nine reach into "three", so the part ends after the
    // line end at eight. The next nine hold no line end, so it stops after "three " and one
    // character, again eight, leaving three bytes.
    const toolchain::ConsoleCatchUp change = text.CatchUp(shown, 9);
    shown = change.mark;
    parts.emplace_back(change.text);
    if (!change.more) break;
  }
  // "two\n" fits after "one\n"; nine bytes more would end inside the
  // second character.
  EXPECT_EQ(parts, (std::vector<std::string>{"one\ntwo\n", "three \xC3\xA9", "\xC3\xA9\n"}));
  EXPECT_EQ(shown, text.Mark());
}

TEST(ConsoleTextTest, ALineLongerThanWhatIsKeptIsCutAtACharacter) {
  ConsoleText text;
  // One line of two-byte characters, never ending.
  std::string characters;
  // Each piece is 64 KiB without a line break, so a trim finds no line start to cut at.
  for (int i = 0; i < 32 * 1024; ++i) characters += "\xC3\xA9";
  for (size_t i = 0; i <= ConsoleText::kTrimAboveBytes / characters.size(); ++i) {
    text.Append(1, characters);
  }
  ASSERT_TRUE(text.Trimmed());
  EXPECT_GE(text.Text().size(), ConsoleText::kKeptBytes);
  // A cut at an odd offset would leave a lone A9 in front.
  EXPECT_EQ(text.Text().substr(0, 2), "\xC3\xA9");
}

}  // namespace
}  // namespace bramble::testing
