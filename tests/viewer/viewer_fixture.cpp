/*
 * Gives a viewer test its surroundings: one virtual display per suite, applets compiled by javac,
 * and viewer processes whose output lands in files. A test compiles the probe first, then starts a
 * page, waits for "start" in the record and at the end terminates the viewer. What the probe did
 * is learned from its record file and from window titles, both polled.
 */
#include "viewer_fixture.hpp"

#include <signal.h>

#include <filesystem>
#include <sstream>

namespace bramble::viewer_testing {

using bramble::testing::ReadFile;
using bramble::testing::WriteFile;

VirtualDisplay* ViewerTest::display_ = nullptr;

void ViewerTest::SetUpTestSuite() { display_ = new VirtualDisplay(); }

void ViewerTest::TearDownTestSuite() {
  delete display_;
  // Later suites on this fixture share the pointer, so it must not keep the address of a deleted
  // display.
  display_ = nullptr;
}

// A failed assertion here keeps the test body from running.
void ViewerTest::SetUp() { ASSERT_FALSE(display_->Variable().empty()) << "Xvfb did not start"; }

void ViewerTest::CompileProbe(const std::string& classes_folder, const std::string& package_name) {
  CompileJava(classes_folder, {{"Probe.java", ProbeSource(package_name)}});
}

// The assertion on javac leaves only this method; the calling test goes on with the failure
// recorded.
void ViewerTest::CompileJava(const std::string& classes_folder,
                             const std::map<std::string, std::string>& sources,
                             const std::string& class_path) {
  std::filesystem::create_directories(classes_folder);
  // javac wants a public class in a file of its name; each compile gets its own folder.
  std::string folder = dir_ / ("sources " + std::to_string(++compiles_) + "/");
  std::filesystem::create_directories(folder);
  std::vector<std::string> arguments = {kJavac, "-Xlint:-removal", "-d", classes_folder};
  if (!class_path.empty()) arguments.insert(arguments.end(), {"-cp", class_path});
  for (const auto& [name, text] : sources) {
    WriteFile(folder + name, text);
    arguments.push_back(folder + name);
  }
  std::string log = dir_ / "javac.log";
  ASSERT_EQ(RunToEnd(arguments, "", log, ChildEnvironment()), 0) << ReadFile(log);
}

std::unique_ptr<Child> ViewerTest::StartViewer(const std::string& program, const std::string& page,
                                               const std::string& folder,
                                               std::vector<std::string> extra,
                                               const std::string& output_file) {
  extra.push_back(display_->Variable());
  return std::make_unique<Child>(std::vector<std::string>{program, page}, ChildEnvironment(extra),
                                 folder, output_file.empty() ? dir_ / "viewer.log" : output_file);
}

// The page names no code base, so Probe must already be compiled into the page's own folder. The
// probe appends to its record: a second run under the same name would find the first run's "start"
// there.
ViewerTest::ProbeRun ViewerTest::StartProbePage(const std::string& name, const std::string& params,
                                                std::vector<std::string> extra) {
  std::string record = dir_ / (name + ".txt");
  std::string page = name + ".html";
  WriteFile(dir_ / page, "<applet code=Probe width=200 height=60><param name=record value='" +
                             record + "'>" + params + "</applet>\n");
  return {record,
          StartViewer(kViewer, page, dir_.Path(), std::move(extra), dir_ / (name + ".log"))};
}

void ViewerTest::ExpectStarted(const ProbeRun& run) {
  EXPECT_TRUE(WaitUntil([&] { return RecordHasCall(run.record, "start"); }))
      << run.viewer->Output();
}

void ViewerTest::Terminate(Child& viewer) {
  viewer.Signal(SIGTERM);
  std::optional<int> status = viewer.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "viewer still running after SIGTERM";
  // SIGTERM is 15, so 143 is expected, whether the signal killed the process or the process caught
  // it and exited with that code.
  EXPECT_EQ(*status, 128 + SIGTERM) << viewer.Output();
}

std::vector<std::string> ViewerTest::WindowTitles() {
  std::string log = dir_ / "titles.log";
  // xdotool ends with status 1 when no window matches; the empty list says that.
  RunToEnd(
      {"xdotool", "search", "--onlyvisible", "--name", "^Applet Viewer", "getwindowname", "%@"}, "",
      log, ChildEnvironment({display_->Variable()}));
  std::vector<std::string> titles;
  std::istringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) titles.push_back(line);
  return titles;
}

// Each poll runs xdotool anew and replaces the titles, so a timeout returns the last, empty list.
std::vector<std::string> ViewerTest::AwaitWindowTitles() {
  std::vector<std::string> titles;
  WaitUntil([&] {
    titles = WindowTitles();
    return !titles.empty();
  });
  return titles;
}

}  // namespace bramble::viewer_testing
