// The tool paths at the first showing and the three Options commands that
// choose them, on a real settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ini_file.hpp"
#include "toolchain_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;

// Each test prepares the settings file, creates and shows the form, and then compares two views of
// the paths: those the form holds in memory and those on disk. Dialog answers are queued before
// the showing or the menu click that asks for them.
class ToolPathsTest : public ToolchainFixture {
 protected:
  std::string Stored(const char* key) const {
    return IniFile(IniPath()).ReadString("Paths", key, "<none>");
  }
  const toolchain::ToolPaths& Tools() const { return form->ToolPaths(); }
};

TEST_F(ToolPathsTest, PresentToolsAskNothingAndTheBundledViewerIsTheDefault) {
  WriteFile(IniPath(), "");
  Create();
  form->FormShow({});
  EXPECT_TRUE(dialogs.Shown().empty());
  // With no stored path this is the default, so the test needs a javac at that place on the
  // machine.
  EXPECT_EQ(Tools().CompilerPath(), "/usr/bin/javac");
  EXPECT_EQ(Tools().ViewerPath(), dir / "appletviewer");
  EXPECT_EQ(Tools().ClassPath(), "");
  EXPECT_EQ(Stored("Compiler"), "<none>") << "reading stores nothing";
}

TEST_F(ToolPathsTest, EachMissingToolIsAskedForInTurnAtTheFirstShowing) {
  fs::create_directory(dir / "jdk");
  WriteFile(dir / "jdk/javac", "");
  // The folder "gone" is never created, so all three stored paths name something missing.
  WriteFile(IniPath(), "[Paths]\nCompiler=" + (dir / "gone/javac") + "\nViewer=" +
                           (dir / "gone/viewer") + "\nClasses=" + (dir / "gone/classes") + "\n");
  Create();
  // Answers are used in the order of asking: compiler, viewer, class path. The nullopt cancels the
  // viewer's dialog.
  dialogs.ExpectOpen(dir / "jdk/javac").ExpectOpen(std::nullopt).ExpectFolder(dir / "jdk");
  form->FormShow({});

  const auto& requests = dialogs.FileRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].title, "Browse for Compiler");
  EXPECT_EQ(requests[0].initial_path, dir / "gone/javac");
  EXPECT_TRUE(requests[0].first_filter_executables);
  EXPECT_EQ(requests[1].title, "Browse for Viewer");
  EXPECT_EQ(dialogs.Texts(Box::kFolder),
            std::vector<std::string>{"Set Class Path\n" + (dir / "gone/classes")});

  EXPECT_EQ(Tools().CompilerPath(), dir / "jdk/javac");
  EXPECT_EQ(Stored("Compiler"), dir / "jdk/javac");
  EXPECT_EQ(Tools().ViewerPath(), dir / "gone/viewer") << "cancel keeps the old value";
  EXPECT_EQ(Stored("Viewer"), dir / "gone/viewer");
  EXPECT_EQ(Tools().ClassPath(), dir / "jdk");
  EXPECT_EQ(Stored("Classes"), dir / "jdk");

  // The cancelled viewer path still names a missing file, yet no answer is queued here: the asking
  // belongs to the first showing alone.
  form->FormShow({});  // a later showing asks nothing again
}

TEST_F(ToolPathsTest, TheOptionsCommandsStoreAChoiceAtOnceAndCancelWritesNothing) {
  WriteFile(IniPath(), "");
  Create();
  form->FormShow({});
  // One answer for each click below, in the same order: cancel, choose, cancel. The file "v" is
  // never created, so the command takes a path where nothing exists.
  dialogs.ExpectOpen(std::nullopt).ExpectOpen(dir / "v").ExpectFolder(std::nullopt);
  form->MenuClick("CompilerPath1");
  form->MenuClick("ViewerPath1");
  form->MenuClick("SetClassPath1");
  // The default compiler is in use but must not reach the file through a cancelled dialog.
  EXPECT_EQ(Stored("Compiler"), "<none>");
  EXPECT_EQ(Tools().CompilerPath(), "/usr/bin/javac");
  EXPECT_EQ(Stored("Viewer"), dir / "v");
  EXPECT_EQ(Tools().ViewerPath(), dir / "v");
  EXPECT_EQ(Stored("Classes"), "<none>");
}

TEST_F(ToolPathsTest, SetClassPathCanClearTheClassPath) {
  WriteFile(IniPath(), "[Paths]\nClasses=" + dir.Path() + "\n");
  Create();
  form->FormShow({});
  ASSERT_EQ(Tools().ClassPath(), dir.Path());
  // An empty string is a choice of no folder; nullopt would be a cancel and keep the old value.
  dialogs.ExpectFolder("");
  form->MenuClick("SetClassPath1");
  EXPECT_EQ(Tools().ClassPath(), "");
  EXPECT_EQ(Stored("Classes"), "") << "an empty value, not a missing key";
}

// A chosen name that would end its line in the file (and write keys of its
// own, such as the compiler's parameters) is refused, and nothing changes.
TEST_F(ToolPathsTest, AChoiceTheSettingsFileCannotHoldIsRefusedAndNothingIsStored) {
  // The CRLF line ends make a rewrite of the file with plain LF show up in the byte comparison
  // below.
  const std::string original =
      "[General]\r\nCompilerParams=-g\r\n[Paths]\r\nCompiler=/usr/bin/javac\r\n";
  WriteFile(IniPath(), original);
  Create();
  form->FormShow({});
  const std::string forged = dir / "bin\n[General]\nCompilerParams=-d /tmp\n";
  // The message spells each line break of the name as a backslash and an n, so the refusal itself
  // stays on one line.
  const std::string refusal = "The name \"" + dir.Path() +
                              "bin\\n[General]\\nCompilerParams=-d /tmp\\n\" cannot be stored in "
                              "the settings file: it holds a line break.";
  for (const char* item : {"CompilerPath1", "ViewerPath1", "SetClassPath1"}) {
    SCOPED_TRACE(item);
    if (std::string(item) == "SetClassPath1") {
      dialogs.ExpectFolder(forged);
    } else {
      dialogs.ExpectOpen(forged);
    }
    dialogs.ExpectError();
    form->MenuClick(item);
    EXPECT_EQ(dialogs.Texts(Box::kError).back(), refusal);
    // Compared inside the loop, so a write by one command is reported under that command's name.
    EXPECT_EQ(ReadFile(IniPath()), original) << "byte for byte";
  }
  // The refused name must not stay in memory either, where the form would go on using it.
  EXPECT_EQ(Tools().CompilerPath(), "/usr/bin/javac");
  EXPECT_EQ(Tools().ViewerPath(), dir / "appletviewer");
  EXPECT_EQ(Tools().ClassPath(), "");
}

}  // namespace
}  // namespace bramble::testing
