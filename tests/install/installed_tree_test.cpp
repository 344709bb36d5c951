// The installed editor as a person gets it, from two trees: `cmake --install`
// into a prefix that is then moved elsewhere, and the Debian package
// unpacked. Each holds the layout, its stamped programs pass their check,
// and the editor started from it finds its reference and keyword files and
// its viewer there (strace shows which files it opened and which programs
// it started), compiles with Ctrl+F9 and runs with F9 on a real X server,
// never reaching back into the source or build folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "install/install_trees.hpp"
#include "shell/self_check.hpp"
#include "support/child_run.hpp"
#include "support/temp_dir.hpp"

namespace bramble::testing {

extern std::string x11_problem;

namespace {

namespace fs = std::filesystem;

struct Tree {
  const char* name;
  std::function<std::string(const std::string& root)> make;
  const char* prefix;      // where bin/, libexec/ and share/ are, under the root
  const char* man_suffix;  // the package compresses its manual pages
  bool programs_as_built;  // the package strips its programs and stamps them again
};

const Tree kTrees[] = {
    {"MovedInstall", InstallMovedTree, "", "", true},
    {"Package", UnpackPackage, "usr/", ".gz", false},
};

// The tree's name in the names of its tests.
void PrintTo(const Tree& tree, std::ostream* out) { *out << tree.name; }

class InstalledTreeTest : public ::testing::TestWithParam<Tree> {
 protected:
  void SetUp() override {
    const std::string failure = GetParam().make(dir / "root");
    ASSERT_EQ(failure, "");
    prefix = dir / "root/" + GetParam().prefix;
  }

  TempDir dir;
  std::string prefix;
};

// Width and height from a PNG's header chunk.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
  const auto word = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  return {word(16), word(20)};
}

TEST_P(InstalledTreeTest, EveryFileIsInItsPlaceWithItsMode) {
  struct Entry {
    std::string path;
    mode_t mode;
  };
  std::vector<Entry> entries = {
      {"bin/bramble", 0755},
      {"bin/bramble-tools", 0755},
      {"bin/hallmarker", 0755},
      {"bin/setwise", 0755},
      {"libexec/bramble/appletviewer", 0755},
      {"share/bramble/bramble.ref", 0644},
      {"share/bramble/bramble.lst", 0644},
      {"share/bramble/appletviewer.jar", 0644},
      {"share/bramble/bramble.de.lng", 0644},
      {"share/applications/bramble.desktop", 0644},
      {"share/metainfo/org.example.bramble.metainfo.xml", 0644},
      {"share/icons/hicolor/scalable/apps/bramble.svg", 0644},
  };
  for (const char* page : {"bramble", "bramble-tools", "hallmarker", "setwise"})
    entries.push_back({std::string("share/man/man1/") + page + ".1" + GetParam().man_suffix, 0644});
  for (const Entry& entry : entries) {
    struct stat info {};
    ASSERT_EQ(stat((prefix + entry.path).c_str(), &info), 0) << entry.path << " is missing";
    EXPECT_TRUE(S_ISREG(info.st_mode)) << entry.path;
    EXPECT_EQ(info.st_mode & 07777, entry.mode) << entry.path;
  }
  // Nothing the editor starts by itself lands on PATH.
  EXPECT_FALSE(fs::exists(prefix + "bin/appletviewer"));
  EXPECT_FALSE(fs::exists(prefix + "bin/appletviewer.jar"));
  for (const uint32_t size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::string png = prefix + "share/icons/hicolor/" + name + "/apps/bramble.png";
    EXPECT_EQ(PngSize(ReadFile(png)), std::make_pair(size, size)) << png;
  }
}

TEST_P(InstalledTreeTest, NoFileNamesTheTreeItWasBuiltFrom) {
  // The programs' debug information names their sources; every other file
  // (the launcher, the desktop files, the manual pages) must not.
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = ReadFile(entry.path());
    if (bytes.compare(0, 4, "\177ELF") == 0) continue;
    ++files;
    EXPECT_EQ(bytes.find(BRAMBLE_SOURCE_DIR), std::string::npos) << entry.path();
  }
  EXPECT_GT(files, 10);
}

TEST_P(InstalledTreeTest, TheStampedProgramsPassTheirCheck) {
  for (const char* program : {"bramble", "setwise"}) {
    const std::string installed = prefix + "bin/" + program;
    EXPECT_EQ(shell::SelfCheckWarning(installed), std::nullopt) << installed;
    const bool same =
        ReadFile(installed) == ReadFile(std::string(BRAMBLE_BUILD_DIR) + "/bin/" + program);
    EXPECT_EQ(same, GetParam().programs_as_built) << installed;
  }
}

TEST_P(InstalledTreeTest, EveryProgramAnswersItsVersionAndTheSourceToolsTheirHelp) {
  // Answered before any window, so no display is needed.
  for (const char* program : {"bramble", "bramble-tools", "hallmarker", "setwise"}) {
    const ChildResult run = RunChild({prefix + "bin/" + program, "--version"},
                                     {.extra_environment = {"QT_QPA_PLATFORM=offscreen"}});
    EXPECT_EQ(run.status, 0) << program << ": " << run.err;
    EXPECT_EQ(run.out, std::string(program) + " " BRAMBLE_VERSION "\n") << program;
  }
  const ChildResult run = RunChild({prefix + "bin/bramble-tools", "--help"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Usage: bramble-tools COMMAND"), std::string::npos) << run.out;
}

TEST_P(InstalledTreeTest, TheEditorFindsItsFilesThereCompilesAndRunsAnApplet) {
  if (!x11_problem.empty()) FAIL() << x11_problem;
  const TempDir scratch;
  const EditorSession session = RunEditorSession(prefix + "bin/..", scratch);
  ASSERT_EQ(session.failure, "") << session.output;

  const std::string installed = fs::path(prefix).lexically_normal();
  const std::vector<std::string> opened = SucceededPaths(session.trace, "openat");
  const std::vector<std::string> started = SucceededPaths(session.trace, "execve");
  const auto has = [](const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  };
  for (const char* file : {"share/bramble/bramble.ref", "share/bramble/bramble.lst",
                           "share/bramble/appletviewer.jar"}) {
    EXPECT_TRUE(has(opened, installed + file)) << file << " was not opened\n"
                                               << session.trace_text();
  }
  EXPECT_TRUE(has(started, installed + "libexec/bramble/appletviewer")) << session.trace_text();
  // The configured default compiler compiled the applet.
  EXPECT_TRUE(has(started, "/usr/bin/javac")) << session.trace_text();
  // Nothing reaches back to where the tree was built from.
  const std::string trace = session.trace_text();
  EXPECT_EQ(trace.find(BRAMBLE_SOURCE_DIR), std::string::npos) << trace;
}

INSTANTIATE_TEST_SUITE_P(Trees, InstalledTreeTest, ::testing::ValuesIn(kTrees),
                         [](const ::testing::TestParamInfo<Tree>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace bramble::testing
