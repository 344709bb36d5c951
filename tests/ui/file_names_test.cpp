// Paths between the logic's bytes and Qt's text: a file name that is no
// valid UTF-8 reads in the window as Latin-1, and a path chosen in a dialog
// reaches the logic as the bytes of the file the dialog showed.
#include "ui/file_names.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"
#include "window_fixture.hpp"

namespace {

using bramble::testing::TempDir;
using bramble::testing::WriteFile;

TEST(ChosenPathBytes, GivesTheBytesOfTheFileTheDialogShowed) {
  TempDir dir;
  std::filesystem::create_directory(dir / "D\xFCr");        // Latin-1 folder
  std::filesystem::create_directory(dir / "Tw\xC3\xADns");  // UTF-8 folder
  const std::string files[] = {
      "Caf\xE9.java",              // Latin-1: no valid UTF-8
      "Caf\xC3\xA9 utf8.java",     // UTF-8
      "D\xFCr/Caf\xE9 & co.java",  // both parts lost bytes
      "Tw\xC3\xADns/plain.java",
  };
  for (const std::string& file : files) WriteFile(dir / file, "x");
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const QString shown = PathForQt(dir / file);
    EXPECT_EQ(ChosenPathBytes(shown), dir / file);
  }
  // A name typed for a file still to come is taken as typed.
  EXPECT_EQ(ChosenPathBytes(PathForQt(dir / "New \xC3\xA9.java")), dir / "New \xC3\xA9.java");
}

TEST(ChosenPathBytes, TwoFilesThatReadTheSameGiveNeither) {
  TempDir dir;
  WriteFile(dir / "N\xE8.java", "x");
  WriteFile(dir / "N\xE9.java", "x");
  const QString shown = PathForQt(dir / "N\xE9.java");
  ASSERT_EQ(shown, PathForQt(dir / "N\xE8.java"));
  // Nothing tells which one the person saw, so the path names no file and
  // opening it fails with the path in its message rather than opening a
  // file the person did not pick.
  EXPECT_EQ(ChosenPathBytes(shown), QFile::encodeName(shown).toStdString());
  EXPECT_FALSE(std::filesystem::exists(ChosenPathBytes(shown)));
}

class FileNameWindowTest : public bramble::testing::WindowFixture {};

TEST_F(FileNameWindowTest, TitleAndRecentFilesShowTheLettersOfAnyFileName) {
  struct Case {
    const char* base;
    QString title;
  };
  const Case cases[] = {
      {"\303\234ber", QStringLiteral("Bramble - \u00DCber.java")},
      // A Latin-1 name shows its letter, not a replacement mark.
      {"R&D Caf\xE9", QStringLiteral("Bramble - R&D Caf\u00E9.java")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    const std::string java = MakeProject(c.base);
    window.reset();
    Open({java});
    EXPECT_EQ(window->windowTitle(), c.title);
    // The menu shows a path's own "&" as written, and the item keeps the
    // path's own bytes for opening it again.
    const QString menu_text = window->Action("RecentFile1")->text();
    EXPECT_EQ(menu_text, QStringLiteral("&1  ") +
                             FileNameText(java).replace(QLatin1Char('&'), QStringLiteral("&&")));
    EXPECT_FALSE(menu_text.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(window->Form().Project().RecentFile(1), java);
  }
}

}  // namespace
