// The Insert menu in the real window: the applet template through the real
// name prompt, and a user macro named in the settings file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <string>

#include "ui/scintilla_page.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

class InsertionWindowTest : public WindowFixture {
 protected:
  // The window with Qt's own boxes (the name prompt is the real one) and
  // the scripted forms.
  MainWindow& OpenWithQtBoxes(std::vector<std::string> args) {
    return OpenWith(std::move(args), PortOverrides{nullptr, &dialogs});
  }
  void WriteSettings(const std::string& extra) {
    WriteFile(dir / "Bramble.ini", "[Paths]\nCompiler=" + (dir / "javac") +
                                       "\nViewer=" + (dir / "appletviewer") + "\n" + extra);
  }
};

TEST_F(InsertionWindowTest, AppletTemplateAsksForTheNameOfferingTheProjects) {
  const std::string java = MakeProject("Hello");
  WriteFile(java, "");
  OpenWithQtBoxes({java});
  QString caption, label, offered;
  WhenModal<QInputDialog>([&](QInputDialog& prompt) {
    caption = prompt.windowTitle();
    label = prompt.labelText();
    offered = prompt.textValue();
    prompt.setTextValue(QStringLiteral("Greeting"));
    prompt.accept();
  });
  window->Action("AppletTemplate1")->trigger();
  EXPECT_EQ(caption, QStringLiteral("Applet Name"));
  EXPECT_EQ(label, QStringLiteral("Please enter the applets name:"));
  EXPECT_EQ(offered, QStringLiteral("Hello"));
  ASSERT_EQ(Source()->LineCount(), 25);
  EXPECT_EQ(Source()->Text().substr(Source()->LineStart(3), Source()->LineLength(3)),
            "  public class Greeting extends Applet");
  EXPECT_EQ(Source()->SelStart(), Source()->Length());
  EXPECT_EQ(window->StatusLabel(StatusPanel::kModified)->text(), QStringLiteral("Modified"));
  EXPECT_EQ(window->StatusLabel(StatusPanel::kCaret)->text(),
            QStringLiteral("1 : 26"));  // column : line
}

TEST_F(InsertionWindowTest, AMacroFromTheSettingsFileInsertsItsLinesAboveTheCaret) {
  WriteFile(dir / "Paint Loop.txt", "for (int i = 0; i < 3; i++)\n  g.drawLine(0, i, 9, i);\n");
  WriteSettings("[Macros]\n2=" + (dir / "Paint Loop.txt") + "\n");
  OpenSource("class Demo {\r\n}\r\n");
  QAction* macro = window->Action("Macro2");
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->text(), QStringLiteral("Paint Loop"));
  EXPECT_TRUE(macro->isVisible());
  EXPECT_TRUE(window->Action("UserDefined1")->isVisible());
  EXPECT_FALSE(window->Action("Macro1")->isVisible());
  Source()->SetSelection(Source()->LineStart(1), 0);
  macro->trigger();
  EXPECT_EQ(Source()->Text(),
            "class Demo {\r\nfor (int i = 0; i < 3; i++)\r\n  g.drawLine(0, i, 9, i);\r\n}\r\n");
  EXPECT_EQ(Source()->SelStart(), Source()->LineStart(3));
  EXPECT_TRUE(dialogs.Shown().empty());
}

// On the real page, a macro and a snippet are one step to undo each, and
// neither merges with what the person typed just before.
TEST_F(InsertionWindowTest, OneUndoTakesBackAWholeMacroOrSnippet) {
  WriteFile(dir / "Three.txt", "int a = 1;\nint b = 2;\nint c = 3;\n");
  WriteSettings("[Macros]\n1=" + (dir / "Three.txt") + "\n");
  const std::string text = "class Demo {\r\n}\r\n";
  OpenSource(text);
  struct Case {
    const char* item;
    int lines;
  };
  const Case cases[] = {{"Macro1", 3}, {"Header1", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ScintillaPage* source = Source();
    source->SetSelection(source->LineStart(1), 0);
    QTest::keyClicks(source, QStringLiteral("x"));
    const std::string typed = source->Text();
    window->Form().MenuClick(c.item);
    ASSERT_EQ(source->LineCount(), 2 + c.lines);
    QTest::keyClick(source, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(source->Text(), typed);
    QTest::keyClick(source, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(source->Text(), text);
  }
}

}  // namespace
}  // namespace bramble::testing
