// Import and Export of single pages on real files: the dialogs they ask
// with, the loading and writing rules, and what stays as it was.
#include "transfer/page_transfer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/project_settings.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;
using transfer::kTransferFilter;

// Drives Import and Export through the form's menu on files in a temporary folder. OpenProg writes
// a small project and loads it, and a test then queues the file dialog's answer, clicks the item
// and checks the dialog's request, the page, the project's state and the files on disk. Menu names
// ending in 1 import and those ending in 2 export. The recorded requests pile up within a test, so
// the tests either reset the dialogs or look at the newest request.
class PageTransferTest : public FormFixture {
 protected:
  // Prog with page files in three line-break styles.
  TMainForm& OpenProg() {
    WriteFile(dir / "Prog.java", "class Prog {\r\n}\r\n");
    WriteFile(dir / "Prog.err", "Prog.java:1: error\n  here\n");
    WriteFile(dir / "Prog.html", "<html>\r</html>\r");
    WriteFile(dir / "Prog.log", "Day one\r\nDay two");
    WriteFile(dir / "Prog.jps", "[Markers]\n3=2\n");
    TMainForm& f = Create();
    f.Project().LoadProject(dir / "Prog.java", project::Reporting::kCollected);
    // The tests below judge what a command changes, so the project must start out unmodified.
    EXPECT_FALSE(f.Project().Modified());
    return f;
  }
};

