// Start-up and shutdown of the main window, read from and written to a real
// Bramble.ini in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ini_file.hpp"
#include "common/settings_location.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

// Drives the main window through creation, showing and destruction, and checks what each stage
// reads, shows and writes. Most tests write the settings file first, because Create is where menus
// and window options take their values from it. FormShow then takes the command line and opens a
// project, and FormDestroy stores the recent files. Tests that expect a message box announce it to
// the dialogs before the call that raises it.
class StartupTest : public FormFixture {};

TEST_F(StartupTest, WithoutArgumentsStartsOnTheEmptyProject) {
  TMainForm& f = Create();
  f.FormShow({});
  EXPECT_EQ(f.Title(), "Bramble - NoName.java");
  EXPECT_EQ(f.Project().ProjectPath(), "NoName.java");
  EXPECT_EQ(f.ActivePage(), PageId::kSource);
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "1 : 1");
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified");
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Insert");
  EXPECT_EQ(f.StatusText(StatusPanel::kHint), "");
  EXPECT_FALSE(f.Project().Modified());
  // With no settings file there are no recent paths, so each entry must be both hidden and
  // disabled.
  for (int entry = 1; entry <= project::kRecentFileCount; ++entry) {
    const MenuItem& item = f.Menus().Item("RecentFile" + std::to_string(entry));
    EXPECT_FALSE(item.visible) << entry;
    EXPECT_FALSE(item.enabled) << entry;
  }
  EXPECT_GT(PageOf(PageId::kSource).FocusCount(), 0) << "the source page takes the focus";
  EXPECT_TRUE(PageOf(PageId::kLogbook).WordWrap());
  EXPECT_FALSE(PageOf(PageId::kSource).WordWrap());
  EXPECT_FALSE(std::filesystem::exists(IniPath())) << "reading alone creates no settings file";
}

TEST_F(StartupTest, CommandLineArgumentsJoinIntoOneProjectPath) {
  // The space in the folder's name is what splits the path into two arguments.
  std::filesystem::create_directory(dir / "My Projects");
  WriteFile(dir / "My Projects/Test.java", "class Test {}\r\n");
  // The three companion files exist, though empty, so that no box about a missing file comes up.
  WriteFile(dir / "My Projects/Test.err", "");
  WriteFile(dir / "My Projects/Test.html", "");
  WriteFile(dir / "My Projects/Test.log", "");
  TMainForm& f = Create();
  // The arguments are joined with one space: "My" and "Projects/Test.java" give "My
  // Projects/Test.java" again.
  f.FormShow({dir / "My", "Projects/Test.java"});
  EXPECT_EQ(f.Project().ProjectPath(), dir / "My Projects/Test.java");
  EXPECT_EQ(f.Title(), "Bramble - Test.java");
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "class Test {}\r\n");
  // Opening a project also makes its folder the current one. The slash is added because
  // current_path returns the folder without one.
  EXPECT_EQ(std::filesystem::current_path().string() + "/", dir / "My Projects/");
  EXPECT_EQ(f.Project().RecentFile(1), dir / "My Projects/Test.java");
  EXPECT_FALSE(f.Project().Modified());
}

TEST_F(StartupTest, CommandLineReportsEachMissingFileInTurn) {
  WriteFile(dir / "Lone.java", "x");
  // One box for each absent companion of Lone.java; the texts below also fix their order.
  dialogs.ExpectInfo().ExpectInfo().ExpectInfo();
  TMainForm& f = Create();
  f.FormShow({dir / "Lone.java"});
  EXPECT_EQ(dialogs.Texts(Box::kInfo),
            (std::vector<std::string>{"Cannot open the error messages file!",
                                      "Cannot open the hypertext markup file!",
                                      "Cannot open the logbook file!"}));
}

