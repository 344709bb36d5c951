// A language file beside the program, as the window shows it: menu titles,
// items, the pop-up menu and the page tabs, with the accelerator each
// ampersand gives.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

class LanguageWindowTest : public WindowFixture {};

// An empty caption is a valid result in these tests, so a missing action is reported as a failure
// of its own before the empty text is returned.
QString Text(MainWindow& w, const char* name) {
  QAction* action = w.Action(name);
  EXPECT_NE(action, nullptr) << name;
  return action ? action->text() : QString();
}

TEST_F(LanguageWindowTest, TranslatedCaptionsAndTheirAccelerators) {
  // The letter after the ampersand gives the accelerator: "Da&tei" gives Alt+T, and a caption
  // without an ampersand gives an empty key sequence.
  const struct {
    const char* file_caption;
    QKeySequence accelerator;
  } cases[] = {
      {"&Datei", QKeySequence(Qt::ALT | Qt::Key_D)},
      {"Da&tei", QKeySequence(Qt::ALT | Qt::Key_T)},
      {"Datei", QKeySequence()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_caption);
    // The literal is split after \xbc because a hex escape takes in every hex digit that follows,
    // and the "c" of "ckg" is one.
    WriteFile(dir / "bramble.lng", std::string("[File1]\nFile1.Caption=") + c.file_caption +
                                       "\nOpen1.Caption=\xc3\x96&ffnen...\n"
                                       "[Edit1]\nUndo1.Caption=&R\xc3\xbc"
                                       "ckg\xc3\xa4ngig\n"
                                       "[TabSheets]\nSourceCodeTabSheet.Caption=&Quelltext\n");
    // Drops the previous case's window, so that Open builds a new one from the file just
    // rewritten.
    window.reset();
    MainWindow& w = Open();
    EXPECT_EQ(Text(w, "File1"), QString::fromLatin1(c.file_caption));
    EXPECT_EQ(QKeySequence::mnemonic(Text(w, "File1")), c.accelerator);
    // UTF-8 in the file reads as UTF-8.
    EXPECT_EQ(Text(w, "Open1"), QStringLiteral("\u00d6&ffnen..."));
    EXPECT_EQ(Text(w, "Undo1"), QStringLiteral("&R\u00fcckg\u00e4ngig"));
    // The file has no line for Undo2; it takes the caption given for Undo1. In the same way the
    // one tab caption below also names SourceCode1 and SourceCode2.
    EXPECT_EQ(Text(w, "Undo2"), QStringLiteral("&R\u00fcckg\u00e4ngig"));
    EXPECT_EQ(w.Tabs()->tabText(0), QStringLiteral("&Quelltext"));
    EXPECT_EQ(Text(w, "SourceCode1"), QStringLiteral("&Quelltext"));
    EXPECT_EQ(Text(w, "SourceCode2"), QStringLiteral("&Quelltext"));
    // What the file leaves out is empty, what it cannot name stays.
    EXPECT_EQ(Text(w, "Edit1"), QString());
    // The [TabSheets] section is there but names only the first tab, so the second loses its
    // built-in caption instead of keeping it.
    EXPECT_EQ(w.Tabs()->tabText(1), QString());
    EXPECT_EQ(Text(w, "AssociateJavaFilesWithBramble1"),
              QStringLiteral("&Associate Java Files with Bramble"));
  }
}

TEST_F(LanguageWindowTest, AltAndTheLetterOpensTheTranslatedMenu) {
  WriteFile(dir / "bramble.lng", "[File1]\nFile1.Caption=&Datei\n[Help1]\nHelp1.Caption=&Hilfe\n");
  MainWindow& w = Open();
  QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
  // Lets the event loop run so that the menu is up before the active popup is asked for.
  QTest::qWait(20);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr) << "Alt+H opened no menu";
  // Compares the action and not the caption, so the popup must be the Help menu itself.
  EXPECT_EQ(popup->menuAction(), w.Action("Help1"));
  popup->close();
}

TEST_F(LanguageWindowTest, WithoutAFileTheBuiltInCaptionsShow) {
  MainWindow& w = Open();
  EXPECT_EQ(Text(w, "File1"), QStringLiteral("&File"));
  EXPECT_EQ(Text(w, "Undo2"), QStringLiteral("&Undo"));
  EXPECT_EQ(w.Tabs()->tabText(0), QStringLiteral("Source Code"));
  // Without a file, the tab and its menu item have different captions; a translated tab caption
  // replaces both with the same text.
  EXPECT_EQ(Text(w, "SourceCode1"), QStringLiteral("&Source Code..."));
}

}  // namespace
}  // namespace bramble::testing
