// The settings tool's real window on the offscreen platform: what it shows
// for a file, what OK writes, that Cancel and the close box write nothing.
#include "ui/setwise_window.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "support/scripted_dialogs.hpp"
#include "support/temp_dir.hpp"

namespace bramble::testing {
namespace {

// Fixture for one settings window over a file in a temporary folder. A test first writes the file,
// if it wants one, then calls Open, and queues the answer to a message or file dialog before the
// step that raises it.
class SetwiseWindowTest : public ::testing::Test {
 protected:
  // The window goes first, so a dialog raised while it is torn down would still count in the check
  // that follows.
  ~SetwiseWindowTest() override {
    window.reset();
    EXPECT_TRUE(dialogs.AllAnswered());
  }

  // A second call in the same test replaces the window, so a reference from an earlier call
  // dangles afterwards. Waiting for exposure means the geometry checks and clicks meet a window
  // that is really shown.
  SetwiseWindow& Open() {
    window = std::make_unique<SetwiseWindow>(Ini(), &dialogs);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }
  // Names the file without creating it; it exists once a test writes it or OK does.
  std::string Ini() const { return dir / "Bramble.ini"; }
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  TempDir dir;
  ScriptedDialogs dialogs;
  // Declared after dialogs because it holds a pointer to them: members are destroyed in reverse
  // order.
  std::unique_ptr<SetwiseWindow> window;
};

TEST_F(SetwiseWindowTest, WindowHasItsCaptionSizeControlsAndTheFileItEdits) {
  SetwiseWindow& w = Open();
  EXPECT_EQ(w.windowTitle(), "Bramble Advanced Configuration Tool (alpha-release)");
  // The designed size, or more where the font's captions need it; fixed.
  EXPECT_GE(w.width(), 525);
  EXPECT_GE(w.height(), 353);
  EXPECT_LE(w.height(), 353 + 40);
  // Equal minimum and maximum sizes are what keep the window from being resized.
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w.NoOptionsCheckBox()->text(), "Make the Options menu invisible");
  EXPECT_EQ(w.NoRecentCheckBox()->text(), "Make the Recent submenu invisible");
  EXPECT_EQ(w.NoInsertCheckBox()->text(), "Make the Insert menu invisible");
  EXPECT_EQ(w.SnapOnCheckBox()->text(), "Default the windows snapping feature to disabled!");
  EXPECT_EQ(w.OKProButton()->text(), "&OK");
  EXPECT_EQ(w.CancelProButton()->text(), "&Cancel");
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(w.BrowseButton(row)->text(), "Browse...");
    EXPECT_TRUE(w.BrowseButton(row)->isVisible());
    EXPECT_TRUE(w.MacroEdit(row)->isVisible());
    // The rows run down the window in order, all inside it.
    if (row > 0) {
      EXPECT_GT(w.MacroEdit(row)->y(), w.MacroEdit(row - 1)->y());
    }
    // A widget's position is relative to its parent, so the corner is mapped to window coordinates
    // before the containment check.
    const QRect in_window(w.MacroEdit(row)->mapTo(&w, QPoint(0, 0)), w.MacroEdit(row)->size());
    EXPECT_TRUE(w.rect().contains(in_window)) << row;
  }
  // Every caption shows whole, inside the window.
  for (QCheckBox* box :
       {w.NoOptionsCheckBox(), w.NoInsertCheckBox(), w.NoRecentCheckBox(), w.SnapOnCheckBox()}) {
    // The size hint is the width the box asks for with its caption; anything narrower could cut
    // the text off.
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    EXPECT_LE(box->mapTo(&w, QPoint(box->width(), 0)).x(), w.width()) << box->text().toStdString();
  }
  // Layout of the switches: two columns, two rows.
  EXPECT_LT(w.NoOptionsCheckBox()->x(), w.NoRecentCheckBox()->x());
  // NoOptions is top left with NoRecent to its right; NoInsert lies below NoOptions, level with
  // SnapOn.
  EXPECT_LT(w.NoOptionsCheckBox()->y(), w.NoInsertCheckBox()->y());
  EXPECT_EQ(w.NoInsertCheckBox()->y(), w.SnapOnCheckBox()->y());
  // The one line naming the file, whole in its tooltip.
  EXPECT_TRUE(w.SettingsFileLabel()->isVisible());
  EXPECT_EQ(w.SettingsFileLabel()->toolTip(), QString::fromStdString("Settings file: " + Ini()));
  EXPECT_TRUE(w.SettingsFileLabel()->text().startsWith("Settings file: "));
  // The text may be a shortened path, so only its prefix is checked above; here it must fit the
  // label's width.
  EXPECT_LE(w.SettingsFileLabel()->fontMetrics().horizontalAdvance(w.SettingsFileLabel()->text()),
            w.SettingsFileLabel()->width());
  // A picture to look at; whether the save succeeds is not checked.
  w.grab().save("/tmp/setwise_window.png");
}