TEST_F(StartupTest, CommandLineFolderThatIsMissingIsReportedAndKeepsThePages) {
  dialogs.ExpectError();
  TMainForm& f = Create();
  // Loaded before FormShow, so the check at the end can tell a page left alone from one that was
  // emptied.
  PageOf(PageId::kLogbook).Load("kept");
  f.FormShow({dir / "gone/Prog.java"});
  EXPECT_EQ(dialogs.Texts(Box::kError), std::vector<std::string>{"Invalid filename."});
  // The name is taken over although the folder does not exist; only the pages stay as they were.
  EXPECT_EQ(f.Title(), "Bramble - Prog.java");
  EXPECT_EQ(f.Project().ProjectPath(), dir / "gone/Prog.java");
  EXPECT_EQ(PageOf(PageId::kLogbook).Text(), "kept");
}

TEST_F(StartupTest, MacroItemsShowExistingFilesByName) {
  std::filesystem::create_directory(dir / "macros");
  WriteFile(dir / "macros/Loop Template.txt", "for (;;) {}");
  // Only keys 3 and 5 are given, which shows that the number picks the menu item and that gaps are
  // allowed.
  WriteFile(IniPath(), "[Macros]\n3=" + (dir / "macros/Loop Template.txt") +
                           "\n5=" + (dir / "macros/missing.txt") + "\n");
  TMainForm& f = Create();
  EXPECT_TRUE(f.Macros().HasMacros());
  const MenuItem& third = f.Menus().Item("Macro3");
  // The caption is the file's name without its folder and extension.
  EXPECT_EQ(third.caption, "Loop Template");
  EXPECT_TRUE(third.visible && third.enabled);
  const MenuItem& fifth = f.Menus().Item("Macro5");
  // A path to a file that does not exist leaves the item with its plain caption, hidden and
  // disabled.
  EXPECT_EQ(fifth.caption, "Macro");
  EXPECT_FALSE(fifth.visible || fifth.enabled);
  EXPECT_TRUE(f.Menus().Item("UserDefined1").visible);
}

TEST_F(StartupTest, WithoutExistingMacroFilesTheSubmenuStaysHidden) {
  WriteFile(IniPath(), "[Macros]\n1=" + (dir / "nothing.txt") + "\n");
  TMainForm& f = Create();
  EXPECT_FALSE(f.Macros().HasMacros());
  EXPECT_FALSE(f.Menus().Item("UserDefined1").visible);
  // A page change updates the menus again and must not bring the empty submenu back.
  f.PageControlChange(PageId::kSource);
  EXPECT_FALSE(f.Menus().Item("UserDefined1").visible);
}

TEST_F(StartupTest, MainAlphaSetsTheWindowOpacityFromItsLowEightBits) {
  struct Case {
    const char* ini;
    std::optional<uint8_t> opacity;
  };
  // 300 is 256 + 44, so its low eight bits give 44. A value of 255 is fully opaque and counts as
  // no opacity set, the same as a missing or unreadable number.
  const Case cases[] = {
      {"", std::nullopt},
      {"[General]\nMainAlpha=255\n", std::nullopt},
      {"[General]\nMainAlpha=128\n", 128},
      {"[General]\nMainAlpha=300\n", 44},
      {"[General]\nMainAlpha=0x80\n", 128},
      {"[General]\nMainAlpha=abc\n", std::nullopt},
      // Past the 32-bit range: the default, not an invisible window.
      {"[General]\nMainAlpha=0x80000000\n", std::nullopt},
      {"[General]\nMainAlpha=$FFFFFF00\n", std::nullopt},
  };
  for (const Case& c : cases) {
    WriteFile(IniPath(), c.ini);
    TMainForm& f = Create();
    EXPECT_EQ(f.WindowOptions().WindowOpacity(), c.opacity) << c.ini;
  }
}

