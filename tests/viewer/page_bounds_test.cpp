// The viewer on pages far beyond what anyone writes by hand: thousands of
// scripts, thousands of applets, a class name of megabytes. Each must still
// start promptly what it can, say what it left out, keep its windows' titles
// short and end cleanly. How fast the pages are read is measured in
// bench/viewer_bench.cpp; here only what the viewer does is checked.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_fixture.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::TempDir;
using bramble::testing::WriteFile;

class PageBoundsTest : public ViewerTest {};

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// How many times the probes writing to this record started.
size_t Starts(const std::string& record) {
  size_t starts = 0;
  for (const std::string& call : ReadRecord(record).calls) starts += call == "start";
  return starts;
}

// Kilobytes a process holds in memory now (VmRSS); -1 if it cannot be read.
long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Every place the page reader once read again from the start: 20 000 script
// elements (lower-cased once each, the page's whole length every time), a
// long comment, elements never closed, a PARAM value full of "&" and thousands
// of PARAMs. What the scripts and the comment hold looks like applets and is
// not; an unclosed script at the end takes the rest of the page with it.
TEST_F(PageBoundsTest, ScriptsCommentsAndUnclosedTagsLeaveTheOneAppletToStart) {
  CompileProbe(dir_.Path());
  std::string record = dir_ / "record.txt";
  std::string page = "<html><head>\n";
  for (int i = 0; i < 20000; ++i) {
    page += i % 2 ? "<SCRIPT type=\"text/javascript\">" : "<script>";
    page +=
        "document.write('<applet code=Fake width=1 height=1></applet>');"
        " if (a < b) end = '</scr' + 'ipt>';";
    page += i % 3 ? "</Script>\n" : "</SCRIPT >\n";
  }
  page += "<!-- <applet code=Hidden width=1 height=1></applet>\n";
  for (int i = 0; i < 50000; ++i) page += "an old applet, commented out - ";
  page += "-->\n</head><body>\n";
  for (int i = 0; i < 20000; ++i) page += "<li><p class=item><td>a cell ";
  const std::string ampersands(100000, '&');
  page += "<applet code=Probe width=200 height=60>\n<param name=RECORD value='" + record +
          "'>\n<param name=Greeting value=\"" + ampersands + "amp; done\">\n";
  for (int i = 0; i < 20000; ++i) {
    page += "<param name=p" + std::to_string(i) + " value=" + std::to_string(i) + ">";
  }
  page += "\n<param name=GREETING value=second>\n</applet>\n";
  page += "<script>var never = 'closed'; <applet code=Fake width=1 height=1></applet>\n";
  WriteFile(dir_ / "Page.html", page);

  std::unique_ptr<Child> viewer = StartViewer(kViewer, "Page.html", dir_.Path());
  ASSERT_TRUE(WaitUntil([&] { return RecordHasCall(record, "start"); })) << viewer->Output();
  Terminate(*viewer);

  Record seen = ReadRecord(record);
  EXPECT_EQ(seen.calls, kFullLifecycle);
  // The first PARAM of a name wins; its "&amp;" is the one reference in it.
  EXPECT_EQ(seen.values["greeting"], ampersands + " done");
  EXPECT_EQ(seen.values["applets"], "null");
  std::string output = viewer->Output();
  EXPECT_EQ(output.find("Fake"), std::string::npos) << output;
  EXPECT_EQ(output.find("Hidden"), std::string::npos) << output;
}

