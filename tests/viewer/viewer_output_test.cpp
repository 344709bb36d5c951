// The editor shows the viewer's standard output and standard error in a
// console pane, read from a pipe while the viewer runs. What the applet
// prints must reach that pipe at once, a prompt without a line end too, and
// an exception nobody caught must arrive with its whole stack trace, naming
// the applet when one of its threads threw it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>

#include "support/temp_dir.hpp"
#include "viewer_fixture.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::WriteFile;

class ViewerOutputTest : public ViewerTest {};

// The line that holds part, and the line after it; empty when part is missing.
std::pair<std::string, std::string> LineWithAndAfter(const std::string& text,
                                                     const std::string& part) {
  size_t at = text.find(part);
  if (at == std::string::npos) return {};
  size_t start = text.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  size_t end = text.find('\n', at);
  if (end == std::string::npos) return {text.substr(start), ""};
  size_t next_end = text.find('\n', end + 1);
  return {text.substr(start, end - start), text.substr(end + 1, next_end - end - 1)};
}

// The line before the one that holds part; empty when there is none.
std::string LineBefore(const std::string& text, const std::string& part) {
  size_t at = text.find(part);
  if (at == std::string::npos) return "";
  size_t start = text.rfind('\n', at);
  if (start == std::string::npos || start == 0) return "";
  size_t previous = text.rfind('\n', start - 1);
  previous = previous == std::string::npos ? 0 : previous + 1;
  return text.substr(previous, start - previous);
}

TEST_F(ViewerOutputTest, WhatTheAppletPrintsReachesThePipeWhileItRuns) {
  CompileProbe(dir_.Path());
  std::string record = dir_ / "record.txt";
  WriteFile(dir_ / "Page.html",
            "<applet code=Probe width=200 height=60><param name=record value='" + record +
                "'><param name=talk value=yes></applet>\n");
  std::string fifo = dir_ / "output";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Open first, so the viewer's end of the pipe opens at once; never blocks.
  int pipe_end = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(pipe_end, 0);
  std::unique_ptr<Child> viewer = StartViewer(kViewer, "Page.html", dir_.Path(), {}, fifo);

  const std::string applet_thread = "thrown on purpose in a thread of the applet";
  const std::string event_thread = "thrown on purpose on the event thread";
  std::string text;
  auto trace_begun = [&](const std::string& message) {
    return LineWithAndAfter(text, message).second.rfind("\tat Probe.", 0) == 0;
  };
  // All of it while the viewer still runs: nothing waits for a line end or the exit.
  bool arrived = WaitUntil([&] {
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe_end, buffer, sizeof buffer)) > 0;)
      text.append(buffer, got);
    return text.find("out from the applet, no line end") != std::string::npos &&
           text.find("err from the applet\n") != std::string::npos && trace_begun(applet_thread) &&
           trace_begun(event_thread);
  });
  EXPECT_TRUE(viewer->Running());
  ::close(pipe_end);
  viewer->Signal(SIGTERM);
  viewer->WaitForExit();
  ASSERT_TRUE(arrived) << text;

  for (const std::string& message : {applet_thread, event_thread}) {
    SCOPED_TRACE(message);
    EXPECT_EQ(LineWithAndAfter(text, message).first, "java.lang.IllegalStateException: " + message)
        << text;
  }
  EXPECT_EQ(LineBefore(text, applet_thread),
            "appletviewer: Probe: uncaught exception in thread \"probe worker\"")
      << text;
  EXPECT_EQ(LineBefore(text, event_thread)
                .rfind("appletviewer: uncaught exception in thread "
                       "\"AWT-EventQueue",
                       0),
            0u)
      << text;
}

}  // namespace
}  // namespace bramble::viewer_testing
