// Which kit a compiler or runtime belongs to: its release file, read through
// the links a system puts in /usr/bin, and the version the compile needs so
// that the viewer's runtime loads its classes.
#include "toolchain/jdk_kit.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"
#include "toolchain/command_lines.hpp"
#include "toolchain/compiler_version.hpp"

namespace bramble::toolchain {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFile;

// This kit is optional on a machine: the one test that reads it skips when the folder is missing.
const std::string kTemurin25 = "/usr/lib/jvm/temurin-25-jdk-amd64";

// A kit folder with bin/javac and bin/java scripts and, unless release is
// nullopt, a release file; returns the kit folder.
std::string FakeKit(const TempDir& dir, const std::string& name,
                    std::optional<std::string> release) {
  const std::string kit = dir / name;
  fs::create_directories(kit + "/bin");
  for (const char* tool : {"javac", "java"}) {
    const std::string path = kit + "/bin/" + tool;
    // Both tools claim 11.0.2 whatever the release file says, the runtime's wording on stderr and
    // the compiler's on stdout. The release files in these tests name other versions, so a result
    // of 11 means a tool was run, while 21 or 17 means the file was read.
    WriteFile(path, "#!/bin/sh\necho 'openjdk version \"11.0.2\"' >&2\necho 'javac 11.0.2'\n");
    ::chmod(path.c_str(), 0755);
  }
  if (release) WriteFile(kit + "/release", *release);
  return kit;
}

// The old scheme puts the feature version second: "1.8.0_292" gives 8, not 1. A suffix as in
// "26-ea" is dropped. Text that does not start with a digit gives no value rather than 0.
TEST(KitVersionTest, ReadsTheFeatureVersionOfEachScheme) {
  // clang-format off
  const std::pair<const char*, std::optional<int>> versions[] = {
      {"17.0.15", 17}, {"25", 25}, {"26-ea", 26}, {"1.8.0_292", 8}, {"", std::nullopt},
      {"x17", std::nullopt},
  };
  // clang-format on
  for (const auto& [text, expected] : versions) EXPECT_EQ(FeatureVersionOf(text), expected) << text;

  // The value may stand with or without quotes, and the key counts only as a whole name at the
  // start of its line. A file without the key gives nullopt, which lets the caller turn to another
  // source.
  const std::pair<const char*, std::optional<int>> files[] = {
      {"IMPLEMENTOR=\"Debian\"\nJAVA_VERSION=\"17.0.15\"\n", 17},
      // Another key that ends in the same name is not the version.
      {"IMPLEMENTOR_JAVA_VERSION=\"9\"\nJAVA_VERSION=\"25.0.3\"\n", 25},
      {"JAVA_VERSION=1.8.0_292\n", 8},
      {"IMPLEMENTOR=\"x\"\n", std::nullopt},
  };
  for (const auto& [text, expected] : files) EXPECT_EQ(ReleaseFileVersion(text), expected) << text;
}

TEST(KitVersionTest, FollowsLinksToTheKitAndFallsBackToAskingTheTool) {
  TempDir dir;
  const std::string kit = FakeKit(dir, "jdk-21", "JAVA_VERSION=\"21.0.4\"\n");
  fs::create_directories(dir / "usr/bin");
  // The link stands in a bin folder of its own with no java beside it, so a lookup that did not
  // resolve the link first would find neither the release file nor the runtime.
  fs::create_symlink(kit + "/bin/javac", dir / "usr/bin/javac");
  EXPECT_EQ(KitFolderOf(dir / "usr/bin/javac"), kit);
  EXPECT_EQ(CompilerMajorVersion(dir / "usr/bin/javac"), 21) << "the release file, not the tool";
  EXPECT_EQ(JavaBesideCompiler(dir / "usr/bin/javac"), kit + "/bin/java")
      << "the java of the compiler's own kit, not the one beside the link";

  // A kit without a release file is asked; each tool says it its own way.
  const std::string bare = FakeKit(dir, "bare", std::nullopt);
  // With no release file the number can only come from the script's output, which is 11 for both
  // tools.
  EXPECT_EQ(CompilerMajorVersion(bare + "/bin/javac"), 11);
  EXPECT_EQ(RuntimeMajorVersion(bare + "/bin/java"), 11);
  // A path that cannot be resolved gives an empty string, not an exception and not a guess made
  // from the path's text.
  EXPECT_EQ(KitFolderOf(dir / "missing/bin/javac"), "");
  EXPECT_EQ(JavaBesideCompiler(dir / "missing/bin/javac"), "");
}

TEST(KitVersionTest, TheInstalledKitsSayTheirVersionWithoutAJvm) {
  // This expects the machine's default compiler to be version 17; unlike the kit below, it is not
  // skipped when absent.
  EXPECT_EQ(CompilerMajorVersion("/usr/bin/javac"), 17);
  if (!fs::exists(kTemurin25)) GTEST_SKIP() << "no JDK 25 here";
  // KitVersionFromRelease has no fallback to running the tool, so a value here shows that the
  // release file alone was enough, for the compiler and the runtime alike.
  EXPECT_EQ(KitVersionFromRelease(kTemurin25 + "/bin/javac"), 25);
  EXPECT_EQ(KitVersionFromRelease(kTemurin25 + "/bin/java"), 25);
}

TEST(ViewerRuntimeTest, JavaHomeWinsThenTheCompilersOwnKit) {
  TempDir dir;
  const std::string compiler_kit = FakeKit(dir, "jdk-25", "JAVA_VERSION=\"25\"\n");
  const std::string home = FakeKit(dir, "jdk-17", "JAVA_VERSION=\"17.0.1\"\n");
  const std::string javac = compiler_kit + "/bin/javac";
  // The two kits differ in folder, so the returned path tells which rule chose it. A null, an
  // empty and an unusable JAVA_HOME are treated alike: the compiler's kit is taken.
  EXPECT_EQ(ViewerRuntime(javac, home.c_str()), home + "/bin/java");
  EXPECT_EQ(ViewerRuntime(javac, nullptr), compiler_kit + "/bin/java");
  EXPECT_EQ(ViewerRuntime(javac, ""), compiler_kit + "/bin/java");
  EXPECT_EQ(ViewerRuntime(javac, (dir / "no-such-home").c_str()), compiler_kit + "/bin/java")
      << "a JAVA_HOME without a java is no choice";

  // A release is needed only when the compiler is newer than the runtime: 25 against 17 gives 17.
  // Equal versions or an older compiler need none, and if either version is unknown none is given.
  struct Case {
    std::optional<int> compiler, runtime, expected;
  };
  // clang-format off
  const Case cases[] = {
      {25, 17, 17}, {17, 25, std::nullopt}, {17, 17, std::nullopt},
      {std::nullopt, 17, std::nullopt}, {25, std::nullopt, std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(ReleaseForRuntime(c.compiler, c.runtime), c.expected);
}

TEST(ViewerLaunchTest, TheViewerGetsTheProjectsClassPathAndTheCompilersJava) {
  TempDir dir;
  const std::string kit = FakeKit(dir, "jdk", "JAVA_VERSION=\"17\"\n");
  // The blanks in the folder and the class path check that nothing is split or quoted on the way.
  // The page is cut to its bare name because the viewer starts in the page's folder; that folder
  // keeps its final slash, while the CLASSPATH entry made from it loses it.
  const ProgramLaunch bundled =
      ViewerLaunch({"/opt/b/appletviewer", "/w p/Hello.html", kit + "/bin/javac", "/lib s", ""});
  EXPECT_EQ(bundled.arguments, (std::vector<std::string>{"/opt/b/appletviewer", "Hello.html"}));
  EXPECT_EQ(bundled.folder, "/w p/");
  EXPECT_EQ(bundled.environment,
            (std::vector<std::pair<std::string, std::string>>{
                {"CLASSPATH", "/w p:/lib s"}, {"BRAMBLE_JAVA", kit + "/bin/java"}}));

  // For another viewer the page stays a full path and the folder is empty. No java can be found
  // beside "/none", and BRAMBLE_JAVA is left out rather than set to nothing; the empty class path
  // likewise adds no colon after "/w".
  const ProgramLaunch browser =
      ViewerLaunch({"/usr/bin/firefox", "/w/Hello.html", "/none", "", ""});
  EXPECT_EQ(browser.arguments, (std::vector<std::string>{"/usr/bin/firefox", "/w/Hello.html"}));
  EXPECT_EQ(browser.folder, "");
  EXPECT_EQ(browser.environment,
            (std::vector<std::pair<std::string, std::string>>{{"CLASSPATH", "/w"}}));
}

}  // namespace
}  // namespace bramble::toolchain
