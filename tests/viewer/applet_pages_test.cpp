// Real applets on real pages: each test compiles the probe applet with javac,
// writes a page, runs the built viewer on an Xvfb of its own, ends it with
// SIGTERM as a session end would, and reads what the applet wrote down.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_fixture.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::WriteFile;
class AppletviewerPagesTest : public ViewerTest {};

// One page as pages are really written: two applets, names in mixed case,
// unquoted and single-quoted values, a commented-out applet, and no
// </APPLET> after the last one. Started through a symlink to the launcher,
// from the page's own folder, with blanks in every path.
TEST_F(AppletviewerPagesTest, TwoAppletsOnOnePageSeeTheirParametersAndEachOther) {
  std::string folder = dir_ / "my applets";
  CompileProbe(folder);
  std::string left = folder + "/left record.txt";
  // Unquoted in the page, so this one is kept free of blanks.
  std::string right = dir_ / "right.txt";
  WriteFile(folder + "/Probe.html", Fill(R"(<HTML><Body>
<!-- <applet code=Missing.class width=10 height=10></applet> -->
<APPLET Code=Probe.class Width=260 HEIGHT='90' NAME=left>
  <Param NAME=record VALUE="@LEFT@">
  <PARAM name=GREETING value='hello &amp; welcome'>
  <param Name=greeting Value=ignored>
  <PARAM NAME=Neighbour VALUE=RIGHT>
</Applet>
<p>Text between the applets.</p>
<applet code=Probe width=300 height=70 name=right>
  <param name=RECORD value=@RIGHT@>
  <param name=greeting value=hi>
</body></html>
)",
                                         {{"@LEFT@", left}, {"@RIGHT@", right}}));
  std::string link = dir_ / "viewer link";
  std::filesystem::create_symlink(kViewer, link);

  std::unique_ptr<Child> viewer = StartViewer(link, "Probe.html", folder);
  ASSERT_TRUE(WaitUntil([&] {
    return RecordHasCall(left, "start") && RecordHasCall(right, "start");
  })) << viewer->Output();
  Terminate(*viewer);

  std::string folder_url = FileUrl(folder + "/");
  struct Expected {
    std::string record, greeting, size;
  };
  for (const Expected& expected :
       {Expected{left, "hello & welcome", "260x90"}, Expected{right, "hi", "300x70"}}) {
    SCOPED_TRACE(expected.record);
    Record record = ReadRecord(expected.record);
    EXPECT_EQ(record.calls, kFullLifecycle);
    EXPECT_EQ(record.values["greeting"], expected.greeting);
    EXPECT_EQ(record.values["size"], expected.size);
    EXPECT_EQ(record.values["code base"], folder_url);
    EXPECT_EQ(record.values["document base"], folder_url + "Probe.html");
    EXPECT_EQ(record.values["applets"], "left,right");
    EXPECT_EQ(record.values["active in init"], "false");
    EXPECT_EQ(record.values["active in start"], "true");
  }
  EXPECT_EQ(ReadRecord(left).values["neighbour"], "hi");
}

