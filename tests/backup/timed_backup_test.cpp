// The one-minute tick on real files: counting BuildTime, the backup every
// tenth minute, its failures, the timer's on/off state, and Restore.
#include "backup/timed_backup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/line_breaks.hpp"
#include "common/paths.hpp"
#include "support/encoded_samples.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProbeWarning =
    "Your disk in probably write protected, please remove the tab! Press OK to Retry, otherwise "
    "press Cancel!";

// The real platform that also notes what status panel 4 showed each time
// the window was given a chance to repaint.
class PanelWatchingPlatform : public PosixPlatform {
 public:
  using PosixPlatform::PosixPlatform;
  void ProcessMessages() override {
    if (form && *form) shown.push_back((*form)->StatusText(StatusPanel::kHint));
  }
  std::unique_ptr<TMainForm>* form = nullptr;
  std::vector<std::string> shown;
};

class TimedBackupTest : public FormFixture {
 protected:
  TimedBackupTest() {
    auto watching = std::make_unique<PanelWatchingPlatform>(dir / "bramble");
    watching->form = &form;
    watcher = watching.get();
    platform = std::move(watching);
  }

  // Opens Prog from the temporary folder; jps: the settings file's text.
  TMainForm& OpenProg(const std::string& jps) {
    MakeProject("Prog", "class Prog {}\r\n");
    if (!jps.empty()) WriteFile(dir / "Prog.jps", jps);
    TMainForm& f = Create();
    f.Project().LoadProject(dir / "Prog.java", project::Reporting::kCollected);
    EXPECT_FALSE(f.Project().Modified());
    watcher->shown.clear();
    return f;
  }
  // Opens Prog, whose source is Shift-JIS, and types typed at its end.
  TMainForm& OpenShiftJisProgTyping(const std::string& typed) {
    const EncodedCase& shift_jis = kEncodedCases[0];
    EXPECT_STREQ(shift_jis.shown_name, "Shift_JIS");
    MakeProject("Prog", "class Prog {\n" + shift_jis.bytes + "}\n");
    WriteFile(dir / "Prog.jps", "[ProgrammingInfo]\nBuildTime=19\n");
    TMainForm& f = Create();
    f.Project().LoadProject(dir / "Prog.java", project::Reporting::kCollected);
    MemoryPage& source = PageOf(PageId::kSource);
    source.SetSelection(source.Length(), 0);
    source.ReplaceSelection(typed);
    return f;
  }
  // One tick as the window delivers it: through the dispatcher.
  void Tick() {
    form->Dispatch([&] { form->Backup().TimerTimer(); });
  }

  PanelWatchingPlatform* watcher = nullptr;
};

TEST_F(TimedBackupTest, TicksCountMinutesAndBackUpOnEveryTenth) {
  enum class Trouble { kNone, kBackupIsAFolder };
  struct Case {
    const char* name;
    const char* jps;
    int ticks;
    std::optional<int> first_backup_tick;  // nullopt: no .bak at all
    Trouble trouble;
    bool modified_after;
  };
  const Case cases[] = {
      {"from zero, the tenth tick", "", 10, 10, Trouble::kNone, true},
      {"stored 37: the third tick reaches 40", "[ProgrammingInfo]\nBuildTime=37\n", 3, 3,
       Trouble::kNone, true},
      {"box unchecked: counts, marks, writes nothing", "[EditorSettings]\nBackupSourceCode=0\n", 20,
       std::nullopt, Trouble::kNone, true},
      {"a backup that cannot be written marks nothing", "[ProgrammingInfo]\nBuildTime=9\n", 1,
       std::nullopt, Trouble::kBackupIsAFolder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "Prog.bak");
    fs::remove(dir / "Prog.jps");
    TMainForm& f = OpenProg(c.jps);
    const int32_t start = f.SettingsPage().BuildTime();
    if (c.trouble == Trouble::kBackupIsAFolder) {
      fs::create_directory(dir / "Prog.bak");
      dialogs.ExpectError();
    }
    std::optional<int> first_backup;
    for (int tick = 1; tick <= c.ticks; ++tick) {
      Tick();
      EXPECT_EQ(f.SettingsPage().BuildTime(), start + tick);
      if (!first_backup && fs::is_regular_file(dir / "Prog.bak")) first_backup = tick;
    }
    EXPECT_EQ(first_backup, c.first_backup_tick);
    if (c.first_backup_tick) {
      EXPECT_EQ(ReadFile(dir / "Prog.bak"), "class Prog {}\r\n");
      // Shown while the backup was written, and cleared afterwards.
      EXPECT_EQ(watcher->shown, (std::vector<std::string>{"Backing up Java source code",
                                                          "Backing up Java source code"}));
    }
    if (c.trouble == Trouble::kBackupIsAFolder) {
      EXPECT_EQ(dialogs.Texts(Box::kError),
                std::vector<std::string>{"Cannot create file " + (dir / "Prog.bak") + "."});
      EXPECT_TRUE(fs::is_directory(dir / "Prog.bak"));
    }
    EXPECT_EQ(f.StatusText(StatusPanel::kHint), "");
    EXPECT_EQ(f.Project().Modified(), c.modified_after);
    EXPECT_EQ(f.StatusText(StatusPanel::kModified), c.modified_after ? "Modified" : "Unmodified");
    EXPECT_TRUE(dialogs.AllAnswered());
    dialogs = ScriptedDialogs();
  }
}

