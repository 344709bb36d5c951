// The Debian package scripts/package.sh makes of this build, as Debian's
// own tools judge it: lintian finds no error, the control file names this
// build's version, the libraries' packages and a JDK, every file belongs to
// root with the modes Debian wants, and the desktop entry and the AppStream
// description it carries pass their validators.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "install/install_trees.hpp"
#include "support/child_run.hpp"
#include "support/temp_dir.hpp"

namespace bramble::testing {
namespace {

// Looks in these three folders instead of the PATH variable, so a tool installed anywhere else
// counts as missing.
bool OnPath(const std::string& program) {
  for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
    if (access((folder + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

class DebianPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package = PackageFile();
    // UnpackPackage runs only when the name is empty, because gtest evaluates a streamed message
    // on failure alone. Its returned text then explains the failure, and a fatal failure here
    // keeps the test body from running.
    ASSERT_NE(package, "") << UnpackPackage(dir / "root");
  }

  std::string Field(const std::string& name) {
    const ChildResult run = RunChild({"dpkg-deb", "--field", package, name});
    EXPECT_EQ(run.status, 0) << run.err;
    // Trims the newlines dpkg-deb ends the value with. On empty output find_last_not_of gives
    // npos, and adding 1 wraps to 0, so the result is an empty string.
    return run.out.substr(0, run.out.find_last_not_of('\n') + 1);
  }

  TempDir dir;
  std::string package;
};

TEST_F(DebianPackageTest, LintianFindsNoError) {
  if (!OnPath("lintian")) GTEST_SKIP() << "lintian (package lintian) is not installed";
  // A display limit of 0 turns lintian's cap on repeated tags off, so no error line is held back
  // from the count below.
  const ChildResult run =
      RunChild({"lintian", "--tag-display-limit", "0", package}, {.timeout_ms = 120000});
  std::istringstream lines(run.out);
  std::string errors;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("E: ", 0) == 0) errors += line + "\n";
  }
  EXPECT_EQ(errors, "") << run.out << run.err;
  // A run cut off by the timeout may have printed no error yet, so an empty error list proves
  // something only together with this.
  EXPECT_FALSE(run.timed_out);
  // What is left is printed for the reader of the test's log.
  std::cout << run.out;
}

TEST_F(DebianPackageTest, TheControlFileNamesThisBuildAndWhatItNeeds) {
  EXPECT_EQ(Field("Package"), "bramble");
  EXPECT_EQ(Field("Version"), BRAMBLE_VERSION);
  EXPECT_EQ(package.substr(package.rfind('/') + 1),
            "bramble_" BRAMBLE_VERSION "_" + Field("Architecture") + ".deb");
  EXPECT_EQ(Field("Section"), "devel");
  EXPECT_EQ(Field("Priority"), "optional");
  const std::string depends = Field("Depends");
  // The entries ending in "(>= " leave the version number open, so a newer library on the build
  // machine does not break the test.
  for (const char* needed : {"libc6 (>= ", "libqt6widgets6 (>= ", "libqscintilla2-qt6-15 (>= ",
                             "libuchardet0 (>= ", "libxcb1", "default-jdk | java-sdk (>= 17)"})
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " not in " << depends;
}

TEST_F(DebianPackageTest, EveryFileBelongsToRootWithDebiansModes) {
  const ChildResult run = RunChild({"dpkg-deb", "--contents", package});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  int files = 0;
  for (std::string line; std::getline(lines, line); ++files) {
    std::istringstream words(line);
    std::string mode, owner;
    words >> mode >> owner;
    EXPECT_EQ(owner, "root/root") << line;
    const bool program = line.find("./usr/bin/") != std::string::npos ||
                         line.find("./usr/libexec/bramble/appletviewer") != std::string::npos;
    // The condition groups as (folder or program) ? first : second. A line starting "-rw-r--r--
    // root/root" outside the program paths must therefore leave "rw-r--r--" once its type letter
    // is cut off.
    const std::string expected = mode[0] == 'd' || program ? "rwxr-xr-x" : "rw-r--r--";
    EXPECT_EQ(mode.substr(1), expected) << line;
  }
  // With an empty listing the loop would check nothing and pass, so a minimum count is required.
  EXPECT_GT(files, 20) << run.out;
  const ChildResult control = RunChild({"dpkg-deb", "--info", package});
  EXPECT_NE(control.out.find(" md5sums "), std::string::npos) << control.out;
}

TEST_F(DebianPackageTest, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
  ASSERT_EQ(UnpackPackage(dir / "root"), "");
  struct Check {
    const char* tool;
    const char* package;
    std::vector<std::string> command;
  };
  const std::string share = dir / "root/usr/share/";
  const Check checks[] = {
      {"desktop-file-validate",
       "desktop-file-utils",
       {"desktop-file-validate", share + "applications/bramble.desktop"}},
      {"appstreamcli",
       "appstream",
       {"appstreamcli", "validate", "--no-net", "--pedantic",
        share + "metainfo/org.example.bramble.metainfo.xml"}},
  };
  for (const Check& check : checks) {
    if (!OnPath(check.tool)) {
      // Unlike lintian, a missing validator fails the test, and the loop still goes on to the
      // other one.
      ADD_FAILURE() << check.tool << " (package " << check.package << ") is not installed";
      continue;
    }
    const ChildResult run = RunChild(check.command);
    EXPECT_EQ(run.status, 0) << check.tool << ":\n" << run.out << run.err;
  }
}

}  // namespace
}  // namespace bramble::testing
