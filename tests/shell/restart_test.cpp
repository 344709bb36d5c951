// A person's day: write a project, save it, quit, start again and reopen it
// from the recent-file list; everything is where it was left.
#include <gtest/gtest.h>

#include "common/ini_file.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

// Plays one session through to its end and checks that a second one brings everything back. The
// test fills three pages, changes settings, saves, restarts and reopens the project by its
// recent-file entry. The pages and the folder belong to the fixture and outlive the form, so the
// restart has to empty the pages itself. What the new form shows can then only come from the files
// written before.
class RestartTest : public FormFixture {
 protected:
  // Ends the running editor as closing its window does, and starts a new
  // one on empty pages.
  void Restart() {
    // Closing has to be agreed to first; FormDestroy then stores the recent files, so it must run
    // before the form is released.
    ASSERT_TRUE(form->FormClose());
    form->FormDestroy();
    form.reset();
    // Without this the old text would still stand in the pages, and the checks could pass with
    // nothing loaded.
    for (MemoryPage& page : pages) page.Load("");
    Create();
    form->FormShow({});
  }
};

TEST_F(RestartTest, ReopenedProjectShowsEveryPageAndSettingAsLeft) {
  Create();
  form->FormShow({});
  dialogs.ExpectInput("Test");
  form->MenuClick("New1");

  const std::string source = "class Test {}\r\n  int x;\r\n";
  PageOf(PageId::kSource).ReplaceSelection(source);
  // The first line takes 13 characters and its break two, then come two spaces, so the offset is
  // 17.
  PageOf(PageId::kSource).SetSelection(source.find("int"), 0);  // line 2, column 3
  PageOf(PageId::kHtml).ReplaceSelection("<html></html>");
  PageOf(PageId::kLogbook).ReplaceSelection("Monday: began.\r\n");
  const std::pair<SettingField, SettingValue> changes[] = {
      {SettingField::kName, {0, "Ada"}},         {SettingField::kMajorVersion, {2, ""}},
      {SettingField::kMinorVersion, {7, ""}},    {SettingField::kShowToolbar, {0, ""}},
      {SettingField::kForegroundIndex, {4, ""}}, {SettingField::kPhase, {0, "Testing (beta)"}},
      {SettingField::kDepend, {1, ""}},          {SettingField::kAutoRef, {2, ""}},
  };
  for (const auto& [field, value] : changes)
    form->SettingsPage().ProjectSettingChanged(field, value);
  // Taken before saving, as the form that holds these settings is gone after the restart.
  const ProjectSettings left = form->SettingsPage().Settings();
  ASSERT_TRUE(form->Project().Modified());

  form->MenuClick("Save1");
  ASSERT_FALSE(form->Project().Modified());
  Restart();
  ASSERT_EQ(form->Project().RecentFile(1), dir / "Test.java");
  form->MenuClick("RecentFile1");

  EXPECT_EQ(form->Title(), "Bramble - Test.java");
  EXPECT_EQ(PageOf(PageId::kSource).Text(), source);
  EXPECT_EQ(PageOf(PageId::kHtml).Text(), "<html></html>");
  EXPECT_EQ(PageOf(PageId::kLogbook).Text(), "Monday: began.\r\n");
  EXPECT_EQ(PageOf(PageId::kErrors).Text(), "");
  EXPECT_EQ(form->SettingsPage().Settings(), left);
  EXPECT_FALSE(form->SettingsPage().ToolbarVisible());
  EXPECT_EQ(PageOf(PageId::kSource).Foreground(), (Rgb{0, 0, 128}));
  EXPECT_EQ(form->StatusText(StatusPanel::kCaret), "3 : 2");
  EXPECT_EQ(form->StatusText(StatusPanel::kModified), "Unmodified");
  EXPECT_TRUE(dialogs.Texts(Box::kInfo).empty()) << "every file of the project was found";
}

}  // namespace
}  // namespace bramble::testing