TEST_F(TimedBackupTest, ATickKeepsCompiledAndShowsTheNewCount) {
  TMainForm& f = OpenProg("");
  f.Project().SetCompiled();
  sink.parts.clear();
  Tick();
  EXPECT_TRUE(f.Compiled());
  EXPECT_TRUE(f.Project().Modified());
  EXPECT_GE(sink.Count(project::view::kSettingsPage), 1);
}

TEST_F(TimedBackupTest, TheBackupReplacesTheEarlierOneWithTheSourceAsItIsNow) {
  TMainForm& f = OpenProg("[ProgrammingInfo]\nBuildTime=19\n");
  WriteFile(dir / "Prog.bak", "an older backup, longer than the source\r\n");
  MemoryPage& source = PageOf(PageId::kSource);
  source.SetSelection(source.Length(), 0);
  source.ReplaceSelection("// typed\r\n");
  Tick();
  EXPECT_EQ(ReadFile(dir / "Prog.bak"), "class Prog {}\r\n// typed\r\n");
  // The project's own source file is not touched.
  EXPECT_EQ(ReadFile(dir / "Prog.java"), "class Prog {}\r\n");
  EXPECT_EQ(f.SettingsPage().BuildTime(), 20);
}

// The backup is written as Save writes the source: in its own encoding;
// Restore reads it back decoded.
TEST_F(TimedBackupTest, ABackupOfADecodedSourceKeepsItsEncodingAndRestoresDecoded) {
  const EncodedCase& shift_jis = kEncodedCases[0];
  TMainForm& f = OpenShiftJisProgTyping("// \xE6\x99\x82\r\n");  // a kanji
  MemoryPage& source = PageOf(PageId::kSource);
  Tick();
  EXPECT_EQ(ReadFile(dir / "Prog.bak"), "class Prog {\n" + shift_jis.bytes + "}\n// \x8E\x9E\n");

  const std::string shown = source.Text();
  source.Load("");
  dialogs.ExpectConfirm(ConfirmAnswer::kNo);
  f.MenuClick("Restore1");
  EXPECT_EQ(source.Text(), shown);
  EXPECT_EQ(f.Title(), "Bramble - Prog.java [Shift_JIS]");
}

// A backup nobody asked for just now asks nothing: a character the
// source's encoding cannot hold goes into the backup as UTF-8, so nothing
// is lost, and the project keeps its encoding and its source file.
TEST_F(TimedBackupTest, ACharacterTheEncodingCannotHoldIsBackedUpAsUtf8WithoutABox) {
  const EncodedCase& shift_jis = kEncodedCases[0];
  // A euro sign: no Shift_JIS character.
  TMainForm& f = OpenShiftJisProgTyping("// \xE2\x82\xAC\r\n");
  Tick();  // the scripted dialogs fail the test on any box
  EXPECT_EQ(ReadFile(dir / "Prog.bak"), "class Prog {\n" + shift_jis.text + "}\n// \xE2\x82\xAC\n");
  EXPECT_EQ(ReadFile(dir / "Prog.java"), "class Prog {\n" + shift_jis.bytes + "}\n");
  EXPECT_EQ(f.Title(), "Bramble - Prog.java [Shift_JIS]");
  EXPECT_EQ(f.SettingsPage().BuildTime(), 20);
}

TEST_F(TimedBackupTest, AGivenUpProbeSkipsTheBackupButStillCounts) {
  fs::create_directory(dir / "gone");
  MakeProject("gone/Prog");
  WriteFile(dir / "gone/Prog.jps", "[ProgrammingInfo]\nBuildTime=29\n");
  TMainForm& f = Create();
  f.Project().LoadProject(dir / "gone/Prog.java", project::Reporting::kCollected);
  fs::current_path(dir.Path());
  fs::remove_all(dir / "gone");
  dialogs.ExpectWarning(false);
  Tick();
  EXPECT_EQ(dialogs.Texts(Box::kWarning), std::vector<std::string>{kProbeWarning});
  EXPECT_FALSE(fs::exists(dir / "gone/Prog.bak"));
  EXPECT_EQ(f.SettingsPage().BuildTime(), 30);
  EXPECT_EQ(f.StatusText(StatusPanel::kHint), "");
  EXPECT_TRUE(f.Project().Modified());
}

TEST_F(TimedBackupTest, TheUnsavedStartProjectBacksUpBesideItInTheCurrentFolder) {
  TMainForm& f = Create();
  ASSERT_EQ(f.ProjectPath(), "NoName.java");
  PageOf(PageId::kSource).ReplaceSelection("class NoName {}\r\n");
  for (int tick = 0; tick < 10; ++tick) Tick();
  // Never loaded from a file, the source has a new file's line breaks.
  EXPECT_EQ(ReadFile(dir / "NoName.bak"), "class NoName {}\n");
}

