// The console's side of a program's input, with real started programs and
// the real platform's watches: lines echoed and sent, a program that does
// not read, one that closed its input, the end of input, Stop, and which
// program the line goes to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>

#include "toolchain/console.hpp"
#include "toolchain_fixture.hpp"

namespace bramble::testing {
namespace {

using toolchain::ProgramExit;

class ConsoleInputTest : public ToolchainFixture {
 protected:
  void SetUp() override { Create(); }
  bool PumpUntilEnded() {
    return PumpUntil([&] {
      const auto programs = Console().Programs();
      return !Console().ProgramRunning() && !programs.empty() && !programs.back().printing;
    });
  }
  bool StartReading(const std::string& script) {
    return Console().Start({{"/bin/sh", "-c", script}, dir.Path(), {}},
                           toolchain::ChildInput::kLine);
  }
  std::string Hint() { return form->StatusText(StatusPanel::kHint); }
};

TEST_F(ConsoleInputTest, LinesReachTheProgramWithAnLfAndCtrlDEndsItsInput) {
  ASSERT_TRUE(StartReading("printf 'name? '; cat; echo \"[end]\"; exit 4"));
  EXPECT_TRUE(Console().ProgramRunning());
  ASSERT_TRUE(PumpUntil([&] { return Shown() == "name? "; }));
  Console().SendLine("Ann Lee");
  Console().SendLine("é ü");
  // What was sent waits for the program's own copy: the echo is first.
  ASSERT_TRUE(PumpUntil([&] { return Shown().size() > 30; })) << Shown();
  EXPECT_EQ(Shown(), "name? Ann Lee\né ü\nAnn Lee\né ü\n");
  Console().CloseInput();
  ASSERT_TRUE(PumpUntilEnded());
  EXPECT_EQ(Shown(), "name? Ann Lee\né ü\nAnn Lee\né ü\n[end]\n");
  EXPECT_EQ(Hint(), "Program ended (exit status 4)");
  EXPECT_EQ(Console().Programs().back().exit, (ProgramExit{4, 0}));
  errno = 0;
  EXPECT_EQ(::waitpid(Console().Programs().back().pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  // None runs now: a line goes nowhere, and the person is told.
  Console().SendLine("late");
  EXPECT_EQ(Shown().find("late"), std::string::npos);
  EXPECT_EQ(Hint(), "No program is running to read the line");
}

TEST_F(ConsoleInputTest, AProgramThatDoesNotReadNeverHoldsUpTheEditor) {
  // It reads nothing until told to through a file, then counts what came.
  const std::string go = dir / "go";
  ASSERT_TRUE(StartReading("while [ ! -e '" + go + "' ]; do sleep 0.05; done; wc -c"));
  const std::string line(1 << 20, 'x');
  const auto before = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) Console().SendLine(line);
  // Four megabytes are far more than a socket's buffer: a blocking write
  // would never have come back while the program sleeps.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  // The end of input waits for what is still to go, which is written as
  // the program takes it, from the event loop.
  Console().CloseInput();
  WriteFile(go, "");
  ASSERT_TRUE(PumpUntilEnded());
  EXPECT_TRUE(Shown().ends_with("\n" + std::to_string(4 * ((1 << 20) + 1)) + "\n"))
      << Shown().substr(Shown().size() - 40);
  EXPECT_EQ(Hint(), "Program ended (exit status 0)");
}

TEST_F(ConsoleInputTest, WhatAProgramThatEndsNeverTookIsSaid) {
  const std::string go = dir / "go";
  ASSERT_TRUE(StartReading("while [ ! -e '" + go + "' ]; do sleep 0.05; done; exit 0"));
  Console().SendLine(std::string(1 << 22, 'y'));
  WriteFile(go, "");
  ASSERT_TRUE(PumpUntilEnded());
  // Said by whichever comes first: the write that found the input gone, or
  // the program's end while lines still waited.
  const std::string last = Shown().substr(Shown().rfind('\n', Shown().size() - 2) + 1);
  EXPECT_TRUE(last.starts_with("[The program ended before it took the last ") ||
              (last.starts_with("[The program's input is closed (") &&
               last.ends_with(" bytes were not sent.]\n")))
      << last;
  EXPECT_EQ(Hint(), "Program ended (exit status 0)");
}

TEST_F(ConsoleInputTest, AProgramReadsASocketOfItsOwnAndGetsNothingElseOfTheEditors) {
  auto started = toolchain::StartProgramWithOutput(
      {{"/bin/sh", "-c",
        "for f in /proc/$$/fd/*; do [ -e \"$f\" ] && echo \"${f##*/}\"; done; "
        "readlink /proc/$$/fd/0 | cut -d: -f1; read l; echo \"got $l\""},
       dir.Path(),
       {}},
      toolchain::ChildInput::kLine);
  ASSERT_TRUE(started && started->input.Valid());
  EXPECT_TRUE(::fcntl(started->input.Get(), F_GETFL) & O_NONBLOCK);
  EXPECT_TRUE(::fcntl(started->input.Get(), F_GETFD) & FD_CLOEXEC);
  ASSERT_EQ(::send(started->input.Get(), "x\n", 2, MSG_NOSIGNAL), 2);
  const std::string text = ReadUntilClosed(started->output.Get());
  EXPECT_EQ(text, "0\n1\n2\nsocket\ngot x\n");
  for (int i = 0; i < 500 && !toolchain::ReapIfEnded(started->pid); ++i) ::usleep(10000);
}

TEST_F(ConsoleInputTest, AProgramThatClosedItsInputIsSaidPlainly) {
  ASSERT_TRUE(StartReading("exec 0<&-; echo closed; sleep 30"));
  ASSERT_TRUE(PumpUntil([&] { return Shown() == "closed\n"; }));
  Console().SendLine("hello");
  EXPECT_EQ(Shown(),
            "closed\nhello\n[The program's input is closed (Broken pipe): 6 bytes were not "
            "sent.]\n");
  EXPECT_EQ(Hint(), "The program's input is closed");
  Console().SendLine("again");
  EXPECT_TRUE(
      Shown().ends_with("again\n[The program's input is closed: the line was not sent.]\n"));
  EXPECT_TRUE(Console().ProgramRunning()) << "the program itself goes on";
  Console().StopProgram();
  ASSERT_TRUE(PumpUntilEnded());
  EXPECT_EQ(Hint(), "Program ended (signal 15, SIGTERM)");
}

TEST_F(ConsoleInputTest, StopEndsTheWholeGroupAndAskedAgainKillsWhatIgnoresIt) {
  // The shell ignores SIGTERM and so does the child it leaves behind.
  const std::string child_pid = dir / "child";
  ASSERT_TRUE(StartReading("trap '' TERM; sleep 60 & echo $! > '" + child_pid +
                           "'; echo ready; while :; do sleep 1; done"));
  ASSERT_TRUE(PumpUntil([&] { return Shown() == "ready\n"; }));
  Console().StopProgram();
  const auto a_while = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  PumpUntil([&] { return std::chrono::steady_clock::now() > a_while; });
  EXPECT_TRUE(Console().ProgramRunning()) << "SIGTERM was ignored";
  Console().StopProgram();
  ASSERT_TRUE(PumpUntilEnded());
  EXPECT_EQ(Hint(), "Program ended (signal 9, SIGKILL)");
  const pid_t child = std::stoi(ReadFile(child_pid));
  EXPECT_TRUE(PumpUntil([&] { return ::kill(child, 0) != 0; })) << "the group's sleep ended too";
}

TEST_F(ConsoleInputTest, TheLineGoesToTheNewestRunningProgram) {
  ASSERT_TRUE(StartReading("read l; echo \"first got $l\""));
  ASSERT_TRUE(StartReading("read l; echo \"second got $l\""));
  // An applet's viewer reads nothing; it takes no line.
  ASSERT_TRUE(Console().Start({{"/bin/sh", "-c", "sleep 1"}, dir.Path(), {}}));
  EXPECT_EQ(Console().NewestProgram(), 2u);
  Console().SendLine("one");
  ASSERT_TRUE(PumpUntil([&] { return Hint() == "Program ended (exit status 0)"; }));
  EXPECT_NE(Shown().find("second got one"), std::string::npos);
  Console().SendLine("two");
  ASSERT_TRUE(PumpUntil([&] { return Shown().find("first got two") != std::string::npos; }));
  EXPECT_TRUE(PumpUntil([&] { return !Console().ProgramRunning(); }));
}

TEST_F(ConsoleInputTest, AProgramReadingTheInputLineEndsWhenTheConsoleGoes) {
  ASSERT_TRUE(StartReading("echo $$; while :; do sleep 1; done"));
  ASSERT_TRUE(PumpUntil([&] { return Shown().ends_with("\n"); }));
  const pid_t pid = std::stoi(Shown());
  form.reset();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::kill(pid, 0) == 0 && std::chrono::steady_clock::now() < until) ::usleep(20000);
  EXPECT_NE(::kill(pid, 0), 0) << "ended by SIGHUP and reaped";
}

}  // namespace
}  // namespace bramble::testing
