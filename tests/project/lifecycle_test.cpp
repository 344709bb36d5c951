// The project's life on real files in a temporary folder: loading and its
// reports, New, Save, Save As, the unsaved-changes prompt, the recent-file
// list and the write probe, driven through the menu as a person would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/paths.hpp"
#include "project/project_settings.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;

// Compared letter for letter with the text of the warning box, so the wording here has to change
// together with the program's.
constexpr const char* kProbeWarning =
    "Your disk in probably write protected, please remove the tab! Press OK to Retry, otherwise "
    "press Cancel!";
constexpr const char* kFilter = "Java source code (*.java)|*.java|All files (*.*)|*.*";

using Names = std::set<std::string>;

// Gives the bare names directly inside the folder, subfolders included but not entered. Being a
// set, the result does not depend on the order in which the file system lists them.
Names FolderNames(const std::string& folder) {
  Names names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The five names one saved project occupies. Comparing this set for equality with FolderNames
// shows both that no part is missing and that no temporary or probe file was left.
Names ProjectNames(const std::string& base) {
  return {base + ".java", base + ".err", base + ".html", base + ".log", base + ".jps"};
}

class LifecycleTest : public FormFixture {
 protected:
  // Appends text at the end of a page, as typing there would.
  void Type(PageId page, std::string_view text) {
    MemoryPage& p = PageOf(page);
    // An empty selection behind the last character turns the replacement into an insertion, so the
    // text already on the page stays.
    p.SetSelection(p.Length(), 0);
    p.ReplaceSelection(text);
  }
  // The five recent entries ("" for one that holds no path).
  std::vector<std::string> Recent() const {
    std::vector<std::string> paths;
    for (int entry = 1; entry <= project::kRecentFileCount; ++entry) {
      paths.push_back(form->Project().RecentFile(entry));
    }
    return paths;
  }
  // Numbers the paths from 1, as the menu entries are numbered: a first path of "/a/1.java"
  // becomes the line "1=/a/1.java". Tests call it before they create the form, so the list is on
  // disk when the form starts.
  void WriteRecentFiles(const std::vector<std::string>& paths) {
    std::string ini = "[RecentFiles]\n";
    for (size_t i = 0; i < paths.size(); ++i) ini += std::to_string(i + 1) + "=" + paths[i] + "\n";
    WriteFile(IniPath(), ini);
  }
  // The returned path ends in a slash, so callers append a file name with a plain +.
  std::string Folder(const std::string& name) {
    fs::create_directory(dir / name);
    return dir / (name + "/");
  }
};

// ---- loading and its reports ----

struct LoadCase {
  const char* name;
  const char* via;  // the menu item, or nullptr for a command-line style load
  // The extensions to create on disk. Those left out are the missing files of the case.
  std::vector<std::string> present;
  // The exact texts of the information boxes, in the order they must appear.
  std::vector<std::string> infos;
};

// gtest finds this overload by the argument's type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadReportTest : public LifecycleTest, public ::testing::WithParamInterface<LoadCase> {};

// Puts only the case's files on disk, loads the project over pages holding old text, and checks
// that missing files are reported, that their pages end up empty and that the project still
// becomes the current one.
TEST_P(LoadReportTest, MissingFilesAreReportedAndTheirPagesEmptied) {
  const LoadCase& c = GetParam();
  struct PageFile {
    PageId page;
    const char* ext;
    const char* bytes;
    const char* page_text;
  };
  // The bytes on disk and the text on the page differ on purpose in two rows: the lone "\n" in the
  // .err file and the lone "\r" in the .log file both have to arrive on the page as "\r\n".
  const PageFile files[] = {
      {PageId::kSource, ".java", "class Prog {}\r\n", "class Prog {}\r\n"},
      {PageId::kErrors, ".err", "Prog.java:1: error\n", "Prog.java:1: error\r\n"},
      {PageId::kHtml, ".html", "<html>\r\n</html>", "<html>\r\n</html>"},
      {PageId::kLogbook, ".log", "Day one\rDay two", "Day one\r\nDay two"},
  };
  const std::string folder = Folder("p");
  auto present = [&](const std::string& ext) {
    return std::find(c.present.begin(), c.present.end(), ext) != c.present.end();
  };
  for (const PageFile& file : files) {
    if (present(file.ext)) WriteFile(folder + "Prog" + file.ext, file.bytes);
  }
  // Build=7 differs from the 0 expected without a settings file, so the check below can tell
  // whether the file was read.
  if (present(".jps")) WriteFile(folder + "Prog.jps", "[ProgrammingInfo]\nBuild=7\n");
  const std::string path = folder + "Prog.java";
  // Entry 1 gives the RecentFile1 cases something to click. It also names the very project being
  // loaded, so the load must leave that path in first place.
  WriteRecentFiles({path});
  if (c.via != nullptr && std::string(c.via) == "Open1") dialogs.ExpectOpen(path);
  // Scripts one box for each expected text; the texts themselves are compared after the load.
  for (size_t i = 0; i < c.infos.size(); ++i) dialogs.ExpectInfo();
  TMainForm& f = Create();
  // Without old text on the pages, a page that the load forgot to empty would look the same as one
  // it emptied.
  for (MemoryPage& page : pages) page.Load("stale");
  // Starts the load from an unmodified project, since these cases script no answer to the
  // unsaved-changes prompt.
  f.ClearModified();

  if (c.via == nullptr) {
    // The menu commands gather the missing files into a single message. This direct call asks for
    // one message per file, which the OneByOne cases expect.
    f.Project().LoadProject(path, project::Reporting::kOneByOne);
  } else {
    f.MenuClick(c.via);
  }

  EXPECT_EQ(dialogs.Texts(Box::kInfo), c.infos);
  for (const PageFile& file : files) {
    EXPECT_EQ(PageOf(file.page).Text(), present(file.ext) ? file.page_text : "") << file.ext;
  }
  EXPECT_EQ(f.SettingsPage().Build(), present(".jps") ? 7 : 0);
  EXPECT_EQ(f.Project().ProjectPath(), path);
  EXPECT_EQ(f.Title(), "Bramble - Prog.java");
  // Loading also makes the project's folder the current one. The slash is added because Folder()
  // returns its path with one at the end.
  EXPECT_EQ(platform->CurrentFolder() + "/", folder);
  EXPECT_EQ(f.Project().RecentFile(1), path);
  EXPECT_FALSE(f.Project().Modified()) << "a project with missing parts still counts as loaded";
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified");
}

// With only .java and .jps present, one message names the error messages, hypertext markup and
// logbook in that order. A missing .jps is not reported: OpenWithoutErrorsAndLogbook lacks it too,
// yet its message names two files. The case names become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, LoadReportTest,
    ::testing::Values(
        LoadCase{"OpenWithOnlySourceAndSettings",
                 "Open1",
                 {".java", ".jps"},
                 {"Cannot open the error messages, hypertext markup, logbook file(s)!"}},
        LoadCase{"OpenWithEverything", "Open1", {".java", ".err", ".html", ".log", ".jps"}, {}},
        LoadCase{"OpenWithoutErrorsAndLogbook",
                 "Open1",
                 {".java", ".html"},
                 {"Cannot open the error messages, logbook file(s)!"}},
        LoadCase{"ReopenWithSourceGone",
                 "RecentFile1",
                 {".err", ".html", ".log"},
                 {"Cannot open the source code file(s)!"}},
        LoadCase{
            "ReopenWithNothingLeft",
            "RecentFile1",
            {},
            {"Cannot open the source code, error messages, hypertext markup, logbook file(s)!"}},
        LoadCase{"OneByOneCompanions",
                 nullptr,
                 {".java", ".jps"},
                 {"Cannot open the error messages file!", "Cannot open the hypertext markup file!",
                  "Cannot open the logbook file!"}},
        LoadCase{"OneByOneSourceAndLogbook",
                 nullptr,
                 {".err", ".html"},
                 {"Cannot open the source code file!", "Cannot open the logbook file!"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, OpenShowsTheProjectDialogPresetWithTheProjectPath) {
  MakeProject("Prog");
  // The first Open dialog returns the project, the second is cancelled. The scripted answers are
  // given in the order the program asks.
  dialogs.ExpectOpen(dir / "Prog.java").ExpectOpen(std::nullopt);
  TMainForm& f = Create();
  f.MenuClick("Open1");
  ASSERT_EQ(dialogs.FileRequests().size(), 1u);
  EXPECT_EQ(dialogs.FileRequests()[0].filter, kFilter);
  // Before any project was opened the dialog starts from the default name, which has no folder.
  EXPECT_EQ(dialogs.FileRequests()[0].initial_path, "NoName.java");

  // Cancelling the dialog leaves everything as it was.
  f.PageControlChange(PageId::kLogbook);
  f.MenuClick("Open1");
  ASSERT_EQ(dialogs.FileRequests().size(), 2u);
  EXPECT_EQ(dialogs.FileRequests()[1].initial_path, dir / "Prog.java");
  EXPECT_EQ(f.Project().ProjectPath(), dir / "Prog.java");
  EXPECT_EQ(f.Title(), "Bramble - Prog.java");
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "class A {}\r\n");
  EXPECT_EQ(PageOf(PageId::kLogbook).Text(), "Day one\r\n");
  // The logbook was selected before the second dialog, so this shows that cancelling did not move
  // to another page either.
  EXPECT_EQ(f.ActivePage(), PageId::kLogbook);
  EXPECT_EQ(Recent(), (std::vector<std::string>{dir / "Prog.java", "", "", "", ""}));
  EXPECT_FALSE(f.Project().Modified());
}

// ---- New ----

TEST_F(LifecycleTest, NewResetsTheProjectAndItsFirstSaveWritesIntoTheCurrentFolder) {
  // Loading Old.java makes this the current folder. The new project's path is only "Test.java", so
  // its first Save can land here only because New leaves the current folder alone.
  const std::string work = Folder("work");
  WriteFile(work + "Old.java", "class Old {}\r\n");
  WriteFile(work + "Old.err", "error\r\n");
  WriteFile(work + "Old.html", "<p>\r\n");
  WriteFile(work + "Old.log", "log\r\n");
  // Build, build time, marker 3 and the options are all given values, so that the resets checked
  // after New can be told from fields that were empty to begin with.
  WriteFile(work + "Old.jps",
            "[CompilerOptions]\nNowarn=1\n[ProgrammingInfo]\nBuild=7\nBuildTime=30\n"
            "[EditorSettings]\nKeywords=0\nBackgroundIndex=3\n[AuthorInfo]\nName=Ann\n"
            "[Development]\nPhase=Design\n[Markers]\n3=12\n");
  dialogs.ExpectInput("Test");
  TMainForm& f = Create();
  f.Project().LoadProject(work + "Old.java", project::Reporting::kCollected);
  const ProjectSettings loaded = f.SettingsPage().Settings();
  ASSERT_EQ(f.SettingsPage().Build(), 7);

  f.MenuClick("New1");

  EXPECT_EQ(dialogs.Texts(Box::kInput),
            std::vector<std::string>{"Project Name\nPlease enter the projects name:\nNoName"});
  EXPECT_EQ(f.Title(), "Bramble - Test.java");
  EXPECT_EQ(f.Project().ProjectPath(), "Test.java");
  for (const MemoryPage& page : pages) EXPECT_EQ(page.Text(), "");
  // The expected settings are worked out from the loaded ones, not from fresh defaults, so
  // anything Reset() carries over must be carried over by New as well.
  EXPECT_EQ(f.SettingsPage().Settings(), loaded.Reset());
  EXPECT_EQ(f.SettingsPage().Build(), 0);
  EXPECT_EQ(f.SettingsPage().BuildTime(), 0);
  // A bookmark that is not set reads as -1; before New this one came from the line "3=12".
  EXPECT_EQ(f.SettingsPage().Bookmark(3), -1);
  EXPECT_FALSE(f.Project().Modified());
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified");
  EXPECT_EQ(Recent()[0], work + "Old.java") << "New alone does not touch the list";

  Type(PageId::kSource, "class Test {}\r\n");
  f.MenuClick("Save1");
  EXPECT_EQ(FolderNames(work),
            (Names{"Old.java", "Old.err", "Old.html", "Old.log", "Old.jps", "Test.java", "Test.err",
                   "Test.html", "Test.log", "Test.jps"}));
  // A page that had no file is saved with "\n" breaks, although the page itself holds "\r\n".
  EXPECT_EQ(ReadFile(work + "Test.java"), "class Test {}\n");
  EXPECT_EQ(ReadProjectSettingsFile(work + "Test.jps").settings, f.SettingsPage().Settings());
  // The list gets the full path even though the project path was the bare "Test.java". A bare name
  // would stop working once the current folder changed.
  EXPECT_EQ(Recent(),
            (std::vector<std::string>{work + "Test.java", work + "Old.java", "", "", ""}));
  EXPECT_FALSE(f.Project().Modified());

  Type(PageId::kSource, "// again\r\n");
  f.MenuClick("Save1");
  EXPECT_EQ(ReadFile(work + "Test.java"), "class Test {}\n// again\n");
  // The second Save finds its path already in entry 1, so the list neither grows nor shifts.
  EXPECT_EQ(Recent(),
            (std::vector<std::string>{work + "Test.java", work + "Old.java", "", "", ""}));
}

TEST_F(LifecycleTest, NewWithAnEmptyNameIsTheBareExtension) {
  dialogs.ExpectInput("");
  TMainForm& f = Create();
  f.MenuClick("New1");
  EXPECT_EQ(f.Project().ProjectPath(), ".java");
  EXPECT_EQ(f.Title(), "Bramble - .java");
}

TEST_F(LifecycleTest, NewCancelledInTheNameBoxKeepsTheUnsavedText) {
  // The prompt comes first and is answered No, then the name box is cancelled. Answering No must
  // not throw the text away yet, because the command can still be given up at the name box.
  dialogs.ExpectConfirm(ConfirmAnswer::kNo).ExpectInput(std::nullopt);
  TMainForm& f = Create();
  Type(PageId::kSource, "unsaved");
  Type(PageId::kLogbook, "note");
  f.MenuClick("New1");
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "unsaved");
  EXPECT_EQ(PageOf(PageId::kLogbook).Text(), "note");
  EXPECT_TRUE(f.Project().Modified());
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Modified");
  EXPECT_EQ(f.Project().ProjectPath(), "NoName.java");
  EXPECT_FALSE(fs::exists(dir / "NoName.java"));
}

// ---- Save ----

TEST_F(LifecycleTest, SaveWritesEachPageInTheLineBreaksItsFileHad) {
  struct Case {
    PageId page;
    const char* ext;
    // Distinguishes a file that is missing from one that exists but is empty.
    std::optional<std::string> on_disk;  // nullopt: no such file when loading
    const char* typed;
    const char* saved;
  };
  // An existing file decides the breaks: the .java page stays with "\n" and the .html page with
  // "\r\n", whatever was typed. The .err and .log files do not exist when loading, so the logbook
  // is written with "\n", and the untouched error page still produces an empty file.
  const Case cases[] = {
      {PageId::kSource, ".java", "class A {\n}\n", "// more\r\n", "class A {\n}\n// more\n"},
      {PageId::kErrors, ".err", std::nullopt, "", ""},
      {PageId::kHtml, ".html", "<html>\r\n</html>\r\n", "<p>\r\n", "<html>\r\n</html>\r\n<p>\r\n"},
      {PageId::kLogbook, ".log", std::nullopt, "Day one\r\nDay two", "Day one\nDay two"},
  };
  const std::string work = Folder("work");
  for (const Case& c : cases) {
    if (c.on_disk) WriteFile(work + "Prog" + c.ext, *c.on_disk);
  }
  // One box is enough for the two missing files, .err and .log, because the load below collects
  // its reports.
  dialogs.ExpectInfo();
  TMainForm& f = Create();
  f.Project().LoadProject(work + "Prog.java", project::Reporting::kCollected);
  for (const Case& c : cases) Type(c.page, c.typed);
  ASSERT_TRUE(f.Project().Modified());

  f.MenuClick("Save1");

  for (const Case& c : cases) EXPECT_EQ(ReadFile(work + "Prog" + c.ext), c.saved) << c.ext;
  EXPECT_EQ(FolderNames(work), ProjectNames("Prog")) << "no probe or temporary file stays";
  EXPECT_EQ(ReadProjectSettingsFile(work + "Prog.jps").settings, f.SettingsPage().Settings());
  EXPECT_FALSE(f.Project().Modified());
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified");
  EXPECT_EQ(f.Title(), "Bramble - Prog.java");
}

TEST_F(LifecycleTest, SaveOfASourceOpenedFromTxtWritesJavaAndKeepsTheTxt) {
  MakeProject("Prog");
  fs::rename(dir / "Prog.java", dir / "Prog.txt");
  TMainForm& f = Create();
  f.Project().LoadProject(dir / "Prog.txt", project::Reporting::kCollected);
  Type(PageId::kSource, "// edited\r\n");
  f.MenuClick("Save1");
  // A save goes to the .java file beside the text file. The project path, title and recent entry
  // nevertheless keep the .txt name, and the .txt file keeps its old content.
  EXPECT_EQ(ReadFile(dir / "Prog.java"), "class A {}\r\n// edited\r\n");
  EXPECT_EQ(ReadFile(dir / "Prog.txt"), "class A {}\r\n");
  EXPECT_EQ(f.Project().ProjectPath(), dir / "Prog.txt");
  EXPECT_EQ(f.Title(), "Bramble - Prog.txt");
  EXPECT_EQ(f.Project().RecentFile(1), dir / "Prog.txt");
}

TEST_F(LifecycleTest, SaveFailingOnAPageFileKeepsTheOldFilesAndTheModifiedState) {
  const std::string work = Folder("work");
  WriteFile(work + "Fresh.java", "old java\n");
  WriteFile(work + "Fresh.err", "old err\n");
  // A folder under the page file's name cannot be replaced by a file, which makes the save fail at
  // the third page. This works for root too, as it does not rest on permission bits. The file
  // inside shows that the folder's content is left alone.
  fs::create_directory(work + "Fresh.html");
  WriteFile(work + "Fresh.html/keep.txt", "kept");
  WriteFile(work + "Fresh.log", "old log\n");
  WriteFile(work + "Fresh.jps", "[ProgrammingInfo]\nBuild=3\n");
  WriteRecentFiles({"/elsewhere/Last.java"});
  // The project named below has a path without a folder, so the save goes to the current folder,
  // which has to be this one.
  fs::current_path(work);
  dialogs.ExpectInput("Fresh").ExpectError();
  TMainForm& f = Create();
  f.MenuClick("New1");
  Type(PageId::kSource, "new java\r\n");
  Type(PageId::kErrors, "new err\r\n");
  Type(PageId::kHtml, "<p>");
  Type(PageId::kLogbook, "new log");

  f.MenuClick("Save1");

  EXPECT_EQ(dialogs.Texts(Box::kError), std::vector<std::string>{"Cannot create file Fresh.html."});
  // Pages are written in the order .java, .err, .html, .log. The two before the failing one
  // already hold the new text, while the logbook and the settings file after it keep their old
  // content.
  EXPECT_EQ(ReadFile(work + "Fresh.java"), "new java\n");
  EXPECT_EQ(ReadFile(work + "Fresh.err"), "new err\n");
  EXPECT_TRUE(fs::is_directory(work + "Fresh.html"));
  EXPECT_EQ(ReadFile(work + "Fresh.html/keep.txt"), "kept");
  EXPECT_EQ(ReadFile(work + "Fresh.log"), "old log\n");
  EXPECT_EQ(ReadFile(work + "Fresh.jps"), "[ProgrammingInfo]\nBuild=3\n");
  EXPECT_EQ(FolderNames(work), ProjectNames("Fresh")) << "no temporary file stays";
  EXPECT_TRUE(f.Project().Modified());
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Modified");
  // A failed save does not reach the recent-file list, so the earlier entry is still alone in it.
  EXPECT_EQ(Recent(), (std::vector<std::string>{"/elsewhere/Last.java", "", "", "", ""}));
}

TEST_F(LifecycleTest, SaveWhoseSettingsFileFailsStillCountsAsSaved) {
  const std::string work = Folder("work");
  // A folder in place of the settings file lets the four pages be written and makes only the last
  // step fail.
  fs::create_directory(work + "Prog.jps");
  fs::current_path(work);
  dialogs.ExpectInput("Prog").ExpectError();
  TMainForm& f = Create();
  f.MenuClick("New1");
  Type(PageId::kLogbook, "Day one\r\n");

  f.MenuClick("Save1");

  EXPECT_EQ(dialogs.Texts(Box::kError), std::vector<std::string>{"Unable to write to Prog.jps."});
  EXPECT_EQ(ReadFile(work + "Prog.log"), "Day one\n");
  EXPECT_TRUE(fs::is_directory(work + "Prog.jps"));
  EXPECT_EQ(FolderNames(work), ProjectNames("Prog")) << "no temporary file stays";
  // The person's text is on disk at this point, so the failed settings file costs an error box but
  // neither keeps the project marked as modified nor keeps it out of the recent list.
  EXPECT_FALSE(f.Project().Modified());
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified");
  EXPECT_EQ(f.Project().RecentFile(1), work + "Prog.java");
}

// ---- Save As ----

TEST_F(LifecycleTest, SaveAsToAnExistingTxtWritesTheJavaProjectAndShowsTheHtmlPage) {
  MakeProject("Prog");
  WriteFile(dir / "Other.txt", "notes\n");
  dialogs.ExpectSave(dir / "Other.txt");
  TMainForm& f = Create();
  f.Project().LoadProject(dir / "Prog.java", project::Reporting::kCollected);
  Type(PageId::kSource, "// more\r\n");

  f.MenuClick("SaveAs1");

  ASSERT_EQ(dialogs.FileRequests().size(), 1u);
  EXPECT_EQ(dialogs.FileRequests()[0].filter, kFilter);
  EXPECT_EQ(dialogs.FileRequests()[0].initial_path, dir / "Prog.java");
  // The chosen .txt name is turned into .java before anything is written, which is why Other.txt
  // can keep its notes.
  EXPECT_EQ(f.Project().ProjectPath(), dir / "Other.java");
  EXPECT_EQ(f.Title(), "Bramble - Other.java");
  EXPECT_EQ(ReadFile(dir / "Other.java"), "class A {}\r\n// more\r\n");
  EXPECT_EQ(ReadFile(dir / "Other.err"), "");
  EXPECT_EQ(ReadFile(dir / "Other.html"), "<html>\r\n</html>\r\n");
  EXPECT_EQ(ReadFile(dir / "Other.log"), "Day one\r\n");
  EXPECT_TRUE(fs::exists(dir / "Other.jps"));
  EXPECT_EQ(ReadFile(dir / "Other.txt"), "notes\n");
  EXPECT_EQ(ReadFile(dir / "Prog.java"), "class A {}\r\n") << "the old project stays as it was";
  // The path changed from Prog.java to Other.java, and such a change brings up the HTML page; the
  // next test covers when it does not.
  EXPECT_EQ(f.ActivePage(), PageId::kHtml);
  EXPECT_FALSE(f.Project().Modified());
  EXPECT_EQ(Recent(),
            (std::vector<std::string>{dir / "Other.java", dir / "Prog.java", "", "", ""}));
}

TEST_F(LifecycleTest, SaveAsChangesThePageOnlyWhenTheProjectPathChanged) {
  struct Case {
    const char* chosen;
    const char* project;
    PageId page;
  };
  // The comparison is made after the extension is changed. "Prog.txt" becomes "Prog.java", equal
  // to the old path, so the source page stays in front. "PROG.java" differs in letter case alone
  // and still counts as a new path.
  const Case cases[] = {
      {"Prog.java", "Prog.java", PageId::kSource},
      {"PROG.java", "PROG.java", PageId::kHtml},   // letter case counts
      {"Prog.txt", "Prog.java", PageId::kSource},  // the same path once it is ".java"
  };
  MakeProject("Prog");
  for (const Case& c : cases) {
    // The dialog accepts only a file that exists.
    if (!fs::exists(dir / c.chosen)) WriteFile(dir / c.chosen, "");
    dialogs.ExpectSave(dir / c.chosen);
    // A form is created for each case and the project loaded again, so the path and page left by
    // one case do not decide the next.
    TMainForm& f = Create();
    f.Project().LoadProject(dir / "Prog.java", project::Reporting::kCollected);
    f.MenuClick("SaveAs1");
    EXPECT_EQ(f.Project().ProjectPath(), dir / c.project) << c.chosen;
    EXPECT_EQ(f.ActivePage(), c.page) << c.chosen;
    EXPECT_TRUE(fs::exists(dir / ChangeFileExt(c.project, ".jps"))) << c.chosen;
  }
}

TEST_F(LifecycleTest, SaveAsCancelledChangesNothing) {
  MakeProject("Prog");
  dialogs.ExpectSave(std::nullopt);
  TMainForm& f = Create();
  f.Project().LoadProject(dir / "Prog.java", project::Reporting::kCollected);
  Type(PageId::kSource, "x");
  // Taken after typing and before the command, so any file the cancelled Save As created would
  // show up as a difference.
  const Names before = FolderNames(dir.Path());
  f.MenuClick("SaveAs1");
  EXPECT_EQ(f.Project().ProjectPath(), dir / "Prog.java");
  EXPECT_EQ(f.ActivePage(), PageId::kSource);
  EXPECT_TRUE(f.Project().Modified());
  EXPECT_EQ(FolderNames(dir.Path()), before);
  EXPECT_EQ(ReadFile(dir / "Prog.java"), "class A {}\r\n");
}

TEST_F(LifecycleTest, SaveAsWhoseProbeIsGivenUpStillTakesTheChosenPath) {
  MakeProject("Prog");
  // The folder "gone" does not exist, so the write probe warns; false stands for Cancel, which
  // ends the retries.
  dialogs.ExpectSave(dir / "gone/Other.txt").ExpectWarning(false);
  TMainForm& f = Create();
  f.Project().LoadProject(dir / "Prog.java", project::Reporting::kCollected);
  Type(PageId::kSource, "// more\r\n");
  const Names before = FolderNames(dir.Path());

  f.MenuClick("SaveAs1");

  EXPECT_EQ(dialogs.Texts(Box::kWarning), std::vector<std::string>{kProbeWarning});
  EXPECT_EQ(FolderNames(dir.Path()), before);
  // The path moves to the chosen name before the probe has succeeded, and it still ends in .txt
  // here. The title and the recent list stay with the old project because nothing was saved.
  EXPECT_EQ(f.Project().ProjectPath(), dir / "gone/Other.txt");
  EXPECT_EQ(f.Title(), "Bramble - Prog.java");
  EXPECT_EQ(f.ActivePage(), PageId::kHtml);
  EXPECT_TRUE(f.Project().Modified());
  EXPECT_EQ(f.Project().RecentFile(1), dir / "Prog.java");

  // The next Save writes under the chosen name.
  fs::create_directory(dir / "gone");
  // Once the folder exists, an ordinary Save completes what Save As began: the source goes to
  // Other.java, while the title shows the path's own name, Other.txt.
  f.MenuClick("Save1");
  EXPECT_EQ(FolderNames(dir / "gone"), ProjectNames("Other"));
  EXPECT_EQ(ReadFile(dir / "gone/Other.java"), "class A {}\r\n// more\r\n");
  EXPECT_EQ(f.Title(), "Bramble - Other.txt");
}

// ---- the unsaved-changes prompt ----

struct PromptCase {
  const char* name;
  const char* command;  // a menu item, or "Close" for the window's close handler
  ConfirmAnswer answer;
  const char* project;              // ProjectPath afterwards; "@" marks a name in the test folder
  std::vector<const char*> recent;  // names in the test folder
  // Whether the five Draft files must exist afterwards; if false, none of them may.
  bool saved;
  // Whether the project still counts as modified once the command is over.
  bool modified;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class PromptTest : public LifecycleTest, public ::testing::WithParamInterface<PromptCase> {};

// Makes a modified project named Draft, gives the command, answers the prompt, and then compares
// path, recent list, files and modified state with the case.
TEST_P(PromptTest, AnswerDecidesWhetherToSaveAndWhetherToGoOn) {
  const PromptCase& c = GetParam();
  MakeProject("Other");
  WriteRecentFiles({dir / "Other.java"});
  const std::string command = c.command;
  dialogs.ExpectInput("Draft").ExpectConfirm(c.answer);
  // After Cancel the command must stop at the prompt, so no later dialog gets an answer.
  // RecentFile1 and Close need none in any case, as they ask nothing further.
  if (c.answer != ConfirmAnswer::kCancel) {
    if (command == "New1") dialogs.ExpectInput("Next");
    if (command == "Open1") dialogs.ExpectOpen(dir / "Other.java");
  }
  TMainForm& f = Create();
  // This first New meets an unmodified project and brings no prompt, so the scripted confirmation
  // is left for the command under test.
  f.MenuClick("New1");
  Type(PageId::kSource, "int x;\r\n");
  Type(PageId::kHtml, "<p>");

  bool closes = false;
  if (command == "Close") {
    closes = f.FormClose();
  } else {
    f.MenuClick(command);
  }

  EXPECT_EQ(dialogs.Texts(Box::kConfirm),
            std::vector<std::string>{"You haven't saved your changes to the following project:\n"
                                     "Draft.java\nDo you wish to save it now?"});
  const std::string project = c.project;
  // "@Other.java" becomes the full path in the test folder, while "Next.java" is compared as it
  // stands, since a project made by New has no folder in its path.
  EXPECT_EQ(f.Project().ProjectPath(), project[0] == '@' ? dir / project.substr(1) : project);
  std::vector<std::string> recent;
  for (const char* name : c.recent) recent.push_back(dir / name);
  // Fills the expected list up with empty strings, because Recent() returns an element for unused
  // entries as well.
  recent.resize(project::kRecentFileCount);
  EXPECT_EQ(Recent(), recent);
  if (c.saved) {
    EXPECT_EQ(ReadFile(dir / "Draft.java"), "int x;\n");
    EXPECT_EQ(ReadFile(dir / "Draft.html"), "<p>");
    EXPECT_EQ(ReadFile(dir / "Draft.err"), "");
    EXPECT_EQ(ReadFile(dir / "Draft.log"), "");
    EXPECT_TRUE(fs::exists(dir / "Draft.jps"));
  } else {
    for (const std::string& name : ProjectNames("Draft")) {
      EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
  }
  EXPECT_EQ(f.Project().Modified(), c.modified);
  if (command == "Close") {
    // Both Yes and No let the window close; Cancel alone keeps it open.
    EXPECT_EQ(closes, c.answer != ConfirmAnswer::kCancel);
  }
}

using A = ConfirmAnswer;
// OpenYes starts with Other in entry 1. Saving enters Draft above it, and opening Other then puts
// it on top again, giving Other, Draft, Other. In OpenNo nothing is saved, Other is still entry 1,
// and the list stays as it was. NewYes expects the Draft files on disk but no Draft entry in the
// list, whereas CloseYes expects that entry.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, PromptTest,
    ::testing::Values(
        PromptCase{"NewYes", "New1", A::kYes, "Next.java", {"Other.java"}, true, false},
        PromptCase{"NewNo", "New1", A::kNo, "Next.java", {"Other.java"}, false, false},
        PromptCase{"NewCancel", "New1", A::kCancel, "Draft.java", {"Other.java"}, false, true},
        PromptCase{"OpenYes",
                   "Open1",
                   A::kYes,
                   "@Other.java",
                   {"Other.java", "Draft.java", "Other.java"},
                   true,
                   false},
        PromptCase{"OpenNo", "Open1", A::kNo, "@Other.java", {"Other.java"}, false, false},
        PromptCase{"OpenCancel", "Open1", A::kCancel, "Draft.java", {"Other.java"}, false, true},
        PromptCase{"ReopenYes",
                   "RecentFile1",
                   A::kYes,
                   "@Other.java",
                   {"Other.java", "Draft.java", "Other.java"},
                   true,
                   false},
        PromptCase{"ReopenNo", "RecentFile1", A::kNo, "@Other.java", {"Other.java"}, false, false},
        PromptCase{
            "ReopenCancel", "RecentFile1", A::kCancel, "Draft.java", {"Other.java"}, false, true},
        // Closing replaces nothing, so the project stays marked even after Yes.
        PromptCase{
            "CloseYes", "Close", A::kYes, "Draft.java", {"Draft.java", "Other.java"}, true, true},
        PromptCase{"CloseNo", "Close", A::kNo, "Draft.java", {"Other.java"}, false, true},
        PromptCase{"CloseCancel", "Close", A::kCancel, "Draft.java", {"Other.java"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, PromptNamesTheProjectByItsJavaFile) {
  MakeProject("Prog");
  fs::rename(dir / "Prog.java", dir / "Prog.txt");
  dialogs.ExpectConfirm(ConfirmAnswer::kCancel);
  TMainForm& f = Create();
  f.Project().LoadProject(dir / "Prog.txt", project::Reporting::kCollected);
  // A change on the error page alone is enough to bring up the prompt.
  Type(PageId::kErrors, "x");
  EXPECT_FALSE(f.FormClose());
  // The project path ends in .txt, but the prompt names the .java file, which is the one a save
  // would write.
  EXPECT_EQ(dialogs.Texts(Box::kConfirm),
            std::vector<std::string>{"You haven't saved your changes to the following project:\n" +
                                     (dir / "Prog.java") + "\nDo you wish to save it now?"});
}

TEST_F(LifecycleTest, PromptThatCannotSaveStopsTheCommandWithoutProbing) {
  // The project's "folder" is a regular file, so nothing can be written there.
  WriteFile(dir / "plain", "");
  MakeProject("Other");
  WriteRecentFiles({dir / "Other.java"});
  TMainForm& f = Create();
  // The load throws, yet the project path has already been set to the unreachable file. The rest
  // of the test depends on that, because every save now fails.
  EXPECT_THROW(f.Project().LoadProject(dir / "plain/Prog.java", project::Reporting::kCollected),
               std::exception);
  Type(PageId::kSource, "unsaved");
  std::vector<std::string> errors;
  for (const char* command : {"New1", "Open1", "RecentFile1", "Close"}) {
    // Only the prompt and the error box are scripted. A command that went on after the failed save
    // would ask for a name or a file and find no answer waiting.
    dialogs.ExpectConfirm(ConfirmAnswer::kYes).ExpectError();
    if (std::string(command) == "Close") {
      EXPECT_FALSE(f.FormClose());
    } else {
      f.MenuClick(command);
    }
    // The dialogs keep all texts shown so far, so the expected list grows by one error with each
    // command instead of starting again.
    errors.push_back("Cannot create file " + (dir / "plain/Prog.java") + ".");
    EXPECT_EQ(dialogs.Texts(Box::kError), errors) << command;
    EXPECT_EQ(f.Project().ProjectPath(), dir / "plain/Prog.java") << command;
    EXPECT_EQ(PageOf(PageId::kSource).Text(), "unsaved") << command;
    EXPECT_TRUE(f.Project().Modified()) << command;
  }
  // Saving from the prompt goes straight to writing the files. The write-protection warning, which
  // the menu's Save shows for such a folder, must not appear.
  EXPECT_TRUE(dialogs.Texts(Box::kWarning).empty());
  EXPECT_EQ(Recent()[0], dir / "Other.java");
}

// ---- the recent-file list ----

TEST_F(LifecycleTest, RecentListShiftsDownAndKeepsDuplicatesFurtherDown) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int reopen;  // the entry clicked; 0 opens through the Open dialog
    std::vector<std::string> after;
  };
  const std::string prog = dir / "Prog.java";
  // Only entry 1 is compared with the opened path, without regard to letter case: PROG.JAVA there
  // counts as Prog.java and keeps its spelling. A match further down is not removed, so reopening
  // entry 3 puts the path in front, moves the old copy to entry 4 and pushes "/a/5.java" off the
  // end.
  const Case cases[] = {
      {"full list: the fifth drops off",
       {"/a/1.java", "/a/2.java", "/a/3.java", "/a/4.java", "/a/5.java"},
       0,
       {prog, "/a/1.java", "/a/2.java", "/a/3.java", "/a/4.java"}},
      {"short list: empty entries stay hidden",
       {"/a/1.java", "/a/2.java"},
       0,
       {prog, "/a/1.java", "/a/2.java", "", ""}},
      {"entry 1 in other letter case",
       {dir / "PROG.JAVA", "/a/2.java"},
       0,
       {dir / "PROG.JAVA", "/a/2.java", "", "", ""}},
      {"entry 3 reopened",
       {"/a/1.java", "/a/2.java", prog, "/a/4.java", "/a/5.java"},
       3,
       {prog, "/a/1.java", "/a/2.java", prog, "/a/4.java"}},
  };
  MakeProject("Prog");
  for (const Case& c : cases) {
    // The list has to be rewritten before the next form is created, since the previous case's open
    // has changed it.
    WriteRecentFiles(c.before);
    if (c.reopen == 0) dialogs.ExpectOpen(prog);
    TMainForm& f = Create();
    f.MenuClick(c.reopen == 0 ? "Open1" : "RecentFile" + std::to_string(c.reopen));
    ASSERT_EQ(f.Project().ProjectPath(), prog) << c.name;
    for (int entry = 1; entry <= project::kRecentFileCount; ++entry) {
      // Menu entries count from 1 and the vector from 0.
      const std::string& path = c.after[entry - 1];
      const MenuItem& item = f.Menus().Item("RecentFile" + std::to_string(entry));
      // The hint carries the plain path, whereas the caption adds the entry's number with its "&"
      // shortcut mark and two spaces, as in "&1  /a/1.java".
      EXPECT_EQ(item.hint, path) << c.name << ", entry " << entry;
      EXPECT_EQ(item.visible, !path.empty()) << c.name << ", entry " << entry;
      EXPECT_EQ(item.enabled, !path.empty()) << c.name << ", entry " << entry;
      if (!path.empty()) {
        EXPECT_EQ(item.caption, "&" + std::to_string(entry) + "  " + path)
            << c.name << ", entry " << entry;
      }
    }
  }
}

// ---- the write probe ----

TEST_F(LifecycleTest, ProbeOfAFolderThatCannotBeWrittenRetriesUntilGivenUp) {
  // Root ignores permission bits, so the folders here cannot be written
  // because they are missing or are no folders at all.
  WriteFile(dir / "plain", "");
  // Collects the warnings of both rounds, because the dialogs keep earlier texts: two after the
  // first name, four after the second.
  std::vector<std::string> warnings;
  for (const char* name : {"missing/Prog", "plain/Prog"}) {
    // The first warning is answered OK and the second Cancel, so each round probes twice and then
    // gives up.
    dialogs.ExpectInput(name).ExpectWarning(true).ExpectWarning(false);
    TMainForm& f = Create();
    f.MenuClick("New1");
    Type(PageId::kSource, "class Prog {}");
    const Names before = FolderNames(dir.Path());
    f.MenuClick("Save1");
    warnings.insert(warnings.end(), 2, kProbeWarning);
    EXPECT_EQ(dialogs.Texts(Box::kWarning), warnings) << name;
    // Giving up at the probe ends the save before any page file is tried, so no "Cannot create
    // file" box follows.
    EXPECT_TRUE(dialogs.Texts(Box::kError).empty()) << name;
    EXPECT_EQ(FolderNames(dir.Path()), before) << name;
    EXPECT_TRUE(f.Project().Modified()) << name;
    EXPECT_EQ(f.Project().RecentFile(1), "") << name;
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "plain"));
}

// Makes the missing folder while the probe's warning is up, as a person who
// fixes the disk before pressing OK.
class FolderMakingDialogs : public ScriptedDialogs {
 public:
  explicit FolderMakingDialogs(std::string folder) : folder_(std::move(folder)) {}
  bool Warning(const std::string& text) override {
    // The folder is made before the answer is returned, so the retry that follows OK already finds
    // it. Calling this again would do no harm, since create_directory accepts a folder that
    // exists.
    fs::create_directory(folder_);
    return ScriptedDialogs::Warning(text);
  }

 private:
  std::string folder_;
};

TEST_F(LifecycleTest, ProbeRetrySucceedsOnceTheFolderCanBeWritten) {
  FolderMakingDialogs retry_dialogs(dir / "later");
  retry_dialogs.ExpectInput("later/Prog").ExpectWarning(true);
  // Built by hand because this test needs its own dialogs, so FormCreate has to be called here
  // too. The form gets the fixture's pages, which is why Type() still reaches them. Recent() reads
  // the fixture's form instead of this one, so the checks below ask f directly.
  TMainForm f(TextPages{&pages[0], &pages[1], &pages[2], &pages[3]}, retry_dialogs, retry_dialogs,
              *platform);
  f.FormCreate();
  f.MenuClick("New1");
  Type(PageId::kSource, "class Prog {}\r\n");
  f.MenuClick("Save1");
  // Exactly one warning shows that the first probe failed and the retry went through.
  EXPECT_EQ(retry_dialogs.Texts(Box::kWarning).size(), 1u);
  EXPECT_EQ(FolderNames(dir / "later"), ProjectNames("Prog"));
  EXPECT_EQ(ReadFile(dir / "later/Prog.java"), "class Prog {}\n");
  EXPECT_EQ(f.Project().RecentFile(1), dir / "later/Prog.java");
  EXPECT_FALSE(f.Project().Modified());
}

}  // namespace
}  // namespace bramble::testing