TEST_F(TimedBackupTest, TheTimerFollowsTheWindowsActivation) {
  TMainForm& f = Create();
  EXPECT_FALSE(f.Backup().TimerEnabled());
  sink.parts.clear();
  f.Backup().FormActivate();
  EXPECT_TRUE(f.Backup().TimerEnabled());
  // Already on: nothing for the window to restart.
  f.Backup().FormActivate();
  EXPECT_EQ(sink.Count(backup::view::kTimer), 1);
  f.Backup().FormDeactivate();
  EXPECT_FALSE(f.Backup().TimerEnabled());
  EXPECT_EQ(sink.Count(backup::view::kTimer), 2);
}

class RestoreTest : public TimedBackupTest {};

TEST_F(RestoreTest, RestoreReplacesOnlyTheSourceAndLeavesTheProjectUnmodified) {
  TMainForm& f = OpenProg("");
  WriteFile(dir / "Prog.bak", "class Prog {\n  int saved;\n}\n");
  const std::string html = PageOf(PageId::kHtml).Text();
  const std::string logbook = PageOf(PageId::kLogbook).Text();
  const std::string settings_before = ReadFile(dir / "Prog.jps");
  f.MenuClick("Restore1");
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "class Prog {\r\n  int saved;\r\n}\r\n");
  EXPECT_EQ(PageOf(PageId::kHtml).Text(), html);
  EXPECT_EQ(PageOf(PageId::kLogbook).Text(), logbook);
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified");
  EXPECT_FALSE(f.Project().Modified());
  EXPECT_FALSE(f.Compiled());
  // The copy stays, and the restored text reaches the source only through Save.
  EXPECT_EQ(ReadFile(dir / "Prog.bak"), "class Prog {\n  int saved;\n}\n");
  EXPECT_EQ(ReadFile(dir / "Prog.java"), "class Prog {}\r\n");
  EXPECT_EQ(ReadFile(dir / "Prog.jps"), settings_before);
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "1 : 1");
}

// An encoding the person chose reads the backup back, as it reads the
// source at an open: detection would take these bytes for Latin-1.
TEST_F(RestoreTest, RestoreReadsTheBackupInTheChosenEncoding) {
  MakeProject("Prog", "// \xB1\n");  // "a" with ogonek in ISO-8859-2
  WriteFile(dir / "Prog.jps", "[Source]\nEncoding=ISO-8859-2\n");
  TMainForm& f = Create();
  f.Project().LoadProject(dir / "Prog.java", project::Reporting::kCollected);
  ASSERT_EQ(f.Title(), "Bramble - Prog.java [ISO-8859-2]");
  WriteFile(dir / "Prog.bak", "// \xB1\xB1\n");
  f.MenuClick("Restore1");
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "// \xC4\x85\xC4\x85\r\n");
  EXPECT_EQ(f.Title(), "Bramble - Prog.java [ISO-8859-2]");
}

TEST_F(RestoreTest, RestoreWithoutABackupSaysSoAndChangesNothing) {
  TMainForm& f = OpenProg("");
  MemoryPage& source = PageOf(PageId::kSource);
  source.SetSelection(source.Length(), 0);
  source.ReplaceSelection("// unsaved\r\n");
  dialogs.ExpectStop();
  f.MenuClick("Restore1");
  EXPECT_EQ(dialogs.Texts(Box::kStop),
            std::vector<std::string>{"This project does not have a backup file!"});
  EXPECT_EQ(source.Text(), "class Prog {}\r\n// unsaved\r\n");
  EXPECT_TRUE(f.Project().Modified());
}

TEST_F(RestoreTest, UnsavedChangesAreAskedAboutFirst) {
  struct Case {
    ConfirmAnswer answer;
    bool restored;
    const char* java_after;
  };
  const Case cases[] = {
      {ConfirmAnswer::kCancel, false, "class Prog {}\r\n"},
      {ConfirmAnswer::kNo, true, "class Prog {}\r\n"},
      {ConfirmAnswer::kYes, true, "class Prog {}\r\n// unsaved\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    TMainForm& f = OpenProg("");
    WriteFile(dir / "Prog.bak", "class Backup {}\r\n");
    MemoryPage& source = PageOf(PageId::kSource);
    source.SetSelection(source.Length(), 0);
    source.ReplaceSelection("// unsaved\r\n");
    dialogs.ExpectConfirm(c.answer);
    f.MenuClick("Restore1");
    EXPECT_EQ(source.Text(),
              c.restored ? "class Backup {}\r\n" : "class Prog {}\r\n// unsaved\r\n");
    EXPECT_EQ(f.Project().Modified(), !c.restored);
    EXPECT_EQ(ReadFile(dir / "Prog.java"), c.java_after);
    EXPECT_TRUE(dialogs.AllAnswered());
    dialogs = ScriptedDialogs();
  }
}

}  // namespace
}  // namespace bramble::testing