TEST_F(SetwiseWindowTest, WithoutAFileAllIsClearedAndOKCreatesItWithTheFourteenKeys) {
  SetwiseWindow& w = Open();
  for (QCheckBox* box :
       {w.NoOptionsCheckBox(), w.NoInsertCheckBox(), w.NoRecentCheckBox(), w.SnapOnCheckBox()}) {
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  }
  for (int row = 0; row < 10; ++row) EXPECT_EQ(w.MacroEdit(row)->text(), "");
  Click(w.OKProButton());
  EXPECT_FALSE(w.isVisible());
  // SnapOn is inverted: its box says "disabled", so unchecked writes 1, while the other three
  // unchecked boxes write 0.
  EXPECT_EQ(ReadFile(Ini()),
            "[General]\nNoOptions=0\nNoInsert=0\nNoRecent=0\nSnapOn=1\n"
            "[Macros]\n1=\n2=\n3=\n4=\n5=\n6=\n7=\n8=\n9=\n10=\n");
}

TEST_F(SetwiseWindowTest, SnapOnZeroShowsTheBoxCheckedAndOKWritesZeroAgain) {
  // Maximize has no control in this window and must survive OK. Rows count from 0 and keys from 1,
  // so key 2 shows in row 1.
  WriteFile(Ini(), "[General]\nSnapOn=0\nMaximize=1\n[Macros]\n2=/m/Two.java\n");
  SetwiseWindow& w = Open();
  EXPECT_TRUE(w.SnapOnCheckBox()->isChecked());
  EXPECT_EQ(w.MacroEdit(1)->text(), "/m/Two.java");
  Click(w.OKProButton());
  const std::string after = ReadFile(Ini());
  EXPECT_NE(after.find("SnapOn=0\n"), std::string::npos) << after;
  EXPECT_NE(after.find("Maximize=1\n"), std::string::npos) << after;
  EXPECT_NE(after.find("2=/m/Two.java\n"), std::string::npos) << after;
}

TEST_F(SetwiseWindowTest, ControlsChangedByAPersonAreWhatOKWrites) {
  WriteFile(Ini(), "[Macros]\n1=/m/One.java\n5=/m/Five.txt\n");
  SetwiseWindow& w = Open();
  Click(w.NoOptionsCheckBox());
  Click(w.SnapOnCheckBox());
  // An emptied macro is written as an empty key, not removed.
  w.MacroEdit(0)->selectAll();
  QTest::keyClick(w.MacroEdit(0), Qt::Key_Delete);
  QTest::keyClicks(w.MacroEdit(6), "/m/Seven.java");
  Click(w.OKProButton());
  const std::string after = ReadFile(Ini());
  // Keys already in the file keep their places, 1 and 5 here; the missing ones follow in order,
  // and the missing section goes after the existing one. Row 6 became key 7.
  EXPECT_EQ(after,
            "[Macros]\n1=\n5=/m/Five.txt\n2=\n3=\n4=\n6=\n7=/m/Seven.java\n8=\n9=\n10=\n"
            "[General]\nNoOptions=1\nNoInsert=0\nNoRecent=0\nSnapOn=0\n");
}

TEST_F(SetwiseWindowTest, CancelAndTheCloseBoxLeaveTheFileByteForByte) {
  // The comment, lower-case section name, spaces around "=", CRLF line ends and quoted blanks are
  // details that writing the file anew could change.
  const std::string original =
      "; a comment\r\n[general]\r\nNoOptions = 1\r\nSnapOn=0\r\n\r\n[Macros]\r\n3=\"  spaced  "
      "\"\r\n";
  for (const bool by_close_box : {false, true}) {
    WriteFile(Ini(), original);
    SetwiseWindow& w = Open();
    for (QCheckBox* box :
         {w.NoOptionsCheckBox(), w.NoInsertCheckBox(), w.NoRecentCheckBox(), w.SnapOnCheckBox()}) {
      // Every box is toggled and every row gets text, so a write by mistake would carry different
      // values.
      Click(box);
    }
    for (int row = 0; row < 10; ++row) QTest::keyClicks(w.MacroEdit(row), "x");
    if (by_close_box) {
      w.close();
    } else {
      Click(w.CancelProButton());
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ReadFile(Ini()), original) << (by_close_box ? "close box" : "Cancel");
  }
}

TEST_F(SetwiseWindowTest, BrowseFillsItsRowAndCancellingTheDialogLeavesItAlone) {
  WriteFile(Ini(), "[Macros]\n4=/m/Four.java\n");
  SetwiseWindow& w = Open();
  // Answers are used in order: the first Browse gets a path, the second a cancelled dialog.
  dialogs.ExpectOpen(dir / "Chosen.txt").ExpectOpen(std::nullopt);
  Click(w.BrowseButton(3));
  EXPECT_EQ(w.MacroEdit(3)->text(), QString::fromStdString(dir / "Chosen.txt"));
  Click(w.BrowseButton(8));
  EXPECT_EQ(w.MacroEdit(8)->text(), "");
  ASSERT_EQ(dialogs.FileRequests().size(), 2u);
  // The dialog starts from what the row held, key 4 in row 3.
  EXPECT_EQ(dialogs.FileRequests()[0].initial_path, "/m/Four.java");
  EXPECT_EQ(dialogs.FileRequests()[0].filter,
            "Java source code (*.java)|*.java|Text files (*.txt)|*.txt|All files (*.*)|*.*");
  EXPECT_EQ(ReadFile(Ini()), "[Macros]\n4=/m/Four.java\n") << "Browse writes nothing";
}

