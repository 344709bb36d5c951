#include "common/own_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_run.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

namespace fs = std::filesystem;
using testing::RunChild;
using testing::TempDir;
using testing::WriteFile;

// Where a file was put in a case's tree.
enum class Present { kNeither, kBeside, kInstalled, kBoth };

// One tree under a temporary P: the program in P/bin, and the file beside
// it, in its installed folder, in both or nowhere.
struct PlaceCase {
  const char* what;
  OwnFile file;
  const char* executable;  // relative to P
  const char* beside;      // relative to P
  const char* installed;   // relative to P
};

// clang-format off
constexpr PlaceCase kPlaceCases[] = {
    {"reference list", OwnFile::kReferenceList,  "bin/bramble", "bin/bramble.ref", "share/bramble/bramble.ref"},
    {"keyword list",   OwnFile::kKeywordList,    "bin/bramble", "bin/bramble.lst", "share/bramble/bramble.lst"},
    {"language file",  OwnFile::kLanguageFile,   "bin/bramble", "bin/bramble.lng", "share/bramble/bramble.lng"},
    {"viewer",         OwnFile::kViewerLauncher, "bin/bramble", "bin/appletviewer", "libexec/bramble/appletviewer"},
    // A renamed copy reads its own name's files beside it, the editor's
    // installed ones else.
    {"renamed lists",  OwnFile::kReferenceList,  "bin/ed.bin",  "bin/ed.ref",      "share/bramble/bramble.ref"},
    {"renamed language", OwnFile::kLanguageFile, "bin/my.ed",   "bin/my.lng",      "share/bramble/bramble.lng"},
};
// clang-format on

TEST(OwnFiles, BesideTheExecutableFirstThenTheInstalledFolder) {
  for (const PlaceCase& c : kPlaceCases) {
    for (const Present present :
         {Present::kNeither, Present::kBeside, Present::kInstalled, Present::kBoth}) {
      SCOPED_TRACE(std::string(c.what) + ", present " + std::to_string(static_cast<int>(present)));
      TempDir p;
      const std::string exe = p / c.executable;
      fs::create_directories(p / "bin");
      WriteFile(exe, "");
      const bool beside = present == Present::kBeside || present == Present::kBoth;
      const bool installed = present == Present::kInstalled || present == Present::kBoth;
      if (beside) WriteFile(p / c.beside, "beside");
      if (installed) {
        fs::create_directories(fs::path(p / c.installed).parent_path());
        WriteFile(p / c.installed, "installed");
      }

      EXPECT_EQ(OwnFilePlaces(c.file, exe),
                (std::vector<std::string>{p / c.beside, p / c.installed}));
      const std::optional<std::string> found = FindOwnFile(c.file, exe);
      const std::string expected = beside ? p / c.beside : installed ? p / c.installed : "";
      EXPECT_EQ(found.value_or(""), expected);
      // Nothing found names the first place, the one a person means.
      EXPECT_EQ(OwnFilePath(c.file, exe), expected.empty() ? p / c.beside : expected);
    }
  }
}

TEST(OwnFiles, AFolderOfTheFilesNameIsNoFile) {
  TempDir p;
  fs::create_directories(p / "bin/bramble.ref");
  fs::create_directories(p / "share/bramble");
  WriteFile(p / "share/bramble/bramble.ref", "x");
  EXPECT_EQ(FindOwnFile(OwnFile::kReferenceList, p / "bin/bramble"),
            p / "share/bramble/bramble.ref");
}

TEST(OwnFiles, TheInstalledExampleLanguageFileIsNotActive) {
  TempDir p;
  fs::create_directories(p / "bin");
  fs::create_directories(p / "share/bramble");
  WriteFile(p / "share/bramble/bramble.de.lng", "[File1]\n");
  EXPECT_EQ(FindOwnFile(OwnFile::kLanguageFile, p / "bin/bramble"), std::nullopt);
}

// The lines the probe program prints: one per own file, in the order of
// the enum.
std::vector<std::string> ProbeLines(const std::string& program) {
  const testing::ChildResult result = RunChild({program});
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A real program finds its files from where it really is: a copy in a fake
// installed tree, run directly and through links from other folders (the
// way a person's ~/bin or a package's /usr/bin link reaches it).
TEST(OwnFiles, ARealProgramFindsAnInstalledTreeThroughALink) {
  TempDir root;
  const std::string p = root / "opt/bramble/";
  fs::create_directories(p + "bin");
  fs::create_directories(p + "share/bramble");
  fs::create_directories(p + "libexec/bramble");
  fs::copy_file(LAYOUT_PROBE, p + "bin/bramble");
  fs::permissions(p + "bin/bramble", fs::perms::owner_all);
  for (const char* name :
       {"share/bramble/bramble.ref", "share/bramble/bramble.lst", "libexec/bramble/appletviewer"}) {
    WriteFile(p + name, "x");
  }
  // Beside the link is a decoy the program must not read.
  fs::create_directories(root / "home/bin");
  WriteFile(root / "home/bin/bramble.ref", "decoy");
  fs::create_symlink(p + "bin/bramble", root / "home/bin/bramble");
  // A link to the link, by a relative target, in a third folder.
  fs::create_directories(root / "usr/bin");
  fs::create_symlink("../../home/bin/bramble", root / "usr/bin/bramble");

  const std::vector<std::string> expected = {p + "share/bramble/bramble.ref",
                                             p + "share/bramble/bramble.lst", "-",
                                             p + "libexec/bramble/appletviewer"};
  for (const std::string& program :
       {p + "bin/bramble", root / "home/bin/bramble", root / "usr/bin/bramble"}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(ProbeLines(program), expected);
  }
}

// The build folder keeps everything side by side; there the files beside
// the program are read even when a share folder stands above it.
TEST(OwnFiles, ARealProgramInTheBuildLayoutReadsWhatIsBesideIt) {
  TempDir root;
  fs::create_directories(root / "build/bin");
  fs::create_directories(root / "build/share/bramble");
  fs::copy_file(LAYOUT_PROBE, root / "build/bin/bramble");
  fs::permissions(root / "build/bin/bramble", fs::perms::owner_all);
  for (const char* name : {"bramble.ref", "bramble.lst", "bramble.lng", "appletviewer"}) {
    WriteFile(root / "build/bin/" + name, "beside");
    WriteFile(root / "build/share/bramble/" + name, "installed");
  }
  const std::string bin = root / "build/bin/";
  EXPECT_EQ(ProbeLines(bin + "bramble"),
            (std::vector<std::string>{bin + "bramble.ref", bin + "bramble.lst", bin + "bramble.lng",
                                      bin + "appletviewer"}));
}

}  // namespace
}  // namespace bramble
