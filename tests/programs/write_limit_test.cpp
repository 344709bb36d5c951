// The built editor and Setwise under a file-size limit lower than what they
// write (ulimit -f): the write fails with the program's own error box
// instead of the system ending the program, the old file stays as it was
// and the program goes on with the person's work.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/child_run.hpp"
#include "support/temp_dir.hpp"

namespace bramble::testing {
namespace {

class WriteLimitTest : public ::testing::Test {
 protected:
  WriteLimitTest() {
    // Copies beside their own settings: Setwise edits the Bramble.ini
    // beside itself, and the editor's copy passes its self-check as well.
    for (const std::string program : {BRAMBLE_PROGRAM, SETWISE_PROGRAM}) {
      const std::string copy = dir / std::filesystem::path(program).filename().string();
      WriteFile(copy, ReadFile(program));
      chmod(copy.c_str(), 0755);
    }
    // The tools the editor's first showing looks for, so it asks for none.
    WriteFile(dir / "javac", "");
    WriteFile(dir / "appletviewer", "");
    std::filesystem::create_directory(dir / "config");
  }

  ChildResult Run(const std::string& program, std::vector<std::string> args,
                  const std::string& script, unsigned long file_size_limit) {
    args.insert(args.begin(), dir / program);
    ChildOptions options;
    options.folder = dir.Path();
    options.file_size_limit = file_size_limit;
    options.extra_environment = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + (dir / "config"),
                                 std::string("LD_PRELOAD=") + WINDOW_DRIVER,
                                 "BRAMBLE_DRIVE=" + script};
    options.timeout_ms = 30000;
    return RunChild(args, options);
  }

  TempDir dir;
};

// Lines of a comment, to make a file of about size bytes.
std::string Filler(size_t size) {
  std::string text;
  while (text.size() < size) text += "// " + std::string(60, 'x') + "\n";
  return text;
}

TEST_F(WriteLimitTest, ASaveOverTheLimitShowsTheErrorBoxAndTheEditorKeepsTheEdits) {
  const std::string source = "class Big {\n" + Filler(256 * 1024) + "}\n";
  WriteFile(dir / "Big.java", source);
  for (const char* part : {".err", ".html", ".log"})
    WriteFile(dir / (std::string("Big") + part), "");
  WriteFile(dir / "config/Bramble.ini",
            "[Paths]\nCompiler=" + (dir / "javac") + "\nViewer=" + (dir / "appletviewer") + "\n");

  const ChildResult run = Run("bramble", {dir / "Big.java"}, "save", 64 * 1024);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 0) << "ended by a signal?\n" << run.out << run.err;
  EXPECT_NE(run.out.find("box: Cannot create file " + (dir / "Big.java") + ".\n"),
            std::string::npos)
      << run.out;
  // The edit is still there, unsaved.
  EXPECT_NE(run.out.find("alive: Bramble - Big.java | "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" | Modified"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile(dir / "Big.java"), source);
  for (const std::string& name : NamesIn(dir.Path()))
    EXPECT_EQ(name.find(".bramble-"), std::string::npos) << name << " left behind";
}

TEST_F(WriteLimitTest, AnOkOverTheLimitShowsTheErrorBoxAndSetwiseStaysOpen) {
  const std::string settings = "[General]\nNoOptions=1\n" + Filler(64 * 1024);
  WriteFile(dir / "Bramble.ini", settings);

  const ChildResult run = Run("setwise", {}, "ok", 16 * 1024);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 0) << "ended by a signal?\n" << run.out << run.err;
  EXPECT_EQ(run.out,
            "box: Unable to write to " + (dir / "Bramble.ini") + ".\nalive: window open\n");
  EXPECT_EQ(ReadFile(dir / "Bramble.ini"), settings);
}

}  // namespace
}  // namespace bramble::testing
