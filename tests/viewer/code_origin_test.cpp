// Where an applet's code comes from: a page whose CODEBASE or ARCHIVE leads
// out of its own folder (with "..", a file: URL, a link, another machine)
// runs code from elsewhere with the person's full rights, so the window's
// title and status line say where, and the Applet menu's Info shows the code
// base and archives in full. Code from the page's own folder says nothing
// more, also when the page is opened through a link to that folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_fixture.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::WriteFile;
namespace fs = std::filesystem;

class CodeOriginTest : public ViewerTest {};

std::string Real(const std::string& path) { return fs::canonical(path).string(); }

TEST_F(CodeOriginTest, TitleAndStatusNameCodeFromOutsideThePagesFolder) {
  // site/pages holds the pages; everything else lies outside that folder.
  const std::string pages = dir_ / "site/pages";
  CompileProbe(pages);
  CompileProbe(pages + "/classes");
  CompileProbe(dir_ / "site/elsewhere");
  CompileProbe(dir_ / "shared folder");
  CompileProbe(dir_ / "linked");
  fs::create_directory_symlink(dir_ / "linked", pages + "/lib");
  fs::create_directory_symlink(pages, dir_ / "pages link");
  CompileProbe(dir_ / "jar classes");
  fs::create_directories(dir_ / "jars");
  std::string log = dir_ / "jar.log";
  ASSERT_EQ(RunToEnd({kJar, "cf", dir_ / "jars/probe.jar", "-C", dir_ / "jar classes", "."}, "",
                     log, ChildEnvironment()),
            0)
      << bramble::testing::ReadFile(log);

  struct Case {
    std::string name;
    std::string folder;             // where the page is opened, under the test's folder
    std::string attributes;         // the APPLET tag's, beyond CODE and the size
    std::string from;               // the place the note names; empty for none
    std::vector<std::string> info;  // the Info window's lines, when the case reads them
  };
  const std::string jar = Real(dir_ / "jars/probe.jar");
  const std::vector<Case> cases = {
      {"the page's folder", "site/pages", "", "", {}},
      {"a folder inside it", "site/pages", "codebase=classes", "", {}},
      {"opened through a link to it", "pages link", "codebase=classes", "", {}},
      {"up and out",
       "site/pages",
       "codebase=../elsewhere",
       Real(dir_ / "site/elsewhere"),
       {"Class: Probe", "Page folder: " + Real(pages),
        "Code base: " + Real(dir_ / "site/elsewhere") + " (outside the page's folder)",
        "Archives: none"}},
      {"a file: URL",
       "site/pages",
       "codebase='" + FileUrl(dir_ / "shared folder/") + "'",
       Real(dir_ / "shared folder"),
       {}},
      {"a link leading out", "site/pages", "codebase=lib", Real(dir_ / "linked"), {}},
      {"an archive outside",
       "site/pages",
       "codebase=classes archive='../../../jars/probe.jar'",
       jar,
       {"Class: Probe", "Page folder: " + Real(pages), "Code base: " + Real(pages + "/classes"),
        "Archives:", "  " + jar + " (outside the page's folder)"}},
  };
  struct Running {
    const Case* test_case;
    std::string record;
    std::unique_ptr<Child> viewer;
  };
  std::vector<Running> runs;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& test_case = cases[i];
    std::string record = dir_ / ("record " + std::to_string(i) + ".txt");
    std::string page = "Page" + std::to_string(i) + ".html";
    std::string reading =
        test_case.info.empty() ? "" : "<param name=menu value=Info><param name=dialog value=read>";
    WriteFile(pages + "/" + page, "<applet code=Probe width=300 height=60 " + test_case.attributes +
                                      "><param name=record value='" + record + "'>" + reading +
                                      "</applet>\n");
    runs.push_back({&test_case, record,
                    StartViewer(kViewer, page, dir_ / test_case.folder, {},
                                dir_ / ("viewer " + std::to_string(i) + ".log"))});
  }
  for (Running& run : runs) {
    SCOPED_TRACE(run.test_case->name);
    EXPECT_TRUE(WaitUntil([&] {
      return RecordHasCall(run.record, "start") &&
             (run.test_case->info.empty() || ReadRecord(run.record).history.count("dialog line"));
    })) << run.viewer->Output();
  }
  for (Running& run : runs) {
    SCOPED_TRACE(run.test_case->name);
    Terminate(*run.viewer);
    Record record = ReadRecord(run.record);
    const std::string& from = run.test_case->from;
    if (from.empty()) {
      EXPECT_EQ(record.values["title"], "Applet Viewer: Probe.class");
      EXPECT_EQ(record.values["status"], "Applet started.");
    } else {
      EXPECT_EQ(record.values["title"], "Applet Viewer: Probe.class (code from " + from + ")");
      EXPECT_EQ(record.values["status"], "code from " + from + " \u2014 Applet started.");
    }
    if (!run.test_case->info.empty()) {
      EXPECT_EQ(record.values["dialog title"], "Applet Info: Probe");
      EXPECT_EQ(record.history["dialog line"], run.test_case->info);
    }
  }
}

// Code from another machine is outside too, named by its URL. Nothing
// answers there, so the class does not load; the window shows all the same,
// with the note in its title (read from the X server).
TEST_F(CodeOriginTest, ARemoteCodeBaseIsNamedByItsUrl) {
  WriteFile(dir_ / "Page.html",
            "<applet code=Probe codebase=http://127.0.0.1:9/classes width=200 height=60>"
            "</applet>\n");
  std::unique_ptr<Child> viewer = StartViewer(kViewer, "Page.html", dir_.Path());
  std::vector<std::string> titles = AwaitWindowTitles();
  Terminate(*viewer);
  EXPECT_EQ(titles,
            std::vector<std::string>{
                "Applet Viewer: Probe.class (code from http://127.0.0.1:9/classes/)"})
      << viewer->Output();
}

}  // namespace
}  // namespace bramble::viewer_testing