// 10 000 windows brought the X server to a crawl. The first 32 applets start,
// each in its window; the first window's status line names the rest, which
// standard error says once; SIGTERM still ends the lot.
TEST_F(PageBoundsTest, OfTenThousandAppletsThirtyTwoStartAndTheFirstWindowNamesTheRest) {
  CompileProbe(dir_.Path());
  std::string first = dir_ / "first.txt";
  std::string rest = dir_ / "rest.txt";
  std::string page;
  for (int i = 0; i < 10000; ++i) {
    page += "<applet code=Probe width=60 height=30><param name=record value='" +
            (i == 0 ? first : rest) + "'></applet>\n";
  }
  WriteFile(dir_ / "Page.html", page);

  std::unique_ptr<Child> viewer = StartViewer(kViewer, "Page.html", dir_.Path());
  ASSERT_TRUE(WaitUntil([&] { return Starts(first) + Starts(rest) == 32; })) << viewer->Output();
  std::vector<std::string> titles = WindowTitles();
  Terminate(*viewer);

  EXPECT_EQ(titles.size(), 32u);
  EXPECT_EQ(Starts(first) + Starts(rest), 32u);
  Record first_record = ReadRecord(first);
  EXPECT_EQ(first_record.calls, kFullLifecycle);
  const std::string note = "32 applets started; 9 968 more on the page were not started";
  EXPECT_EQ(first_record.values["status"], note + " \u2014 Applet started.");
  // The others' status lines are their own.
  EXPECT_EQ(ReadRecord(rest).values["status"], "Applet started.");
  EXPECT_EQ(Count(viewer->Output(), note), 1u) << viewer->Output();
}

// A 5 MB CODE value made a 5 MB window title, and the window manager grew by
// hundreds of megabytes. No class can have such a name, and the viewer says
// so without repeating it; the window's title holds 200 of its characters,
// and the X server's memory grows by less than half the name's size.
TEST_F(PageBoundsTest, AFiveMegabyteClassNameIsRefusedWithAShortTitle) {
  const std::string code = "demo." + std::string(5 << 20, 'A');
  WriteFile(dir_ / "Page.html", "<applet code=" + code + " width=200 height=60></applet>\n");
  const long server_before = ResidentKilobytes(display_->Pid());
  ASSERT_GT(server_before, 0);

  std::unique_ptr<Child> viewer = StartViewer(kViewer, "Page.html", dir_.Path());
  std::vector<std::string> titles = AwaitWindowTitles();
  const long server_growth = ResidentKilobytes(display_->Pid()) - server_before;
  Terminate(*viewer);

  ASSERT_EQ(titles.size(), 1u) << viewer->Output().substr(0, 2000);
  // Measured first: a failure must not print megabytes.
  ASSERT_LT(titles[0].size(), 300u) << "a title of " << titles[0].size() << " bytes";
  EXPECT_EQ(titles[0], "Applet Viewer: " + code.substr(0, 200) + "\u2026.class");
  // A title holding the name costs the server more than the name's size (it keeps the title
  // twice, in two encodings); a short one, the first window's 1.5 MB or so.
  EXPECT_LT(server_growth * 1024, static_cast<long>(code.size()) / 2) << "kilobytes";
  std::string output = viewer->Output();
  EXPECT_NE(output.find("Applet not loaded: CODE names a class of 5 242 885 characters"),
            std::string::npos)
      << output.substr(0, 2000);
  EXPECT_LT(output.size(), 4096u) << output.substr(0, 2000);
}

// The developer option the benchmark times: it reads and parses the pages,
// starts nothing and needs no display, and counts every applet of a page,
// also those past the 32 that would start.
TEST(ParseOnlyTest, CountsTheAppletsOfEachPageWithoutADisplay) {
  TempDir dir;
  std::string many;
  for (int i = 0; i < 40; ++i) many += "<applet code=A" + std::to_string(i) + "></applet>";
  WriteFile(dir / "Many.html", many + "<applet width=10></applet>");
  WriteFile(dir / "One.html",
            "<script><applet code=No></script><!-- <applet code=No> --><APPLET CODE=Yes>");
  std::string log = dir / "parse.log";
  int status = RunToEnd({kViewer, "--parse-only", "Many.html", "One.html"}, dir.Path(), log,
                        ChildEnvironment());
  EXPECT_EQ(status, 0) << bramble::testing::ReadFile(log);
  EXPECT_EQ(bramble::testing::ReadFile(log),
            "appletviewer: Many.html: an APPLET tag without CODE was skipped\n"
            "Many.html: 40 applets\n"
            "One.html: 1 applet\n");
}

}  // namespace
}  // namespace bramble::viewer_testing