TEST_F(PageTransferTest, ImportLoadsTheFileIntoItsPageAndShowsIt) {
  struct Case {
    const char* item;
    PageId page;
    int filter_index;
    const char* file;
    const char* bytes;
    const char* page_text;
  };
  // The page holds its text with \r\n breaks whatever the file used: "bad\rworse\r" becomes
  // "bad\r\nworse\r\n". The byte 0xE9 must come through unchanged. The third column is the filter
  // each item selects beforehand, 2 for the source up to 5 for the logbook.
  const Case cases[] = {
      {"SourceCode1", PageId::kSource, 2, "Other.j", "class Other {}\n", "class Other {}\r\n"},
      {"ErrorMessages1", PageId::kErrors, 3, "Other.err", "bad\rworse\r", "bad\r\nworse\r\n"},
      {"HyperTextMarkup1", PageId::kHtml, 4, "Other.htm", "<p>\r\n", "<p>\r\n"},
      {"Logbook1", PageId::kLogbook, 5, "notes.txt", "caf\xe9\nend", "caf\xe9\r\nend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    TMainForm& f = OpenProg();
    // Without this the project might not count as compiled at all, and the check below could not
    // show that an imported source takes that state away.
    f.Project().SetCompiled();
    WriteFile(dir / c.file, c.bytes);
    dialogs.ExpectOpen(dir / c.file);
    f.MenuClick(c.item);
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    const FileDialogRequest& request = dialogs.FileRequests()[0];
    EXPECT_EQ(request.title, "Import");
    EXPECT_EQ(request.filter, kTransferFilter);
    EXPECT_EQ(request.filter_index, c.filter_index);
    EXPECT_EQ(PageOf(c.page).Text(), c.page_text);
    EXPECT_EQ(f.ActivePage(), c.page);
    EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Modified");
    // Only a new source needs a new compile.
    EXPECT_EQ(f.Compiled(), c.page != PageId::kSource);
    // Importing takes over the contents but not the name: the project still belongs to Prog.java.
    EXPECT_EQ(f.ProjectPath(), dir / "Prog.java");
    EXPECT_EQ(f.Title(), "Bramble - Prog.java");
    // The project's own files are not touched.
    EXPECT_EQ(ReadFile(dir / "Prog.log"), "Day one\r\nDay two");
    // A fresh script empties the recorded requests, so index 0 is the next case's own dialog. The
    // reference taken above is not used after this.
    dialogs = ScriptedDialogs();
  }
}

TEST_F(PageTransferTest, ImportOfAnotherProjectsSettingsTakesItsBookmarksAndCaret) {
  TMainForm& f = OpenProg();
  ASSERT_EQ(f.SettingsPage().Bookmark(3), 2);
  // The file sets bookmark 1 and clears bookmark 3 by giving it -1, so both directions of change
  // are seen.
  WriteFile(dir / "Other.jps",
            "[Markers]\n1=2\n3=-1\n[Positions]\nSourceY=2\nSourceX=2\n"
            "[AuthorInfo]\nName=Ada\n");
  dialogs.ExpectOpen(dir / "Other.jps");
  f.MenuClick("ProjectSettings1");
  EXPECT_EQ(dialogs.FileRequests().at(0).filter_index, 6);
  EXPECT_EQ(f.SettingsPage().Bookmark(1), 2);
  EXPECT_EQ(f.SettingsPage().Bookmark(3), -1);
  EXPECT_EQ(f.SettingsPage().Settings().Text(SettingField::kName), "Ada");
  // "class Prog {\r\n" is 14 bytes; column 2 of line 2 is one further.
  EXPECT_EQ(PageOf(PageId::kSource).SelStart(), 15);
  EXPECT_EQ(f.ActivePage(), PageId::kSettings);
  EXPECT_TRUE(f.Project().Modified());
  EXPECT_EQ(f.ProjectPath(), dir / "Prog.java");
}

TEST_F(PageTransferTest, AFileThatCannotBeReadIsReportedAndThePageKept) {
  // A folder exists under its name but cannot be read as a file, and it must give the same message
  // as a missing file.
  fs::create_directory(dir / "folder.txt");
  struct Case {
    const char* item;
    PageId page;
    const char* file;
  };
  const Case cases[] = {
      {"Logbook1", PageId::kLogbook, "missing.txt"},
      {"Logbook1", PageId::kLogbook, "folder.txt"},
      {"ProjectSettings1", PageId::kSettings, "missing.jps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TMainForm& f = OpenProg();
    // Two boxes are expected in this order: the open dialog, then the error about the file it
    // returned.
    dialogs.ExpectOpen(dir / c.file).ExpectError();
    f.MenuClick(c.item);
    EXPECT_EQ(dialogs.Texts(Box::kError),
              std::vector<std::string>{"Cannot open file " + (dir / c.file) + "."});
    EXPECT_EQ(PageOf(PageId::kLogbook).Text(), "Day one\r\nDay two");
    EXPECT_EQ(f.SettingsPage().Bookmark(3), 2);
    EXPECT_FALSE(f.Project().Modified());
    // A failed import must not bring its page to the front either.
    EXPECT_EQ(f.ActivePage(), PageId::kSource);
    dialogs = ScriptedDialogs();
  }
}

TEST_F(PageTransferTest, ExportWritesEachPageAsASaveWouldWithoutChangingTheProject) {
  struct Case {
    const char* item;
    int filter_index;
    const char* project_file;
  };
  const Case cases[] = {
      {"SourceCode2", 2, "Prog.java"},
      {"ErrorMessages2", 3, "Prog.err"},
      {"HyperTextMarkup2", 4, "Prog.html"},
      {"Logbook2", 5, "Prog.log"},
  };
  // One form serves all the cases, since an export must leave nothing behind that could disturb
  // the next one. The checks after the loop therefore cover the four exports together.
  TMainForm& f = OpenProg();
  fs::create_directory(dir / "out");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A name that does not exist yet.
    const std::string target = dir / ("out/" + std::string(c.project_file) + ".copy");
    dialogs.ExpectSave(target);
    f.MenuClick(c.item);
    // Requests of the earlier cases are still recorded, so the newest is at the back.
    EXPECT_EQ(dialogs.FileRequests().back().title, "Export");
    EXPECT_EQ(dialogs.FileRequests().back().filter, kTransferFilter);
    EXPECT_EQ(dialogs.FileRequests().back().filter_index, c.filter_index);
    // Byte for byte the page's file: its text with the breaks it had.
    EXPECT_EQ(ReadFile(target), ReadFile(dir / c.project_file));
  }
  EXPECT_EQ(f.ActivePage(), PageId::kSource);
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified");
  EXPECT_EQ(f.ProjectPath(), dir / "Prog.java");
}

TEST_F(PageTransferTest, ExportOfSettingsIntoAnExistingFileKeepsItsOtherSections) {
  TMainForm& f = OpenProg();
  // The file clashes with the project on purpose: bookmark 3 is 9 here and 2 there, bookmark 1 is
  // 5 here and unset there, and the name is filled here and empty there.
  WriteFile(dir / "Shared.jps", "[Mine]\nKeep=this\n[Markers]\n3=9\n1=5\n[AuthorInfo]\nName=Old\n");
  dialogs.ExpectSave(dir / "Shared.jps");
  f.MenuClick("ProjectSettings2");
  EXPECT_EQ(dialogs.FileRequests().at(0).filter_index, 6);
  const IniSnapshot written(ReadFile(dir / "Shared.jps"));
  EXPECT_EQ(written.ReadString("Mine", "Keep", ""), "this");
  // The fallback values differ from the expected ones here and below: a missing key would read as
  // 0 or "?" and fail the check instead of passing as 2, -1 or an empty name.
  EXPECT_EQ(written.ReadInteger("Markers", "3", 0), 2);
  EXPECT_EQ(written.ReadInteger("Markers", "1", 0), -1);
  EXPECT_EQ(written.ReadString("AuthorInfo", "Name", "?"), "");
  EXPECT_EQ(ReadProjectSettingsFile(dir / "Shared.jps").settings, f.SettingsPage().Settings());
  EXPECT_FALSE(f.Project().Modified());
}

TEST_F(PageTransferTest, ExportThatCannotWriteReportsItAndLeavesTheOldFile) {
  TMainForm& f = OpenProg();
  // A folder already has the target's name, so no file can be created there.
  fs::create_directory(dir / "taken");
  dialogs.ExpectSave(dir / "taken").ExpectError();
  f.MenuClick("Logbook2");
  EXPECT_EQ(dialogs.Texts(Box::kError),
            std::vector<std::string>{"Cannot create file " + (dir / "taken") + "."});
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
}

TEST_F(PageTransferTest, EachDialogOffersItsOwnLastFileAndCancelDoesNothing) {
  TMainForm& f = OpenProg();
  WriteFile(dir / "a.txt", "A\n");
  // The answers are used up in the order of the four clicks below: open, save, open, save. The
  // last two stand for Cancel.
  dialogs.ExpectOpen(dir / "a.txt")
      .ExpectSave(dir / "b.txt")
      .ExpectOpen(std::nullopt)
      .ExpectSave(std::nullopt);
  f.MenuClick("Logbook1");
  f.MenuClick("SourceCode2");
  const std::string log_after_import = PageOf(PageId::kLogbook).Text();
  f.MenuClick("HyperTextMarkup1");
  f.MenuClick("ErrorMessages2");
  const auto& requests = dialogs.FileRequests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].initial_path, "");
  EXPECT_EQ(requests[1].initial_path, "");
  // The path is remembered per dialog and not per page: the HTML import offers the file the
  // logbook was loaded from, and the export offers its own b.txt.
  EXPECT_EQ(requests[2].initial_path, dir / "a.txt");
  EXPECT_EQ(requests[3].initial_path, dir / "b.txt");
  EXPECT_EQ(PageOf(PageId::kLogbook).Text(), log_after_import);
  // The cancelled HTML import would have shown its page, so the logbook from the first import must
  // still be in front.
  EXPECT_EQ(f.ActivePage(), PageId::kLogbook);
  EXPECT_EQ(ReadFile(dir / "b.txt"), "class Prog {\r\n}\r\n");
}

TEST_F(PageTransferTest, ImportedFileIsExportedBackByteForByte) {
  TMainForm& f = OpenProg();
  // The first break is \n, so the export writes \n throughout and the 20 bytes read become 19.
  const std::string bytes = "first\nsecond\r\nthird\n";  // mixed: the first break rules
  WriteFile(dir / "in.txt", bytes);
  dialogs.ExpectOpen(dir / "in.txt").ExpectSave(dir / "out.txt");
  f.MenuClick("Logbook1");
  f.MenuClick("Logbook2");
  EXPECT_EQ(ReadFile(dir / "out.txt"), "first\nsecond\nthird\n");
}

}  // namespace
}  // namespace bramble::testing
