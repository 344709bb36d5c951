// Loads that meet files they cannot use: what cannot be opened is reported
// as missing without waiting on it, a load that fails part-way leaves the
// project that was open exactly as it was, and an interrupted save's
// leftovers go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/address_space_limit.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;

class LoadFailureTest : public FormFixture {
 protected:
  // Project Old, loaded, with an unsaved edit on its source.
  TMainForm& OpenOldProjectWithAnEdit() {
    MakeProject("Old", "class Old {}\r\n");
    TMainForm& f = Create();
    f.Project().LoadProject(dir / "Old.java", project::Reporting::kCollected);
    MemoryPage& source = PageOf(PageId::kSource);
    source.SetSelection(source.Length(), 0);
    source.ReplaceSelection("// edit\r\n");
    return f;
  }
  // Everything of the open project a failed load must leave alone.
  std::string StateOf(const TMainForm& f) {
    std::string state = f.Title() + "|" + f.Project().ProjectPath() + "|" +
                        (f.Project().Modified() ? "modified" : "saved") + "|" +
                        f.Project().RecentFile(1);
    for (const MemoryPage& page : pages) state += "|" + page.Text();
    return state;
  }
};

TEST_F(LoadFailureTest, PipesAndDevicesReadAsMissingFilesAtOnce) {
  MakeProject("Odd", "class Odd {}\r\n");
  fs::remove(dir / "Odd.log");
  fs::remove(dir / "Odd.err");
  ASSERT_EQ(mkfifo((dir / "Odd.log").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "Odd.err");
  dialogs.ExpectInfo();
  TMainForm& f = Create();
  // A regression would wait on the pipe for ever: fail loudly instead.
  alarm(20);
  f.Dispatch([&] { f.Project().LoadProject(dir / "Odd.java", project::Reporting::kCollected); });
  alarm(0);
  EXPECT_EQ(dialogs.Texts(Box::kInfo),
            std::vector<std::string>{"Cannot open the error messages, logbook file(s)!"});
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "class Odd {}\r\n");
  EXPECT_EQ(PageOf(PageId::kErrors).Text(), "");
  EXPECT_EQ(PageOf(PageId::kLogbook).Text(), "");
  EXPECT_EQ(f.Title(), "Bramble - Odd.java");
  EXPECT_FALSE(f.Project().Modified());
}

TEST_F(LoadFailureTest, LoadThatRunsOutOfMemoryLeavesTheOpenProjectAsItWas) {
  TMainForm& f = OpenOldProjectWithAnEdit();
  const std::string before = StateOf(f);
  // Project Big's logbook is a sparse file far larger than the memory the
  // child below may use; its other files are fine and are read first.
  MakeProject("Big", "class Big {}\r\n");
  const std::string big_log = dir / "Big.log";
  fs::resize_file(big_log, 8ull << 30);
  dialogs.ExpectError();

  // Runs in a child process whose address space is capped; it reports by
  // its exit code.
  const auto load_big_project = [&] {
    if (!LimitAddressSpace(512ull << 20)) _exit(2);
    f.Dispatch([&] { f.Project().LoadProject(dir / "Big.java", project::Reporting::kCollected); });
    const std::vector<std::string> errors = dialogs.Texts(Box::kError);
    const std::string want = "Not enough memory to open " + big_log + ".";
    if (errors != std::vector<std::string>{want}) {
      std::fprintf(stderr, "error boxes: %zu, first: %s\n", errors.size(),
                   errors.empty() ? "" : errors[0].c_str());
      _exit(3);
    }
    if (StateOf(f) != before) {
      std::fprintf(stderr, "state changed to %s\n", StateOf(f).c_str());
      _exit(4);
    }
    _exit(0);
  };
  EXPECT_EXIT(load_big_project(), ::testing::ExitedWithCode(0), "");
  // The parent never saw the box the child answered.
  dialogs.ErrorBox("answered in the child");
}

TEST_F(LoadFailureTest, OpeningAProjectClearsTheTemporariesOfAnInterruptedSave) {
  MakeProject("Prog");
  // What a save killed half-way leaves where unnamed temporaries are not
  // available, next to files of the person's own.
  for (const char* name : {".Prog.java.bramble-a1B2c3", ".Prog.jps.bramble-000000",
                           ".Other.java.bramble-a1B2c3", ".Prog.java.bak", "Notes.txt"}) {
    WriteFile(dir / name, "left over");
  }
  TMainForm& f = Create();
  f.Project().LoadProject(dir / "Prog.java", project::Reporting::kCollected);
  for (const char* gone : {".Prog.java.bramble-a1B2c3", ".Prog.jps.bramble-000000"}) {
    EXPECT_FALSE(fs::exists(dir / gone)) << gone;
  }
  for (const char* kept : {".Other.java.bramble-a1B2c3", ".Prog.java.bak", "Notes.txt"}) {
    EXPECT_TRUE(fs::exists(dir / kept)) << kept;
  }
}

TEST_F(LoadFailureTest, CommandThatRunsOutOfMemoryNamesNoLibraryText) {
  TMainForm& f = Create();
  dialogs.ExpectError();
  f.Dispatch([] { throw std::bad_alloc(); });
  EXPECT_EQ(dialogs.Texts(Box::kError),
            std::vector<std::string>{"Not enough memory to finish the command."});
}

}  // namespace
}  // namespace bramble::testing