TEST_F(SetwiseWindowTest, ANameThatIsNoValidTextGoesBackUnchanged) {
  // The literal is split because "e" is a hex digit and would otherwise be read as part of the
  // \xDF escape.
  const std::string latin1 =
      "[Macros]\n1=/m/Gr\xFC\xDF"
      "e.java\n";
  WriteFile(Ini(), latin1);
  SetwiseWindow& w = Open();
  EXPECT_EQ(w.MacroEdit(0)->text(), QString::fromUtf8("/m/Grüße.java"));
  Click(w.OKProButton());
  // The two letters go back as the single bytes FC and DF, not as the two-byte UTF-8 forms the
  // edit's text would give.
  EXPECT_NE(ReadFile(Ini()).find("1=/m/Gr\xFC\xDF"
                                 "e.java\n"),
            std::string::npos);
}

TEST_F(SetwiseWindowTest, AFailedWriteIsReportedAndTheWindowStays) {
  // A folder in the file's place cannot be replaced by a file.
  std::filesystem::create_directory(Ini());
  // No answer is queued yet: opening on a folder is expected to raise no message, only the write
  // is.
  SetwiseWindow& w = Open();
  Click(w.NoInsertCheckBox());
  dialogs.ExpectError();
  Click(w.OKProButton());
  ASSERT_EQ(dialogs.Texts(Box::kError).size(), 1u);
  EXPECT_EQ(dialogs.Texts(Box::kError)[0], "Unable to write to " + Ini() + ".");
  EXPECT_TRUE(w.isVisible());
  // What was entered is still there after the failure, so OK can be tried again.
  EXPECT_TRUE(w.NoInsertCheckBox()->isChecked());
}

TEST_F(SetwiseWindowTest, AMacroNameTheFileCannotHoldIsRefusedWithTheReason) {
  const std::string original = "[Macros]\n3=/m/Old.java\n";
  WriteFile(Ini(), original);
  SetwiseWindow& w = Open();
  // A file dialog can name a file whose name holds a line break.
  dialogs.ExpectOpen("/m/x\n[General]\nNoOptions=1\n.java");
  // Row 2 is macro 3. Written as it is, this name would add a [General] section with NoOptions=1
  // to the file.
  w.BrowseClick(2);
  dialogs.ExpectError();
  Click(w.OKProButton());
  // The message shows the line breaks as \n, so the name stays on one line.
  EXPECT_EQ(dialogs.Texts(Box::kError),
            std::vector<std::string>{"Macro 3 \"/m/x\\n[General]\\nNoOptions=1\\n.java\" cannot be "
                                     "stored in the settings file: it holds a line break."});
  EXPECT_TRUE(w.isVisible());
  // The refusal covers the whole write; the old value of key 3 stays too.
  EXPECT_EQ(ReadFile(Ini()), original);
}

TEST_F(SetwiseWindowTest, AFileTooLargeToReadShowsTheDefaultsSaysSoOnceAndStays) {
  WriteFile(Ini(), "[General]\nNoOptions=1\n");
  // 2 GiB, shifted as off_t because the result, 2147483648, does not fit a 32-bit int.
  constexpr off_t kSize = off_t{2} << 30;
  // Extends the file with zero bytes behind its valid start, without writing them out.
  ASSERT_EQ(truncate(Ini().c_str(), kSize), 0);
  // Queued before Open, since the message comes while the window opens.
  dialogs.ExpectError();
  SetwiseWindow& w = Open();
  EXPECT_EQ(dialogs.Texts(Box::kError),
            std::vector<std::string>{"The settings file " + Ini() +
                                     " is larger than 16 MB, so it was not read: the window shows "
                                     "the defaults, and OK cannot replace it."});
  // The file starts with NoOptions=1, so an unchecked box shows that its content was not used.
  EXPECT_FALSE(w.NoOptionsCheckBox()->isChecked());
  w.hide();
  w.show();
  EXPECT_EQ(dialogs.Texts(Box::kError).size(), 1u) << "said once";
  dialogs.ExpectError();
  Click(w.OKProButton());
  // The list also keeps the message from opening, so the one from OK is the last.
  EXPECT_EQ(dialogs.Texts(Box::kError).back(),
            "Unable to write to " + Ini() + ": it is larger than 16 MB.");
  EXPECT_TRUE(w.isVisible());
  struct stat st {};
  ASSERT_EQ(stat(Ini().c_str(), &st), 0);
  // An unchanged size shows that OK did not put a short new file in its place.
  EXPECT_EQ(st.st_size, kSize);
}

}  // namespace
}  // namespace bramble::testing
