// The programs this build made: both window programs carry a trailer that
// matches them, and an editor whose file was changed refuses to start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/trailer.hpp"
#include "support/child_run.hpp"
#include "support/temp_dir.hpp"

namespace bramble::testing {
namespace {

TEST(BuiltProgramsTest, EditorAndSettingsToolCarryAMatchingTrailer) {
  for (const std::string program : {BRAMBLE_PROGRAM, SETWISE_PROGRAM}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(CheckFileTrailer(program), TrailerCheck::kIntact);
    const std::string bytes = ReadFile(program);
    ASSERT_GE(bytes.size(), kTrailerSize);
    const std::optional<Trailer> trailer =
        DecodeTrailer(std::string_view(bytes).substr(bytes.size() - 16));
    ASSERT_TRUE(trailer);
    EXPECT_EQ(trailer->size, bytes.size());
  }
}

class DamagedEditorTest : public ::testing::Test {
 protected:
  DamagedEditorTest() {
    // Everything the first showing looks for is there, so an intact copy
    // starts without asking anything.
    WriteFile(dir / "javac", "");
    WriteFile(dir / "appletviewer", "");
    WriteFile(dir / "Bramble.ini",
              "[Paths]\nCompiler=" + (dir / "javac") + "\nViewer=" + (dir / "appletviewer") + "\n");
    std::filesystem::create_directory(dir / "config");
  }

  // A copy of the built editor, changed by damage, run until it ends.
  ChildResult RunCopy(const std::function<void(std::string&)>& damage) {
    std::string bytes = ReadFile(BRAMBLE_PROGRAM);
    damage(bytes);
    // Written beside it and renamed over it: the system may still count
    // the copy the last case ran as being run for a moment after that run
    // ended, and refuse to open it for writing ("text file busy").
    WriteFile(dir / "bramble.new", bytes);
    chmod((dir / "bramble.new").c_str(), 0755);
    std::filesystem::rename(dir / "bramble.new", dir / "bramble");
    ChildOptions options;
    options.folder = dir.Path();
    options.extra_environment = {"QT_QPA_PLATFORM=offscreen",
                                 "XDG_CONFIG_HOME=" + (dir / "config")};
    options.timeout_ms = 30000;
    return RunChild({dir / "bramble", "--screenshot", dir / "shot.png"}, options);
  }

  TempDir dir;
};

TEST_F(DamagedEditorTest, AnIntactCopyStarts) {
  const ChildResult run = RunCopy([](std::string&) {});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
  EXPECT_EQ(run.err.find("damaged"), std::string::npos) << run.err;
}

TEST_F(DamagedEditorTest, ACopyWithOneByteChangedOrNoStampRefusesToStartWithTheWarning) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* reason;
  };
  const Case cases[] = {
      {"a byte in the middle", [](std::string& b) { b[b.size() / 2] ^= 0x01; },
       "no longer matches its integrity stamp"},
      {"the last byte before the stamp", [](std::string& b) { b[b.size() - 17] ^= 0x80; },
       "no longer matches its integrity stamp"},
      {"the stamped checksum", [](std::string& b) { b[b.size() - 8] ^= 0x10; },
       "no longer matches its integrity stamp"},
      {"the stamped size", [](std::string& b) { b[b.size() - 12] ^= 0x01; },
       "not the size its integrity stamp gives"},
      {"no stamp at all", [](std::string& b) { b.resize(b.size() - 16); },
       "carries no integrity stamp"},
      {"a byte appended after the stamp", [](std::string& b) { b += '\0'; },
       "carries no integrity stamp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir / "shot.png");
    const ChildResult run = RunCopy(c.damage);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("Bramble may be damaged or infected by a virus"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Please install Bramble anew."), std::string::npos) << run.err;
    // It ended before the main window: nothing was shown or saved.
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
  }
}

}  // namespace
}  // namespace bramble::testing
