// Where the launcher finds the viewer's jar: beside itself in the build
// folder, else in an installed tree's share/bramble, from the launcher's
// real location (P/libexec/bramble/appletviewer reads
// P/share/bramble/appletviewer.jar), and a clear message when neither holds
// it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/child_run.hpp"
#include "support/temp_dir.hpp"
#include "viewer_harness.hpp"

namespace bramble::viewer_testing {
namespace {

namespace fs = std::filesystem;
using bramble::testing::RunChild;
using bramble::testing::TempDir;
using bramble::testing::WriteFile;

const std::string kJar = fs::path(kViewer).parent_path() / "appletviewer.jar";

// The launcher and its jar copied where an installed tree keeps them.
class LauncherPlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(p_ + "libexec/bramble");
    fs::create_directories(p_ + "share/bramble");
    fs::copy_file(kViewer, launcher_);
    WriteFile(page_, "<applet code=\"A.class\" width=10 height=10></applet>\n");
  }

  bramble::testing::ChildResult ParsePage(const std::string& launcher) {
    return RunChild({launcher, "--parse-only", page_});
  }

  TempDir root_;
  const std::string p_ = root_ / "opt/bramble/";
  const std::string launcher_ = p_ + "libexec/bramble/appletviewer";
  const std::string page_ = root_ / "page.html";
};

TEST_F(LauncherPlacesTest, AnInstalledLauncherRunsTheSharedJarAlsoThroughALink) {
  fs::copy_file(kJar, p_ + "share/bramble/appletviewer.jar");
  fs::create_directories(root_ / "home/bin");
  fs::create_symlink(launcher_, root_ / "home/bin/appletviewer");
  for (const std::string& launcher : {launcher_, root_ / "home/bin/appletviewer"}) {
    SCOPED_TRACE(launcher);
    const auto result = ParsePage(launcher);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, page_ + ": 1 applet\n");
  }
}

TEST_F(LauncherPlacesTest, TheJarBesideTheLauncherWins) {
  // A jar that is no jar in share/bramble: were it taken, java would fail.
  WriteFile(p_ + "share/bramble/appletviewer.jar", "not a jar");
  fs::copy_file(kJar, p_ + "libexec/bramble/appletviewer.jar");
  const auto result = ParsePage(launcher_);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, page_ + ": 1 applet\n");
}

TEST_F(LauncherPlacesTest, WithoutAJarTheMessageNamesBothPlaces) {
  const auto result = ParsePage(launcher_);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "appletviewer: \"appletviewer.jar\" was found neither in " + p_ +
                            "libexec/bramble nor in " + p_ + "share/bramble\n");
}

}  // namespace
}  // namespace bramble::viewer_testing
