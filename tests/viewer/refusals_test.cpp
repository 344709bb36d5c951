// When the viewer cannot run an applet it must say why on stderr, in words,
// and end with a non-zero status: no page, no applet on it, no display, or a
// runtime without java.applet. None of these may end in a stack trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_harness.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::TempDir;
using bramble::testing::WriteFile;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each case runs without DISPLAY, so a viewer that got as far as opening a
// window would fail differently from the message expected.
TEST(AppletviewerRefusalsTest, SaysWhyAndFailsWithoutAStackTrace) {
  TempDir dir;
  std::string record = dir / "record.txt";
  WriteFile(dir / "Empty.html",
            "<html><body><p>No applet here.</p>\n"
            "<!-- <applet code=Hidden width=10 height=10></applet> -->\n"
            "<object data=x.png></object></body></html>\n");
  WriteFile(dir / "NoCode.html", "<applet width=100 height=100></applet>\n");
  WriteFile(dir / "Fine.html", "<applet code=Probe width=100 height=100><param name=record value=" +
                                   record + "></applet>\n");
  struct Case {
    std::string name;
    std::vector<std::string> pages;
    std::vector<std::string> expected_parts;
  };
  const std::vector<Case> cases = {
      {"no page named", {}, {"usage: appletviewer"}},
      {"no page to parse", {"--parse-only"}, {"usage: appletviewer", "--parse-only"}},
      {"missing page", {"Nowhere.html"}, {"Nowhere.html", "no such file"}},
      {"page without applets", {"Empty.html"}, {"Empty.html", "no APPLET tag"}},
      {"applet without code", {"NoCode.html"}, {"without CODE", "no APPLET tag"}},
      {"no display", {"Fine.html"}, {"no display", "DISPLAY"}},
  };
  struct Running {
    const Case* test_case;
    std::unique_ptr<Child> viewer;
  };
  std::vector<Running> runs;
  for (const Case& test_case : cases) {
    std::vector<std::string> arguments = {kViewer};
    arguments.insert(arguments.end(), test_case.pages.begin(), test_case.pages.end());
    runs.push_back({&test_case, std::make_unique<Child>(arguments, ChildEnvironment(), dir.Path(),
                                                        dir / (test_case.name + ".log"))});
  }
  for (Running& run : runs) {
    SCOPED_TRACE(run.test_case->name);
    std::optional<int> status = run.viewer->WaitForExit();
    ASSERT_TRUE(status.has_value()) << "still running";
    std::string output = run.viewer->Output();
    EXPECT_NE(*status, 0) << output;
    for (const std::string& part : run.test_case->expected_parts) {
      EXPECT_TRUE(Contains(output, part)) << "no \"" << part << "\" in:\n" << output;
    }
    EXPECT_FALSE(Contains(output, "\tat ")) << output;
  }
  EXPECT_FALSE(std::filesystem::exists(record));
}

// A runtime without java.applet (JDK 26 and later) cannot be had here, so the
// viewer is told to look for a class that does not exist, through the same
// JAVA_TOOL_OPTIONS a person could use. The message must name the runtime
// actually running and tell what to do about it.
TEST(AppletviewerRefusalsTest, RuntimeWithoutAppletsIsNamedWithAWayOut) {
  TempDir dir;
  WriteFile(dir / "Page.html", "<applet code=Probe width=100 height=100></applet>\n");
  std::vector<std::string> java_homes = {"/usr/lib/jvm/java-17-openjdk-amd64"};
  if (std::filesystem::exists(kTemurin25 + "/bin/java")) java_homes.push_back(kTemurin25);
  for (const std::string& java_home : java_homes) {
    SCOPED_TRACE(java_home);
    if (!std::filesystem::exists(java_home + "/bin/java")) continue;
    // The version a java reports as its runtime version, the one Runtime.version() gives.
    std::string version = JavaSetting(java_home + "/bin/java", "java.runtime.version");
    ASSERT_FALSE(version.empty());
    std::string log = dir / "viewer.log";
    int status = RunToEnd({kViewer, "Page.html"}, dir.Path(), log,
                          ChildEnvironment({"JAVA_HOME=" + java_home,
                                            "JAVA_TOOL_OPTIONS=-Dbramble.viewer.appletApiClass="
                                            "java.applet.GoneApplet"}));
    std::string output = bramble::testing::ReadFile(log);
    EXPECT_NE(status, 0) << output;
    EXPECT_TRUE(Contains(output, "version " + version + ")")) << output;
    EXPECT_TRUE(Contains(output, "JDK 25 or earlier")) << output;
    EXPECT_TRUE(Contains(output, "JAVA_HOME")) << output;
    EXPECT_TRUE(Contains(output, "Select Viewer...")) << output;
    EXPECT_FALSE(Contains(output, "\tat ")) << output;
  }
}

}  // namespace
}  // namespace bramble::viewer_testing