TEST_F(StartupTest, GeneralOptionsHideMenus) {
  struct Case {
    const char* ini;
    bool options, insert, reopen, snap;
  };
  // The third case shows that section and key names ignore case. The last shows that the words
  // true and false are not taken as numbers, so each option keeps its default: the three No
  // options off, SnapOn on.
  const Case cases[] = {
      {"", true, true, true, true},
      {"[General]\nNoOptions=1\nNoRecent=1\n", false, true, false, true},
      {"[general]\nnoinsert=1\nsnapon=0\n", true, false, true, false},
      {"[General]\nNoOptions=true\nNoInsert=0\nSnapOn=false\n", true, true, true, true},
  };
  for (const Case& c : cases) {
    WriteFile(IniPath(), c.ini);
    TMainForm& f = Create();
    EXPECT_EQ(f.Menus().Item("Options1").visible, c.options) << c.ini;
    EXPECT_EQ(f.Menus().Item("Options1").enabled, c.options) << c.ini;
    EXPECT_EQ(f.Menus().Item("Reopen1").visible, c.reopen) << c.ini;
    EXPECT_EQ(f.Availability().InsertMenuLocked(), !c.insert) << c.ini;
    EXPECT_EQ(f.WindowOptions().SnapOn(), c.snap) << c.ini;
    // The lock holds on every page change.
    for (PageId page : {PageId::kSource, PageId::kHtml, PageId::kLogbook}) {
      f.PageControlChange(page);
      EXPECT_EQ(f.Menus().Item("Insert1").enabled, c.insert) << c.ini;
    }
  }
}

TEST_F(StartupTest, NoRecentStillKeepsAndWritesTheList) {
  // NoRecent hides the menu only: the stored entry is still read, moves down to 2 when Two.java is
  // loaded, and is written back.
  WriteFile(IniPath(), "[General]\nNoRecent=1\n[RecentFiles]\n1=/a/One.java\n");
  MakeProject("Two");
  TMainForm& f = Create();
  f.Project().LoadProject(dir / "Two.java", project::Reporting::kCollected);
  f.FormDestroy();
  IniFile ini(IniPath());
  EXPECT_EQ(ini.ReadString("RecentFiles", "1", ""), dir / "Two.java");
  EXPECT_EQ(ini.ReadString("RecentFiles", "2", ""), "/a/One.java");
}

TEST_F(StartupTest, MaximizeIsToggledAndWrittenAtOnce) {
  WriteFile(IniPath(), "[General]\nMaximize=1\n");
  TMainForm& f = Create();
  EXPECT_TRUE(f.WindowOptions().WindowMaximized());
  EXPECT_TRUE(f.Menus().Item("MaximizeAtStartup1").checked);
  f.MenuClick("MaximizeAtStartup1");
  EXPECT_FALSE(f.Menus().Item("MaximizeAtStartup1").checked);
  // Read from the file while the form is still alive, so the click itself must have written it,
  // not the shutdown.
  EXPECT_EQ(IniFile(IniPath()).ReadString("General", "Maximize", ""), "0");
  EXPECT_TRUE(f.WindowOptions().WindowMaximized()) << "the current window state does not change";
  f.MenuClick("MaximizeAtStartup1");
  EXPECT_EQ(IniFile(IniPath()).ReadString("General", "Maximize", ""), "1");
}

TEST_F(StartupTest, MaximizeWriteFailureIsReportedAfterTheCheckMarkChanged) {
  // The configuration folder holds the settings file, which is a folder:
  // nothing can be written to it, not even by root.
  std::filesystem::create_directory(dir / "config/Bramble.ini");
  WriteFile(dir / "config/Bramble.ini/.keep", "");
  // A folder named like the file is not a settings file: the one beside the
  // executable is used, so make that one unwritable too.
  std::filesystem::create_directory(IniPath());
  dialogs.ExpectError();
  TMainForm& f = Create();
  f.MenuClick("MaximizeAtStartup1");
  // The mark changes before the write is tried and is not taken back when that fails.
  EXPECT_TRUE(f.Menus().Item("MaximizeAtStartup1").checked);
  EXPECT_EQ(dialogs.Texts(Box::kError),
            std::vector<std::string>{"Unable to write to " + IniPath() + "."});
}