// Where the class comes from: a CODEBASE folder, a package written with
// slashes, jars named by ARCHIVE relative to the code base. The pages sit in
// one folder and the classes elsewhere, so a viewer that looked beside the
// page instead would fail to load the applet.
TEST_F(AppletviewerPagesTest, ClassesLoadFromCodeBaseAndArchives) {
  struct Case {
    std::string name;
    std::string package_name;
    std::string classes;     // where javac puts the class files, under the case's folder
    std::string jar;         // if not empty: jar the classes into this file instead
    std::string applet_tag;  // the tag's attributes
    std::string code_base;   // expected, under the case's folder
  };
  const std::vector<Case> cases = {
      {"code base folder", "", "classes", "", "code=Probe.class codebase=classes", "classes/"},
      {"package with slashes", "demo", "lib", "", "CODE=\"demo/Probe.class\" CODEBASE='lib/'",
       "lib/"},
      {"archive list", "demo", "build", "applets/probe.jar",
       "code=demo.Probe codebase=applets archive=\"other.jar, probe.jar\"", "applets/"},
  };
  struct Running {
    const Case* test_case;
    std::string record;
    std::string folder;
    std::unique_ptr<Child> viewer;
  };
  std::vector<Running> runs;
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    std::string folder = dir_ / (test_case.name + "/");
    std::string classes = folder + test_case.classes;
    CompileProbe(classes, test_case.package_name);
    if (!test_case.jar.empty()) {
      std::filesystem::create_directories(folder + "applets");
      std::string log = folder + "jar.log";
      ASSERT_EQ(RunToEnd({kJar, "cf", folder + test_case.jar, "-C", classes, "."}, "", log,
                         ChildEnvironment()),
                0)
          << bramble::testing::ReadFile(log);
      // A second, unrelated jar first in the list: the list must be split, not read as one name.
      WriteFile(folder + "readme.txt", "not a class");
      ASSERT_EQ(RunToEnd({kJar, "cf", folder + "applets/other.jar", "-C", folder, "readme.txt"}, "",
                         log, ChildEnvironment()),
                0);
      std::filesystem::remove_all(classes);
    }
    std::string record = folder + "record.txt";
    WriteFile(folder + "Page.html", "<applet " + test_case.applet_tag +
                                        " width=200 height=60>\n<param name=record value='" +
                                        record + "'></applet>\n");
    runs.push_back({&test_case, record, folder, StartViewer(kViewer, "Page.html", folder)});
  }
  for (Running& run : runs) {
    SCOPED_TRACE(run.test_case->name);
    EXPECT_TRUE(WaitUntil([&] { return RecordHasCall(run.record, "start"); }))
        << run.viewer->Output();
  }
  for (Running& run : runs) {
    SCOPED_TRACE(run.test_case->name);
    Terminate(*run.viewer);
    Record record = ReadRecord(run.record);
    EXPECT_EQ(record.calls, kFullLifecycle);
    EXPECT_EQ(record.values["code base"], FileUrl(run.folder + run.test_case->code_base));
    EXPECT_EQ(record.values["document base"], FileUrl(run.folder + "Page.html"));
  }
}

// An applet whose init throws must not take the viewer or its neighbour with
// it: the other applet starts, the trace is on stderr, and the failed one
// still gets destroy (but never start or stop) when the viewer ends.
TEST_F(AppletviewerPagesTest, InitThatThrowsLeavesTheViewerAndTheOtherAppletRunning) {
  CompileProbe(dir_.Path());
  std::string failing = dir_ / "failing.txt";
  std::string healthy = dir_ / "healthy.txt";
  WriteFile(dir_ / "Page.html", Fill(R"(
<applet code=Probe width=200 height=60>
  <param name=record value=@FAILING@><param name=fail value=init>
</applet>
<applet code=Probe width=200 height=60><param name=record value=@HEALTHY@></applet>
)",
                                     {{"@FAILING@", failing}, {"@HEALTHY@", healthy}}));
  std::unique_ptr<Child> viewer = StartViewer(kViewer, "Page.html", dir_.Path());
  ASSERT_TRUE(WaitUntil([&] { return RecordHasCall(healthy, "start"); })) << viewer->Output();
  EXPECT_TRUE(viewer->Running());
  Terminate(*viewer);

  EXPECT_EQ(ReadRecord(failing).calls, (Calls{"init", "destroy"}));
  EXPECT_EQ(ReadRecord(healthy).calls, kFullLifecycle);
  std::string output = viewer->Output();
  EXPECT_NE(output.find("Applet not initialized"), std::string::npos) << output;
  EXPECT_NE(output.find("java.lang.IllegalStateException: init fails on purpose"),
            std::string::npos)
      << output;
}

// JAVA_HOME picks the java that runs the viewer; the last JDK with applets is
// the one a person on a newer default JDK would point it at.
TEST_F(AppletviewerPagesTest, JavaHomeChoosesTheRuntime) {
  if (!std::filesystem::exists(kTemurin25 + "/bin/java")) {
    GTEST_SKIP() << "no JDK 25 at " << kTemurin25;
  }
  CompileProbe(dir_.Path());
  std::string record = dir_ / "record.txt";
  WriteFile(dir_ / "Page.html",
            "<applet code=Probe.class width=200 height=60><param name=record value=" + record +
                "></applet>\n");

  std::unique_ptr<Child> viewer =
      StartViewer(kViewer, "Page.html", dir_.Path(), {"JAVA_HOME=" + kTemurin25});
  ASSERT_TRUE(WaitUntil([&] { return RecordHasCall(record, "start"); })) << viewer->Output();
  Terminate(*viewer);

  Record seen = ReadRecord(record);
  EXPECT_EQ(seen.calls, kFullLifecycle);
  EXPECT_EQ(seen.values["java version"].substr(0, 3), "25.") << seen.values["java version"];
}

}  // namespace
}  // namespace bramble::viewer_testing
