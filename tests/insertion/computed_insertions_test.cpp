// Color Code, Date & Time, Build & Build Time and File Name: texts that
// replace a page's selection.
#include "insertion/computed_insertions.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <filesystem>
#include <string>

#include "insertion_fixture.hpp"

namespace bramble::testing {
namespace {

using insertion::BuildFigures;
using insertion::ColorRequest;
using insertion::ColorResult;
using insertion::CustomColors;
using insertion::FileNameRequest;
using insertion::FileNameResult;

TEST(ComputedTextTest, ColorCodes) {
  struct Case {
    Rgb color;
    const char* text;
  };
  // The last colour has three different components with one, two and three digits, so a swapped
  // order or padded numbers would show.
  const Case cases[] = {
      {{0, 0, 0}, "new Color(0, 0, 0)"},
      {{255, 255, 255}, "new Color(255, 255, 255)"},
      {{255, 128, 0}, "new Color(255, 128, 0)"},
      {{7, 42, 200}, "new Color(7, 42, 200)"},
  };
  for (const Case& c : cases) EXPECT_EQ(insertion::ColorCodeText(c.color), c.text);
}

TEST(ComputedTextTest, BuildFigures) {
  // The first figure is the build count and the second the minutes. 2147483647 is the largest
  // signed 32-bit value and must come out without wrapping.
  EXPECT_EQ(insertion::BuildText({0, 0}), "0 (0 minutes)");
  EXPECT_EQ(insertion::BuildText({12, 345}), "12 (345 minutes)");
  EXPECT_EQ(insertion::BuildText({1, 2147483647}), "1 (2147483647 minutes)");
}

TEST(ComputedTextTest, DatesInTheCLocaleUseEnglishMonthNames) {
  // A null locale argument only queries the setting. The result is copied into a string because a
  // later setlocale call may overwrite the buffer it points to.
  const std::string saved = std::setlocale(LC_TIME, nullptr);
  std::setlocale(LC_TIME, "C");
  struct Case {
    int day, month, year, hour, minute;
    const char* text;
  };
  const Case cases[] = {
      {5, 3, 2001, 14, 7, "05 Mar 2001  14:07"},
      {1, 1, 2024, 0, 0, "01 Jan 2024  00:00"},
      {31, 12, 1999, 23, 59, "31 Dec 1999  23:59"},
      {9, 9, 987, 9, 5, "09 Sep 0987  09:05"},  // four-digit year even then
  };
  for (const Case& c : cases) {
    std::tm local{};
    local.tm_mday = c.day;
    // std::tm counts months from 0 and years from 1900, so March 2001 is stored as 2 and 101, and
    // the year 987 as -913.
    local.tm_mon = c.month - 1;
    local.tm_year = c.year - 1900;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    EXPECT_EQ(insertion::DateTimeText(local), c.text);
  }
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one. The checks above are EXPECT and not ASSERT, so a mismatch does not skip this line.
  std::setlocale(LC_TIME, saved.c_str());
}

TEST(ComputedTextTest, TheChosenFileNameIsExpandedAndMadeRelativeOnRequest) {
  struct Case {
    FileNameResult entered;
    const char* base;
    const char* cwd;
    const char* chosen;
  };
  // A relative name is first completed from the current folder, and "." and ".." are folded away.
  // If relative is ticked and there is a base, the result is then expressed from that base:
  // "../lib/./a.jar" becomes /work/lib/a.jar and then "../lib/a.jar". An empty entry stays empty
  // and does not turn into the current folder.
  const Case cases[] = {
      {{"/work/proj/logo.gif", false}, "/work/proj/", "/tmp", "/work/proj/logo.gif"},
      {{"/work/proj/logo.gif", true}, "/work/proj/", "/tmp", "logo.gif"},
      {{"img/logo.gif", false}, "/work/proj/", "/work/proj", "/work/proj/img/logo.gif"},
      {{"../lib/./a.jar", true}, "/work/proj/", "/work/proj/", "../lib/a.jar"},
      {{"./x/../a.txt", false}, "", "/home/ann", "/home/ann/a.txt"},
      {{"/x/a.txt", true}, "", "/home/ann", "/x/a.txt"},  // never saved: no base
      {{"", false}, "/work/proj/", "/tmp", ""},
      {{"", true}, "/work/proj/", "/tmp", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(insertion::ChosenFileName(c.entered, c.base, c.cwd), c.chosen)
        << c.entered.file_name << (c.entered.relative ? " relative" : "");
  }
}

class ComputedInsertionTest : public InsertionFixture {
 protected:
  static CustomColors Filled(Rgb color) {
    CustomColors colors;
    colors.fill(color);
    return colors;
  }
};

TEST_F(ComputedInsertionTest, ColorCodeReplacesTheSelectionAndKeepsTheLastChoice) {
  Start();
  // "Color c = " is 10 characters long, so the selection covers exactly "old".
  SetSource("Color c = old;\r\n", 10, 3);
  CustomColors custom = Filled({255, 255, 255});
  custom[3] = {10, 20, 30};
  // The answer is set up before the click because the dialog is opened and answered within
  // MenuClick. The one altered custom colour makes it visible later whether the whole set was
  // kept.
  dialogs.ExpectForm<ColorRequest>(ColorResult{{255, 128, 0}, custom});
  form->MenuClick("ColorCode1");
  EXPECT_EQ(Source().Text(), "Color c = new Color(255, 128, 0);\r\n");
  // The inserted text has 22 characters, and the caret must stand right behind it with nothing
  // selected.
  EXPECT_EQ(Source().SelStart(), 10 + 22);
  EXPECT_EQ(Source().SelLength(), 0);

  // Cancel inserts nothing and forgets nothing.
  dialogs.ExpectForm<ColorRequest>(std::nullopt);
  // The caret is still at 32 after the cancel, which is why the next colour lands directly behind
  // the first one.
  form->MenuClick("ColorCode1");
  EXPECT_EQ(Source().Text(), "Color c = new Color(255, 128, 0);\r\n");
  dialogs.ExpectForm<ColorRequest>(ColorResult{{0, 0, 0}, custom});
  form->MenuClick("ColorCode1");
  EXPECT_EQ(Source().Text(), "Color c = new Color(255, 128, 0)new Color(0, 0, 0);\r\n");

  const std::vector<ColorRequest> shown = dialogs.FormRequests<ColorRequest>();
  ASSERT_EQ(shown.size(), 3u);
  // The first use starts on black with sixteen white custom colours.
  EXPECT_EQ(shown[0].color, (Rgb{0, 0, 0}));
  EXPECT_EQ(shown[0].custom_colors, Filled({255, 255, 255}));
  // Both later dialogs must open with the colour and custom colours confirmed the first time. The
  // third request shows that the cancel in between did not reset them.
  for (size_t later : {1u, 2u}) {
    EXPECT_EQ(shown[later].color, (Rgb{255, 128, 0}));
    EXPECT_EQ(shown[later].custom_colors, custom);
  }
}

TEST_F(ComputedInsertionTest, DateAndTimeGoIntoTheLogbookWithoutALineBreak) {
  Start();
  // The Source page gets text of its own so that the last check can show the insertion went to the
  // current page alone.
  SetSource("source\r\n", 0);
  Logbook().Load("Day one: \r\n");
  Logbook().SetSelection(9, 0);
  form->PageControlChange(PageId::kLogbook);
  // The minute may turn over during the click, so the clock is read on both sides of it and the
  // text may match either reading.
  const std::time_t before = std::time(nullptr);
  form->MenuClick("DateTime1");
  const std::time_t after = std::time(nullptr);
  auto text_at = [](std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return insertion::DateTimeText(local);
  };
  // Cuts away the 9 characters of "Day one: " in front and the 2 of the closing line break, which
  // leaves just the insertion.
  const std::string inserted = Logbook().Text().substr(9, Logbook().Text().size() - 9 - 2);
  EXPECT_TRUE(inserted == text_at(before) || inserted == text_at(after)) << inserted;
  // The date takes 11 characters, the gap 2 and the time 5. This counts on an abbreviated month
  // name of three bytes, as in the C locale.
  EXPECT_EQ(inserted.size(), 18u) << inserted;
  EXPECT_EQ(Logbook().SelStart(), 9 + static_cast<int64_t>(inserted.size()));
  // The closing line break does not count as the start of a second line, so the text is still one
  // line.
  EXPECT_EQ(Logbook().LineCount(), 1);
  EXPECT_EQ(Source().Text(), "source\r\n");
}

TEST_F(ComputedInsertionTest, BuildFiguresComeFromTheOpenProject) {
  struct Case {
    const char* jps;
    const char* text;
  };
  const Case cases[] = {
      {"[ProgrammingInfo]\nBuild=12\nBuildTime=345\n", "12 (345 minutes)"},
      {"[ProgrammingInfo]\nBuild=0\nBuildTime=0\n", "0 (0 minutes)"},
  };
  for (const Case& c : cases) {
    Start();
    // The third argument is the project's settings text, from which the two figures are read.
    // Zeros must be written out like other figures and not give an empty insertion.
    OpenProject("Hello", "class Hello {}\r\n", c.jps);
    Logbook().Load("Builds: XX\r\n");
    // Selects the "XX" behind the 8 characters of "Builds: ", so the figures replace it and the
    // line break stays.
    Logbook().SetSelection(8, 2);
    form->PageControlChange(PageId::kLogbook);
    form->MenuClick("BuildBuildTime1");
    EXPECT_EQ(Logbook().Text(), std::string("Builds: ") + c.text + "\r\n");
  }
}

TEST_F(ComputedInsertionTest, TheBuildFiguresFollowACompile) {
  Start();
  OpenProject("Hello", "class Hello {}\r\n", "[ProgrammingInfo]\nBuild=4\nBuildTime=9\n");
  // The compile raises the build count from 4 to 5 and leaves the 9 minutes alone. The insertion
  // must use the current figures and not those read when the project was opened.
  form->MenuClick("Compile2");
  form->PageControlChange(PageId::kLogbook);
  // Emptied after the compile, so the whole page text is the insertion, and a trailing line break
  // would fail the check.
  Logbook().Load("");
  form->MenuClick("BuildBuildTime1");
  EXPECT_EQ(Logbook().Text(), "5 (9 minutes)");
}

TEST_F(ComputedInsertionTest, FileNameIsRelativeToTheSourceFolderWhenTicked) {
  Start();
  std::filesystem::create_directory(dir / "proj");
  WriteFile(dir / "proj/Hello.java", "");
  WriteFile(dir / "proj/Hello.err", "");
  WriteFile(dir / "proj/Hello.html", "");
  WriteFile(dir / "proj/Hello.log", "");
  // The load gives the project a source folder, which serves as the base for relative names in the
  // cases below.
  form->Project().LoadProject(dir / "proj/Hello.java", project::Reporting::kCollected);
  struct Case {
    FileNameResult entered;
    std::string inserted;
  };
  // The test creates neither logo.gif nor the img and pics folders, so the names have to be worked
  // out without the files being there.
  const Case cases[] = {
      {{dir / "proj/logo.gif", false}, dir / "proj/logo.gif"},
      {{dir / "proj/logo.gif", true}, "logo.gif"},
      {{dir / "img/logo.gif", true}, "../img/logo.gif"},
      // A typed relative name is taken from the editor's current folder,
      // which a project load made the project's.
      {{"pics/../logo.gif", false}, dir / "proj/logo.gif"},
  };
  for (const Case& c : cases) {
    // The selection covers "old" behind the 7 characters up to and including the opening quote, so
    // both quotes must survive. Setting the text again gives each case the same start.
    SetSource("src = \"old\";\r\n", 7, 3);
    dialogs.ExpectForm<FileNameRequest>(c.entered);
    form->MenuClick("FileName1");
    EXPECT_EQ(Source().Text(), "src = \"" + c.inserted + "\";\r\n") << c.entered.file_name;
    EXPECT_EQ(Source().SelStart(), 7 + static_cast<int64_t>(c.inserted.size()));
  }
  // The base offered to the dialog is the source folder with its trailing slash, whatever the case
  // then enters.
  for (const FileNameRequest& request : dialogs.FormRequests<FileNameRequest>()) {
    EXPECT_EQ(request.base_directory, dir / "proj/");
  }
}

TEST_F(ComputedInsertionTest, FileNameOfAnUnsavedProjectHasNoBase) {
  Start();
  SetSource("x\r\n", 0);
  // Relative is ticked, yet with an empty base there is nothing to express the name from, so it
  // goes in as the full path, in front of the "x".
  dialogs.ExpectForm<FileNameRequest>(FileNameResult{"/opt/a.txt", true});
  form->MenuClick("FileName1");
  EXPECT_EQ(dialogs.FormRequests<FileNameRequest>().at(0).base_directory, "");
  EXPECT_EQ(Source().Text(), "/opt/a.txtx\r\n");
}

TEST_F(ComputedInsertionTest, FileNameConfirmedEmptyDeletesTheSelectionAndCancelDoesNothing) {
  Start();
  SetSource("keep this\r\n", 4, 5);
  // std::nullopt stands for a cancelled dialog and must leave the text, the selection and the
  // modified flag as they were. An empty file name is a confirmed answer and counts as replacement
  // text.
  dialogs.ExpectForm<FileNameRequest>(std::nullopt);
  form->MenuClick("FileName1");
  EXPECT_EQ(Source().Text(), "keep this\r\n");
  EXPECT_EQ(Source().SelLength(), 5);
  EXPECT_FALSE(form->Project().Modified());

  dialogs.ExpectForm<FileNameRequest>(FileNameResult{"", true});
  form->MenuClick("FileName1");
  // The selection is the 5 characters " this", including the space, so replacing it with nothing
  // leaves "keep" and the caret at 4.
  EXPECT_EQ(Source().Text(), "keep\r\n");
  EXPECT_EQ(Source().SelStart(), 4);
}

}  // namespace
}  // namespace bramble::testing