TEST_F(StartupTest, ShutdownWritesOnlyRecentEntriesThatHeldAPath) {
  WriteFile(IniPath(), "[RecentFiles]\n1=/old/First.java\n2=\n3=\n4=\n5=\n[Other]\n4=untouched\n");
  // The list is read here; the change made to key 4 below reaches the file but not the form's
  // list.
  TMainForm& f = Create();
  // An empty entry leaves its key as the file has it, whatever it holds now.
  IniFile(IniPath()).WriteString("RecentFiles", "4", "written meanwhile");
  MakeProject("Next");
  f.Project().LoadProject(dir / "Next.java", project::Reporting::kCollected);
  f.FormDestroy();
  IniFile ini(IniPath());
  EXPECT_EQ(ini.ReadString("RecentFiles", "1", ""), dir / "Next.java");
  // Loading Next.java puts it first and pushes the old first entry to 2, which is why key 2 is now
  // written.
  EXPECT_EQ(ini.ReadString("RecentFiles", "2", ""), "/old/First.java");
  // The default "x" would come back if the key were gone, so an empty result means that it is
  // still there with an empty value.
  EXPECT_EQ(ini.ReadString("RecentFiles", "3", "x"), "");
  EXPECT_EQ(ini.ReadString("RecentFiles", "4", ""), "written meanwhile");
}

TEST_F(StartupTest, AProjectNameTheSettingsFileCannotHoldStaysOffTheRecentList) {
  WriteFile(IniPath(), "[RecentFiles]\n1=/old/First.java\n");
  // Written out as it stands, this name would end the RecentFiles section and add a NoOptions
  // setting of its own.
  const std::string name = "Odd\n[General]\nNoOptions=1\n";
  MakeProject(name);
  TMainForm& f = Create();
  const std::string path = dir / (name + ".java");
  // The message shows each line break as a backslash and an n, so the name stays on one line.
  const std::string told = "The project's name \"" + dir.Path() +
                           "Odd\\n[General]\\nNoOptions=1\\n.java\" cannot be stored in the "
                           "settings file: it holds a line break. It is not added to the recent "
                           "files.";
  dialogs.ExpectInfo();
  f.Project().LoadProject(path, project::Reporting::kCollected);
  EXPECT_EQ(dialogs.Texts(Box::kInfo), std::vector<std::string>{told});
  EXPECT_EQ(f.Project().RecentFile(1), "/old/First.java") << "the list as it was";
  // A save tells no more, for the same name.
  f.MenuClick("Save1");
  // Still the one box from loading; saving under the same name must not raise another.
  EXPECT_EQ(dialogs.Texts(Box::kInfo).size(), 1u);
  f.FormDestroy();
  // Compares the whole file, so a stray line or section from the name would show up too.
  EXPECT_EQ(ReadFile(IniPath()), "[RecentFiles]\n1=/old/First.java\n");
}

TEST_F(StartupTest, ShutdownWithoutRecentPathsWritesNoSettingsFile) {
  TMainForm& f = Create();
  f.FormDestroy();
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST(SettingsLocation, ConfigFolderWinsOnlyWhenItHoldsTheFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "config");
  std::filesystem::create_directory(dir / "bin");
  const std::string exe = dir / "bin/bramble";
  // The config folder exists but holds no settings file yet, so the one beside the executable is
  // chosen, although that does not exist either.
  EXPECT_EQ(LocateSettingsFile(dir / "config", exe), dir / "bin/Bramble.ini");
  EXPECT_EQ(LocateSettingsFile(std::nullopt, exe), dir / "bin/Bramble.ini");
  // An empty file is enough: its presence decides, not its content.
  WriteFile(dir / "config/Bramble.ini", "");
  EXPECT_EQ(LocateSettingsFile(dir / "config", exe), dir / "config/Bramble.ini");
  // A slash at the end of the folder must not be doubled in the result.
  EXPECT_EQ(LocateSettingsFile(dir / "config/", exe), dir / "config/Bramble.ini");
}

TEST_F(StartupTest, SettingsFileInTheConfigFolderIsTheOneUsed) {
  // The two files disagree about Maximize, so the window's state tells which of them was read.
  WriteFile(dir / "config/Bramble.ini", "[General]\nMaximize=1\n");
  WriteFile(IniPath(), "[General]\nMaximize=0\n");
  TMainForm& f = Create();
  EXPECT_TRUE(f.WindowOptions().WindowMaximized());
  EXPECT_EQ(f.SettingsPath(), dir / "config/Bramble.ini");
}

}  // namespace
}  // namespace bramble::testing
