// "Associate Java Files with Bramble" against real files: a temporary
// XDG_DATA_HOME (the desktop entry) and XDG_CONFIG_HOME (mimeapps.list),
// read back at the next start as the desktop reads them.
#include "desktop/java_association.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "desktop/desktop_entry_text.hpp"
#include "desktop/key_file.hpp"
#include "support/child_run.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;
using desktop::kAssociateItem;
using desktop::kAssociationInfo;

// Keeps an environment variable as it was before the test.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* value = getenv(name)) value_ = value;
  }
  ~SavedVariable() {
    if (value_) {
      setenv(name_, value_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

// Runs a program with this process's environment, both its output streams
// into a file; the exit code, or -1 when it could not run or did not exit.
int RunProgram(const std::vector<std::string>& arguments, const std::string& output) {
  const ChildResult run = RunChild(arguments);
  WriteFile(output, run.out + run.err);
  return run.status;
}

class AssociationTest : public FormFixture {
 protected:
  AssociationTest() {
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "system");
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    // No system-wide entry of this machine may answer for the test's.
    setenv("XDG_DATA_DIRS", (dir / "system").c_str(), 1);
  }

  std::string EntryPath() const { return dir / "data/applications/bramble.desktop"; }
  std::string MimeappsPath() const { return dir / "config/mimeapps.list"; }
  bool Checked() const { return form->Menus().Item(kAssociateItem).checked; }
  // The editor as it runs, at a path of the test's choice.
  void RunFrom(const std::string& executable) {
    platform = std::make_unique<PosixPlatform>(executable);
  }
  void Click(bool expect_checked) {
    dialogs.ExpectInfo();
    form->MenuClick(kAssociateItem);
    EXPECT_EQ(Checked(), expect_checked);
    ASSERT_FALSE(dialogs.Shown().empty());
    EXPECT_EQ(dialogs.Shown().back().box, Box::kInfo);
    EXPECT_EQ(dialogs.Shown().back().text, kAssociationInfo);
  }
  // The Exec line of the written entry, read by the desktop-entry rules.
  std::vector<std::string> ExecWords() const {
    const desktop::KeyFile entry(ReadFile(EntryPath()));
    const auto exec = entry.Value("Desktop Entry", "Exec");
    if (!exec) return {};
    return desktop::SplitExecLine(desktop::UnescapeValue(*exec))
        .value_or(std::vector<std::string>{});
  }

 private:
  SavedVariable data_home_{"XDG_DATA_HOME"};
  SavedVariable data_dirs_{"XDG_DATA_DIRS"};
};

TEST_F(AssociationTest, CheckingRegistersTheEditorAndTheNextStartShowsIt) {
  Create();
  EXPECT_FALSE(Checked()) << "nothing is registered yet";
  Click(true);
  EXPECT_EQ(ReadFile(EntryPath()),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Bramble\n"
            "Comment=Java Source Code\n"
            "Exec=\"" +
                (dir / "bramble") +
                "\" %f\n"
                "Terminal=false\n"
                "MimeType=text/x-java;\n"
                "Categories=Development;IDE;\n");
  EXPECT_EQ(ReadFile(MimeappsPath()), "[Default Applications]\ntext/x-java=bramble.desktop\n");
  Create();
  EXPECT_TRUE(Checked());
}

TEST_F(AssociationTest, UncheckingRemovesTheAssociationAndNothingElse) {
  const std::string mimeapps =
      "# kept by hand\n"
      "[Added Associations]\n"
      "text/x-java=other.desktop;\n"
      "\n"
      "[Default Applications]\n"
      "text/html=browser.desktop\n"
      "image/png=viewer.desktop\n";
  fs::create_directories(dir / "data/applications");
  WriteFile(dir / "data/applications/other.desktop", "[Desktop Entry]\nExec=other %f\n");
  WriteFile(MimeappsPath(), mimeapps);
  Create();
  Click(true);
  EXPECT_EQ(ReadFile(MimeappsPath()),
            "# kept by hand\n"
            "[Added Associations]\n"
            "text/x-java=other.desktop;\n"
            "\n"
            "[Default Applications]\n"
            "text/html=browser.desktop\n"
            "image/png=viewer.desktop\n"
            "text/x-java=bramble.desktop\n");
  Create();
  ASSERT_TRUE(Checked());
  Click(false);
  EXPECT_EQ(ReadFile(MimeappsPath()), mimeapps);
  EXPECT_FALSE(fs::exists(EntryPath()));
  EXPECT_EQ(NamesIn(dir / "data/applications"), std::vector<std::string>{"other.desktop"});
  Create();
  EXPECT_FALSE(Checked());
}

// A path with blanks, quotes, a dollar sign and the other characters the
// Exec rules reserve reads back, by those rules, as the same path.
TEST_F(AssociationTest, ExecQuotingKeepsAnyPath) {
  const char* const folders[] = {
      "My Tools",  "say \"hi\"", "cost $HOME", "back\\slash `tick`", "100% 'single' ;&|<>*?#()~",
      "tab\there",
  };
  for (const char* folder : folders) {
    fs::create_directories(dir / folder);
    const std::string executable = dir / (std::string(folder) + "/bramble");
    RunFrom(executable);
    Create();
    Click(true);
    EXPECT_EQ(ExecWords(), (std::vector<std::string>{executable, "%f"})) << folder;
    EXPECT_TRUE(desktop::IsEntryText(ReadFile(EntryPath()))) << folder;
    Create();
    EXPECT_TRUE(Checked()) << folder << ": read back as the same program";
    RunFrom(dir / "bramble");
  }
}

// Each start-up reads the registration again; only the editor's own, to
// the letter, shows checked.
TEST_F(AssociationTest, StartUpCheckComparesAllFourValues) {
  const std::string own_exec = "\"" + (dir / "bramble") + "\" %f";
  const std::string own_entry =
      "[Desktop Entry]\nComment=Java Source Code\nExec=" + own_exec + "\n";
  const std::string own_default = "[Default Applications]\ntext/x-java=bramble.desktop\n";
  std::string upper_path = dir / "bramble";
  upper_path.back() = 'E';
  struct Case {
    const char* what;
    std::optional<std::string> entry, mimeapps;
    bool checked;
  };
  const Case cases[] = {
      {"the editor's own", own_entry, own_default, true},
      {"entry without the default", own_entry, std::nullopt, false},
      {"default without the entry", std::nullopt, own_default, false},
      {"another program is the default", own_entry,
       "[Default Applications]\ntext/x-java=other.desktop\n", false},
      {"the editor only second in the list", own_entry,
       "[Default Applications]\ntext/x-java=other.desktop;bramble.desktop;\n", false},
      {"the editor first in the list", own_entry,
       "[Default Applications]\ntext/x-java=bramble.desktop;other.desktop;\n", true},
      {"the default given for another type", own_entry,
       "[Default Applications]\ntext/plain=bramble.desktop\n", false},
      {"the default in another group", own_entry,
       "[Added Associations]\ntext/x-java=bramble.desktop\n", false},
      {"an executable that moved",
       "[Desktop Entry]\nComment=Java Source Code\nExec=\"/opt/old/bramble\" %f\n", own_default,
       false},
      {"the path in other letter case",
       "[Desktop Entry]\nComment=Java Source Code\nExec=\"" + upper_path + "\" %f\n", own_default,
       false},
      {"another argument",
       "[Desktop Entry]\nComment=Java Source Code\nExec=" + std::string("\"") + (dir / "bramble") +
           "\" %F\n",
       own_default, false},
      {"another description", "[Desktop Entry]\nComment=Java source code\nExec=" + own_exec + "\n",
       own_default, false},
      // Unquoted is as good as quoted where the path needs no quotes.
      {"the same program unquoted",
       "[Desktop Entry]\nComment=Java Source Code\nExec=" + (dir / "bramble") + " %f\n",
       own_default, true},
      {"an Exec line no desktop could run",
       "[Desktop Entry]\nComment=Java Source Code\nExec=\"" + (dir / "bramble") + " %f\n",
       own_default, false},
  };
  fs::create_directories(dir / "data/applications");
  for (const Case& c : cases) {
    fs::remove(EntryPath());
    fs::remove(MimeappsPath());
    if (c.entry) WriteFile(EntryPath(), *c.entry);
    if (c.mimeapps) WriteFile(MimeappsPath(), *c.mimeapps);
    Create();
    EXPECT_EQ(Checked(), c.checked) << c.what;
  }
}

// The desktop's own reader of these files: it finds the editor as the
// default for Java sources and runs it, at a path full of reserved
// characters, with the file that was opened. (Not a "%": that reader looks
// for the program before it undoes the doubled "%%" the rules ask for.)
TEST_F(AssociationTest, TheDesktopStartsTheEditorWithTheFile) {
  const std::string folder = dir / "Odd $HOME \"quoted\" `tick` back\\slash";
  fs::create_directories(folder);
  const std::string program = folder + "/bramble";
  WriteFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
  fs::permissions(program, fs::perms::owner_all);
  const std::string java = dir / "My Project.java";
  WriteFile(java, "class A {}\n");
  RunFrom(program);
  Create();
  Click(true);

  ASSERT_EQ(RunProgram({"gio", "mime", "text/x-java"}, dir / "mime.txt"), 0)
      << "gio (libglib2.0-bin) is needed: " << ReadFile(dir / "mime.txt");
  EXPECT_NE(ReadFile(dir / "mime.txt").find("bramble.desktop"), std::string::npos)
      << ReadFile(dir / "mime.txt");
  ASSERT_EQ(RunProgram({"gio", "launch", EntryPath(), java}, dir / "launch.txt"), 0)
      << ReadFile(dir / "launch.txt");
  const std::string record = program + ".args";
  for (int i = 0; i < 200 && ReadFile(record).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_EQ(ReadFile(record), java + "\n");
}

TEST_F(AssociationTest, AnEntryOfTheSystemCountsWhenTheUserHasNone) {
  fs::create_directories(dir / "system/applications");
  WriteFile(dir / "system/applications/bramble.desktop",
            "[Desktop Entry]\nComment=Java Source Code\nExec=\"" + (dir / "bramble") + "\" %f\n");
  WriteFile(MimeappsPath(), "[Default Applications]\ntext/x-java=bramble.desktop\n");
  Create();
  EXPECT_TRUE(Checked());
}

TEST_F(AssociationTest, AFailedWriteStaysCheckedUntilTheNextStart) {
  // A file where the applications folder belongs: nothing can go into it.
  WriteFile(dir / "data/applications", "");
  Create();
  Click(true);
  EXPECT_FALSE(fs::exists(MimeappsPath())) << "the default needs its entry first";
  Create();
  EXPECT_FALSE(Checked());
}

TEST_F(AssociationTest, APathThatIsNoUtf8IsNotWritten) {
  fs::create_directories(dir / "caf\xE9");
  RunFrom(dir / "caf\xE9/bramble");
  Create();
  Click(true);
  EXPECT_FALSE(fs::exists(EntryPath()));
  EXPECT_FALSE(fs::exists(MimeappsPath()));
}

TEST_F(AssociationTest, AnUnreadableListReadsAsNoRegistration) {
  fs::create_directories(MimeappsPath());  // a folder where the list belongs
  Create();
  EXPECT_FALSE(Checked());
  Click(true);
  EXPECT_TRUE(fs::is_directory(MimeappsPath())) << "left as it was";
}

// An installed editor: its package put bramble.desktop in a system
// applications folder, with an Exec line of its own.
class InstalledAssociationTest : public AssociationTest {
 protected:
  InstalledAssociationTest() {
    fs::create_directories(dir / "system/applications");
    WriteFile(InstalledPath(), kInstalledEntry);
  }
  std::string InstalledPath() const { return dir / "system/applications/bramble.desktop"; }

  static constexpr const char* kInstalledEntry =
      "[Desktop Entry]\nType=Application\nName=Bramble\nComment=Java applet editor\n"
      "Exec=bramble %f\nMimeType=text/x-java;\n";
};

TEST_F(InstalledAssociationTest, OnlyTheDefaultIsSetAndTheInstalledEntryStaysAsItIs) {
  Create();
  EXPECT_FALSE(Checked()) << "the entry alone is no association";
  Click(true);
  EXPECT_FALSE(fs::exists(EntryPath())) << "a user entry would hide the installed one";
  EXPECT_EQ(ReadFile(MimeappsPath()), "[Default Applications]\ntext/x-java=bramble.desktop\n");
  // The desktop's own reader takes the installed entry as the default; it
  // passes over an entry whose program is not on PATH, as an installed
  // one is.
  fs::create_directories(dir / "usr/bin");
  WriteFile(dir / "usr/bin/bramble", "#!/bin/sh\n");
  fs::permissions(dir / "usr/bin/bramble", fs::perms::owner_all);
  ChildOptions on_path;
  on_path.extra_environment = {"PATH=" + (dir / "usr/bin") + ":" + getenv("PATH")};
  const ChildResult mime = RunChild({"gio", "mime", "text/x-java"}, on_path);
  ASSERT_EQ(mime.status, 0) << "gio (libglib2.0-bin) is needed: " << mime.err;
  // No user entry exists, so the ID it names is the installed entry.
  // The first line names the default (its quotes follow the locale).
  EXPECT_TRUE(mime.out.starts_with("Default application for ")) << mime.out;
  EXPECT_NE(mime.out.find(": bramble.desktop\n"), std::string::npos) << mime.out;
  Create();
  EXPECT_TRUE(Checked());

  Click(false);
  EXPECT_EQ(ReadFile(MimeappsPath()), "[Default Applications]\n");
  EXPECT_EQ(ReadFile(InstalledPath()), kInstalledEntry);
  Create();
  EXPECT_FALSE(Checked());
}

TEST_F(InstalledAssociationTest, TheStartUpCheckTakesTheEntryTheDesktopWouldFind) {
  const std::string own_default = "[Default Applications]\ntext/x-java=bramble.desktop\n";
  struct Case {
    const char* what;
    std::optional<std::string> user_entry;
    std::string mimeapps;
    bool checked;
  };
  const Case cases[] = {
      {"the installed entry is the default", std::nullopt, own_default, true},
      {"another program is the default", std::nullopt,
       "[Default Applications]\ntext/x-java=other.desktop\n", false},
      {"the user's own entry of this editor",
       "[Desktop Entry]\nComment=Java Source Code\nExec=\"" + (dir / "bramble") + "\" %f\n",
       own_default, true},
      // Written by an editor that has moved since: the desktop runs that one.
      {"a user entry of another editor hides it",
       "[Desktop Entry]\nComment=Java Source Code\nExec=\"/opt/old/bramble\" %f\n", own_default,
       false},
  };
  fs::create_directories(dir / "data/applications");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(EntryPath());
    if (c.user_entry) WriteFile(EntryPath(), *c.user_entry);
    WriteFile(MimeappsPath(), c.mimeapps);
    Create();
    EXPECT_EQ(Checked(), c.checked);
  }
}

// $XDG_DATA_DIRS is a list: an entry in any of its folders is installed.
TEST_F(InstalledAssociationTest, AnEntryInALaterDataFolderCountsToo) {
  fs::rename(dir / "system", dir / "later");
  fs::create_directories(dir / "first");
  setenv("XDG_DATA_DIRS", ((dir / "first") + ":" + (dir / "later")).c_str(), 1);
  Create();
  Click(true);
  EXPECT_FALSE(fs::exists(EntryPath()));
  Create();
  EXPECT_TRUE(Checked());
}

}  // namespace
}  // namespace bramble::testing
