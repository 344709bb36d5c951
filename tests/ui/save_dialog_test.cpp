// The Save dialog takes a new name in a folder that exists and asks before
// a file is replaced; the Open dialog still takes a file that exists. Both
// open on the filter the logic preselects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.hpp"
#include "transfer/page_transfer.hpp"
#include "ui/qt_dialogs.hpp"
#include "window_fixture.hpp"

namespace {

using bramble::testing::TempDir;
using bramble::testing::WhenModal;
using bramble::testing::WriteFile;

enum class Answer { kNone, kYes, kNo };

class SaveDialogTest : public ::testing::Test {
 protected:
  SaveDialogTest() {
    WriteFile(dir / "Old.java", "old\n");
    std::filesystem::create_directory(dir / "sub");
  }

  // Types name into the dialog and presses Enter. A box that comes up is
  // answered with answer and its text kept; a dialog still up afterwards is
  // cancelled.
  std::optional<std::string> Run(bool save, const std::string& name, Answer answer) {
    WhenModal<QFileDialog>([&, name, answer](QFileDialog& dialog) {
      // The folder is read in the background, and its arrival selects the
      // preset again: the name goes in once the list shows the folder.
      auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
      ASSERT_NE(view, nullptr);
      static_cast<void>(
          QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 3000));
      QTest::qWait(20);
      auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      // Pasted over the preset, as a person would: key by key, the
      // completer would take over at each "/".
      QApplication::clipboard()->setText(QString::fromStdString(name));
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      // Any box is answered, so an unexpected one fails rather than hangs.
      QTimer::singleShot(50, [&, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        box_text = box->text().toStdString();
        const auto button = answer == Answer::kYes ? QMessageBox::Yes : QMessageBox::No;
        if (QAbstractButton* pressed = box->button(button)) {
          pressed->click();
        } else {
          box->reject();
        }
      });
      QTest::keyClick(edit, Qt::Key_Return);
      QTest::qWait(100);
      still_up = dialog.isVisible();
    });
    bramble::FileDialogRequest request{"Save As", "Java source code (*.java)|*.java",
                                       dir / "Old.java", ""};
    return save ? dialogs.SaveFile(request) : dialogs.OpenFile(request);
  }

  TempDir dir;
  QtDialogs dialogs{nullptr};
  std::string box_text;
  bool still_up = false;
};

TEST_F(SaveDialogTest, NamesItTakesAndRefuses) {
  struct Case {
    const char* what;
    bool save;
    std::string typed;
    Answer answer;
    std::optional<std::string> chosen;
    const char* box_says;  // "" for no box
  };
  const Case cases[] = {
      {"a new name", true, "Fresh.java", Answer::kNone, dir / "Fresh.java", ""},
      {"a new name in a subfolder", true, dir / "sub/New.java", Answer::kNone, dir / "sub/New.java",
       ""},
      {"an existing file, replaced", true, "Old.java", Answer::kYes, dir / "Old.java",
       "already exists"},
      {"an existing file, kept", true, "Old.java", Answer::kNo, std::nullopt, "already exists"},
      {"Open: an existing file", false, "Old.java", Answer::kNone, dir / "Old.java", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box_text.clear();
    EXPECT_EQ(Run(c.save, c.typed, c.answer), c.chosen);
    EXPECT_NE(box_text.find(c.box_says), std::string::npos) << box_text;
    if (!*c.box_says) {
      EXPECT_EQ(box_text, "");
    }
    EXPECT_EQ(still_up, !c.chosen);
  }
  // Nothing was written by the dialog itself.
  EXPECT_FALSE(std::filesystem::exists(dir / "Fresh.java"));
}

TEST_F(SaveDialogTest, TheDialogOpensOnThePreselectedFilter) {
  for (const bool save : {false, true}) {
    QString selected;
    WhenModal<QFileDialog>([&](QFileDialog& dialog) { selected = dialog.selectedNameFilter(); });
    bramble::FileDialogRequest request;
    request.title = "Export";
    request.filter = bramble::transfer::kTransferFilter;
    request.filter_index = 5;
    EXPECT_EQ(save ? dialogs.SaveFile(request) : dialogs.OpenFile(request), std::nullopt);
    EXPECT_EQ(selected.toStdString(), "Logbook file (*.log *.txt)");
  }
}

}  // namespace
