// Start-up with a settings or language file too large to read: the editor
// starts with the defaults, says so once in a box naming the file, and
// leaves the file as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

constexpr off_t kMegabyte = off_t{1} << 20;
constexpr off_t kLimit = 16 * kMegabyte;

// A language file whose first keys would rename the File menu.
const std::string kLanguageHead = "[File1]\nFile1.Caption=&Datei\nNew1.Caption=&Neu\n";
// A settings file that would hide the Options menu.
const std::string kSettingsHead = "[General]\nNoOptions=1\n";

// head, then filled up to size: with real lines, or as a hole of the file
// system that costs no disk.
void MakeFile(const std::string& path, const std::string& head, off_t size, bool sparse) {
  if (sparse) {
    WriteFile(path, head);
    ASSERT_EQ(truncate(path.c_str(), size), 0);
    return;
  }
  std::string bytes = head;
  const std::string line = ";" + std::string(62, 'x') + "\n";
  bytes.reserve(static_cast<size_t>(size));
  while (bytes.size() + line.size() <= static_cast<size_t>(size)) bytes += line;
  bytes.append(static_cast<size_t>(size) - bytes.size(), ';');
  WriteFile(path, bytes);
}

off_t SizeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

class TooLargeFilesTest : public FormFixture {
 protected:
  std::string LanguagePath() const { return dir / "bramble.lng"; }
  std::string LanguageText() const {
    return "The language file " + LanguagePath() +
           " is larger than 16 MB, so it was not read: the menus keep their built-in captions.";
  }
  std::string SettingsText() const {
    return "The settings file " + IniPath() +
           " is larger than 16 MB, so it was not read: Bramble starts with the default settings "
           "and leaves the file as it is.";
  }
};

TEST_F(TooLargeFilesTest, ALanguageFileTooLargeKeepsTheCaptionsAndIsNamedOnce) {
  struct Case {
    const char* what;
    off_t size;
    bool sparse;
  };
  const Case cases[] = {
      {"100 MB of lines", 100 * kMegabyte, false},
      {"2 GB, sparse", 2048 * kMegabyte, true},
      {"one byte over the limit", kLimit + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFile(LanguagePath(), kLanguageHead, c.size, c.sparse);
    const size_t shown_before = dialogs.Shown().size();
    Create();
    EXPECT_EQ(form->Menus().Item("File1").caption, "&File");
    EXPECT_EQ(form->Menus().Item("New1").caption, "&New...");
    EXPECT_EQ(dialogs.Shown().size(), shown_before) << "nothing is said while the window is made";
    dialogs.ExpectError();
    form->FormShow({});
    form->FormShow({});
    ASSERT_EQ(dialogs.Shown().size(), shown_before + 1);
    EXPECT_EQ(dialogs.Texts(Box::kError).back(), LanguageText());
    EXPECT_EQ(SizeOf(LanguagePath()), c.size);
  }
}

TEST_F(TooLargeFilesTest, ALanguageFileOfExactlyTheLimitIsRead) {
  MakeFile(LanguagePath(), kLanguageHead, kLimit, true);
  Create();
  form->FormShow({});
  EXPECT_EQ(form->Menus().Item("File1").caption, "&Datei");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(TooLargeFilesTest, ASettingsFileTooLargeGivesTheDefaultsAndIsNeverWritten) {
  MakeFile(IniPath(), kSettingsHead, 2048 * kMegabyte, true);
  MakeProject("Next");
  Create();
  EXPECT_TRUE(form->Menus().Item("Options1").visible) << "NoOptions was not read";
  dialogs.ExpectError();
  form->FormShow({});
  EXPECT_EQ(dialogs.Texts(Box::kError), std::vector<std::string>{SettingsText()});
  // The recent files that shutdown would store stay unwritten, as the box said.
  form->Project().LoadProject(dir / "Next.java", project::Reporting::kCollected);
  form->FormDestroy();
  EXPECT_EQ(SizeOf(IniPath()), 2048 * kMegabyte);
  std::ifstream file(IniPath(), std::ios::binary);
  std::string head(kSettingsHead.size() + 1, 'x');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(head, kSettingsHead + '\0');
}

TEST_F(TooLargeFilesTest, ASettingsFileOfExactlyTheLimitIsRead) {
  MakeFile(IniPath(), kSettingsHead, kLimit, false);
  Create();
  form->FormShow({});
  EXPECT_FALSE(form->Menus().Item("Options1").visible);
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(TooLargeFilesTest, BothFilesTooLargeAreNamedInOneBox) {
  MakeFile(IniPath(), kSettingsHead, 2048 * kMegabyte, true);
  MakeFile(LanguagePath(), kLanguageHead, 100 * kMegabyte, false);
  Create();
  dialogs.ExpectError();
  form->FormShow({});
  EXPECT_EQ(dialogs.Texts(Box::kError),
            std::vector<std::string>{SettingsText() + "\n\n" + LanguageText()});
}

}  // namespace
}  // namespace bramble::testing
