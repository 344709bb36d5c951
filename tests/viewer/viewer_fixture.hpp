#pragma once
// The fixture of the tests that run the built viewer on real pages: an Xvfb
// shared by a suite's tests, a temporary folder per test, applets compiled
// with the real javac, and the viewer started and ended as the editor would.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_harness.hpp"

namespace bramble::viewer_testing {

class ViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // Compiles the probe (in package_name, if any) into classes_folder.
  void CompileProbe(const std::string& classes_folder, const std::string& package_name = "");
  // Compiles sources (file name to text) into classes_folder, with class_path
  // (":"-separated) to find what they use; fails the test if javac does.
  void CompileJava(const std::string& classes_folder,
                   const std::map<std::string, std::string>& sources,
                   const std::string& class_path = "");

  // Starts the viewer on page, from folder, with the display and extra
  // variables set, its output going to output_file (which may be a named
  // pipe), or to viewer.log in the test's folder when that is empty.
  std::unique_ptr<Child> StartViewer(const std::string& program, const std::string& page,
                                     const std::string& folder, std::vector<std::string> extra = {},
                                     const std::string& output_file = "");

  // The probe (compiled into the test's folder) run on a page of its own,
  // named for name there, with the PARAM tags params beside its record; the
  // viewer's output goes to name.log and the record to name.txt.
  struct ProbeRun {
    std::string record;
    std::unique_ptr<Child> viewer;
  };
  ProbeRun StartProbePage(const std::string& name, const std::string& params,
                          std::vector<std::string> extra = {});

  // Waits for the probe's start; on a timeout the test fails, showing the viewer's output.
  static void ExpectStarted(const ProbeRun& run);

  // Sends SIGTERM and expects the viewer to end by it, not to hang or crash.
  static void Terminate(Child& viewer);

  // The titles of the viewer windows shown on the display now, as the X server
  // holds them (read with xdotool); empty when none shows.
  std::vector<std::string> WindowTitles();
  // The titles once at least one viewer window shows; empty when none showed
  // within the start timeout.
  std::vector<std::string> AwaitWindowTitles();

  static VirtualDisplay* display_;
  bramble::testing::TempDir dir_;
  int compiles_ = 0;
};

}  // namespace bramble::viewer_testing
