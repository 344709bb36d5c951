// The recent-file list as the Reopen menu shows it.
#include "project/recent_files.hpp"

#include <gtest/gtest.h>

#include "shell/menu_table.hpp"
#include "support/temp_dir.hpp"

namespace bramble::project {
namespace {

// Push puts a path on top, so the second one pushed becomes entry 1 and the first moves down to
// entry 2. ShowIn carries the list into the menu model, and the checks read captions and flags
// back from there.
TEST(RecentFilesTest, MenuShowsEachHeldPathUnderItsNumberAndHidesTheEmptyOnes) {
  RecentFiles recent;
  MenuModel menus(BuiltInMenuTable());
  recent.Push("/work/First.java");
  recent.Push("/work/R&D/Second.java");
  recent.ShowIn(menus);

  const MenuItem& first = menus.Item("RecentFile1");
  // The path's own "&" is shown, not taken for an accelerator.
  EXPECT_EQ(first.caption, "&1  /work/R&&D/Second.java");
  EXPECT_EQ(first.hint, "/work/R&D/Second.java") << "the status bar shows the path as it is";
  EXPECT_TRUE(first.visible && first.enabled);
  EXPECT_EQ(menus.Item("RecentFile2").caption, "&2  /work/First.java");
  for (int entry = 3; entry <= kRecentFileCount; ++entry) {
    const MenuItem& item = menus.Item(RecentFiles::ItemName(entry));
    EXPECT_FALSE(item.visible) << entry;
    EXPECT_FALSE(item.enabled) << entry;
  }
  EXPECT_EQ(recent.Path(1), "/work/R&D/Second.java");
}

TEST(RecentFilesTest, SamePathOnTopInOtherCaseChangesNothing) {
  RecentFiles recent;
  recent.Push("/a/One.java");
  // Equality ignores case, and a refused push also keeps the spelling already held.
  EXPECT_FALSE(recent.Push("/A/one.JAVA"));
  EXPECT_EQ(recent.Path(1), "/a/One.java");
  EXPECT_EQ(recent.Path(2), "");
  // Further down an equal path stays where it is: the list may hold it twice.
  EXPECT_TRUE(recent.Push("/b/Two.java"));
  EXPECT_TRUE(recent.Push("/a/One.java"));
  EXPECT_EQ(recent.Path(1), "/a/One.java");
  EXPECT_EQ(recent.Path(2), "/b/Two.java");
  EXPECT_EQ(recent.Path(3), "/a/One.java");
}

TEST(RecentFilesTest, SixthPushDropsTheOldestEntry) {
  RecentFiles recent;
  for (int n = 1; n <= kRecentFileCount + 1; ++n) recent.Push("/p/" + std::to_string(n));
  for (int entry = 1; entry <= kRecentFileCount; ++entry) {
    // With a count of 5, six paths go in: entry 1 gives 5 + 2 - 1 = 6, the newest, and entry 5
    // gives 2, so "/p/1" is the one gone.
    EXPECT_EQ(recent.Path(entry), "/p/" + std::to_string(kRecentFileCount + 2 - entry));
  }
}

TEST(RecentFilesTest, PathWithALineBreakIsNotWrittenIntoTheSettingsFile) {
  testing::TempDir dir;
  IniFile settings(dir / "Bramble.ini");
  RecentFiles recent;
  recent.Push("/work/Good.java");
  // Written out raw, this path would end its own line and open a [General] section that sets
  // NoOptions, which the last check looks for.
  recent.Push("/work/x\n[General]\nNoOptions=1\n.java");
  recent.Store(settings);
  // The good path keeps key 2, its place in the list; it does not move up for the path left out.
  EXPECT_EQ(settings.ReadString("RecentFiles", "2", ""), "/work/Good.java");
  EXPECT_EQ(settings.ReadString("RecentFiles", "1", "none"), "none");
  EXPECT_FALSE(settings.ReadBool("General", "NoOptions", false));
}

}  // namespace
}  // namespace bramble::project
