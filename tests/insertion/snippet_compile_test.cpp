// The snippets against the real javac: a newcomer's applet built only from
// the Insert menu compiles with the editor's own Compile command.
#include <gtest/gtest.h>

#include <string>

#include "common/file_io.hpp"
#include "insertion/snippet_table.hpp"
#include "insertion_fixture.hpp"

namespace bramble::testing {
namespace {

class SnippetCompileTest : public InsertionFixture {
 protected:
  // The caret on the applet's closing line, so a block lands in the class.
  void CaretIntoTheClass() {
    Source().SetSelection(Source().LineStart(Source().LineCount() - 1), 0);
  }
  void Compile() {
    form->MenuClick("Compile2");
    // The applet API's removal warning may stand in the report; no error may.
    EXPECT_EQ(PageOf(PageId::kErrors).Text().find("error"), std::string::npos)
        << PageOf(PageId::kErrors).Text();
    EXPECT_TRUE(form->Project().Compiled()) << Source().Text();
  }
};

TEST_F(SnippetCompileTest, TheAppletWithEveryImportVoidMethodAndHandlerCompiles) {
  Start();
  OpenProject("Hello");
  form->MenuClick("Header1");
  dialogs.ExpectInput("Hello");
  form->MenuClick("AppletTemplate1");
  ASSERT_EQ(Source().LineCount(), 9 + 25);
  Compile();

  // Every import, above the template's own imports.
  Source().SetSelection(Source().LineStart(9), 0);
  for (const char* item : {"javaapplet1", "javaawt1", "javaawtevent1", "javaawtprint1", "javaio1",
                           "javautil1", "javautildate1", "javanet1", "javamath1"}) {
    form->MenuClick(item);
  }
  Compile();

  CaretIntoTheClass();
  dialogs.ExpectInput("shown").ExpectInput("hidden");
  form->MenuClick("Void1");
  form->MenuClick("Void2");
  // Every handler but the old model's action, whose skeleton has no
  // return statement for its boolean.
  for (const insertion::Snippet& snippet : insertion::SnippetTable()) {
    const std::string item(snippet.item);
    const bool handler = item.starts_with("mouse") || item.starts_with("key") ||
                         item.starts_with("window") || item == "actionPerformed1";
    if (handler) form->MenuClick(item);
  }
  Compile();
  EXPECT_NE(Source().Text().find("public void windowOpened(WindowEvent e)"), std::string::npos);
  EXPECT_TRUE(FileExists(dir / "Hello.class"));
}

TEST_F(SnippetCompileTest, TheOldModelActionHandlerOverridesTheComponentsMethod) {
  Start();
  OpenProject("Hello");
  dialogs.ExpectInput("Hello");
  form->MenuClick("AppletTemplate1");
  CaretIntoTheClass();
  form->MenuClick("action1");
  // The skeleton wants the person's return statement; with it, the method
  // must override Component.action, which @Override checks.
  const int body = Source().LineFromPosition(Source().SelStart()) - 1;
  Source().SetSelection(Source().LineStart(body), 0);
  Source().ReplaceSelection("    return false;\r\n");
  Source().SetSelection(Source().LineStart(body - 2), 0);
  Source().ReplaceSelection("    @SuppressWarnings(\"deprecation\") @Override\r\n");
  Compile();
}

}  // namespace
}  // namespace bramble::testing
