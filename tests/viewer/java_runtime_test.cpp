// Which java runs the viewer: the launcher takes $JAVA_HOME/bin/java, then
// $BRAMBLE_JAVA (the editor's java beside its compiler), then the build's
// java, passing over what is not an executable file. The probe says which
// runtime it ran on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_fixture.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::WriteFile;

class JavaRuntimeTest : public ViewerTest {};

// The runtime feature the build's own java has: the launcher's last choice
// before PATH, named in the launcher itself.
std::string BuildJavaFeature() {
  std::string script = bramble::testing::ReadFile(kViewer);
  const std::string key = "build_java='";
  size_t start = script.find(key);
  if (start == std::string::npos) return "";
  start += key.size();
  return JavaSetting(script.substr(start, script.find('\'', start) - start),
                     "java.specification.version");
}

TEST_F(JavaRuntimeTest, BramblesJavaRunsTheViewerUnlessJavaHomeNamesOne) {
  if (!std::filesystem::exists(kTemurin25 + "/bin/java")) {
    GTEST_SKIP() << "no JDK 25 at " << kTemurin25;
  }
  const std::string jdk17 = "/usr/lib/jvm/java-17-openjdk-amd64";
  const std::string build_feature = BuildJavaFeature();
  ASSERT_FALSE(build_feature.empty());
  std::string not_executable = dir_ / "java";
  WriteFile(not_executable, "#!/bin/sh\nexit 1\n");
  ::chmod(not_executable.c_str(), 0644);
  struct Case {
    std::string name;
    std::vector<std::string> variables;
    std::string feature;  // what Runtime.version().feature() says in the applet
  };
  std::vector<Case> cases = {
      {"BRAMBLE_JAVA without JAVA_HOME", {"BRAMBLE_JAVA=" + kTemurin25 + "/bin/java"}, "25"},
      {"JAVA_HOME without a java in it",
       {"JAVA_HOME=" + dir_ / "no jdk", "BRAMBLE_JAVA=" + kTemurin25 + "/bin/java"},
       "25"},
      {"BRAMBLE_JAVA naming a folder", {"BRAMBLE_JAVA=" + kTemurin25}, build_feature},
      {"BRAMBLE_JAVA not executable", {"BRAMBLE_JAVA=" + not_executable}, build_feature},
  };
  if (std::filesystem::exists(jdk17 + "/bin/java")) {
    cases.push_back({"JAVA_HOME before BRAMBLE_JAVA",
                     {"JAVA_HOME=" + jdk17, "BRAMBLE_JAVA=" + kTemurin25 + "/bin/java"},
                     "17"});
  }
  CompileProbe(dir_.Path());
  std::vector<ProbeRun> runs;
  for (const Case& test_case : cases) {
    runs.push_back(StartProbePage(test_case.name, "", test_case.variables));
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ExpectStarted(runs[i]);
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    Terminate(*runs[i].viewer);
    EXPECT_EQ(ReadRecord(runs[i].record).values["runtime feature"], cases[i].feature);
  }
}

}  // namespace
}  // namespace bramble::viewer_testing
