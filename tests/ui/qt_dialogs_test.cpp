// The logic's file filters as the Qt file dialog reads them, and the file
// and folder dialogs driven while they are up.
#include "ui/qt_dialogs.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "window_fixture.hpp"

namespace {

using bramble::testing::TempDir;
using bramble::testing::WhenModal;
using bramble::testing::WriteFile;

// Checks how the logic's "caption|pattern" filters turn into Qt's form, then drives real file and
// folder dialogs against a temporary folder. The dialog calls block until the dialog closes, so a
// test first hands WhenModal a callback, which works the dialog while it is up, and only then
// makes the call. What the callback saw is kept in locals and compared after the call returns. The
// helpers find the dialog's parts by the object names of Qt's own widget dialog.
TEST(QtDialogsFilter, PairsBecomeQtFilterEntries) {
  struct Case {
    const char* logic;
    const char* qt;
  };
  // The pattern after the bar wins over the one written in the caption: "Executable files
  // (*.exe)|*" becomes "Executable files (*)". "*.*" becomes "*", because as a plain wildcard it
  // would ask for a dot in the name.
  const Case cases[] = {
      {"Java source code (*.java)|*.java|All files (*.*)|*.*",
       "Java source code (*.java);;All files (*)"},
      // Captions without patterns get them; several patterns are blank-separated.
      {"Pictures|*.bmp;*.png", "Pictures (*.bmp *.png)"},
      {"Executable files (*.exe)|*|All files (*.*)|*.*", "Executable files (*);;All files (*)"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logic);
    EXPECT_EQ(QtDialogs::QtFilter(c.logic).toStdString(), c.qt);
  }
}

// The names the dialog's list shows for the folder it is in, sorted.
std::vector<std::string> ListedNames(QFileDialog& dialog) {
  // Without this view the result is empty, so a comparison with expected names fails instead of
  // crashing.
  auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  if (!view) return {};
  const QAbstractItemModel* model = view->model();
  std::vector<std::string> names;
  // The model is a tree of folders, so rows are counted under the view's root index, the folder on
  // display, and not at the top of the model.
  for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
    names.push_back(model->index(row, 0, view->rootIndex()).data().toString().toStdString());
  }
  // Makes the result independent of the view's own order; expected lists must therefore be written
  // in sorted order too.
  std::sort(names.begin(), names.end());
  return names;
}

// The folder is read in the background: waits until the list shows names.
std::vector<std::string> ListedOnceShown(QFileDialog& dialog,
                                         const std::vector<std::string>& names) {
  // On a timeout the caller's comparison shows what was listed instead.
  static_cast<void>(QTest::qWaitFor([&] { return ListedNames(dialog) == names; }, 3000));
  return ListedNames(dialog);
}

// The ASSERT leaves only this helper, so a caller carries on even when the button box was not
// found.
void PressButton(QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->button(which), Qt::LeftButton);
}

// The folder holds three subfolders and two files, of which only "run" may be executed. Neither
// its name nor an extension marks it as a program, so a listing by pattern alone could not single
// it out.
class FileDialogsTest : public ::testing::Test {
 protected:
  FileDialogsTest() {
    std::filesystem::create_directory(dir / "lib");
    std::filesystem::create_directory(dir / "start");
    std::filesystem::create_directory(dir / "chosen");
    WriteFile(dir / "run", "#!/bin/sh\n");
    // Adds the owner's execute bit to the existing ones; replacing them would take away read and
    // write.
    std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    WriteFile(dir / "notes.txt", "");
  }

  TempDir dir;
  QtDialogs dialogs{nullptr};
};

TEST_F(FileDialogsTest, ProgramDialogListsOnlyExecutablesUnderItsFirstFilter) {
  // Subfolders stay listed under either filter, so that a person can still move about; only the
  // files differ.
  const std::vector<std::string> everything{"chosen", "lib", "notes.txt", "run", "start"};
  const std::vector<std::string> runnable{"chosen", "lib", "run", "start"};
  struct Case {
    const char* filter;
    bool first_filter_executables;
    std::vector<std::string> first, second;
  };
  const Case cases[] = {
      // The pattern of the first entry must not hide names without an extension.
      {"Executable files (*.exe)|*.exe|All files (*.*)|*.*", true, runnable, everything},
      {"Everything|*|Text (*.txt)|*.txt",
       false,
       everything,
       {"chosen", "lib", "notes.txt", "start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    std::vector<std::string> first, second, first_again;
    QString first_caption;
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
      first_caption = dialog.selectedNameFilter();
      first = ListedOnceShown(dialog, c.first);
      auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(types, nullptr);
      QTest::keyClick(types, Qt::Key_Down);  // the person picks the second entry
      second = ListedOnceShown(dialog, c.second);
      // Going back to the first entry must bring the executables-only listing back, not just the
      // entry's pattern.
      QTest::keyClick(types, Qt::Key_Up);
      first_again = ListedOnceShown(dialog, c.first);
    });
    const bramble::FileDialogRequest request{"Select Compiler", c.filter, dir / "run", "",
                                             c.first_filter_executables};
    // The callback picks no file, so the call has to answer nothing although the request presets
    // "run".
    EXPECT_EQ(dialogs.OpenFile(request), std::nullopt);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(first_again, c.first);
    if (c.first_filter_executables) {
      EXPECT_EQ(first_caption, QStringLiteral("Executable files (*)"));
    }
  }
}

TEST_F(FileDialogsTest, SelectFolderAnswersTheFolderTypedOrChosen) {
  using Choose = std::function<void(QFileDialog&, const std::string&)>;
  struct Case {
    const char* how;
    Choose choose;
  };
  const Case cases[] = {
      // Pasted: key by key, the completer would take over at each "/".
      {"pasted into the name box",
       [](QFileDialog& dialog, const std::string& folder) {
         auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
         ASSERT_NE(edit, nullptr);
         QApplication::clipboard()->setText(QString::fromStdString(folder));
         QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
         QTest::keyClick(edit, Qt::Key_Return);
       }},
      {"picked in the list",
       [](QFileDialog& dialog, const std::string& folder) {
         // The dialog starts inside "start", so it is moved up to the parent, where "chosen" is a
         // row that can be clicked.
         dialog.setDirectory(QString::fromStdString(std::filesystem::path(folder).parent_path()));
         // The files "run" and "notes.txt" are absent from this list because only folders are
         // shown. Without the wait, the loop below could run before the row for "chosen" exists.
         ListedOnceShown(dialog, {"chosen", "lib", "start"});
         auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
         const QAbstractItemModel* model = view->model();
         for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
           const QModelIndex index = model->index(row, 0, view->rootIndex());
           if (index.data().toString() == QStringLiteral("chosen")) {
             // visualRect is in viewport coordinates, so the click goes to the viewport and not to
             // the view around it.
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                               view->visualRect(index).center());
           }
         }
         PressButton(dialog, QDialogButtonBox::Open);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    QString started_in;
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
      started_in = dialog.directory().absolutePath();
      c.choose(dialog, dir / "chosen");
    });
    EXPECT_EQ(dialogs.SelectFolder("Select Folder", dir / "start", ""), dir / "chosen");
    // absolutePath has no slash at its end, so one is added to match the expected path.
    EXPECT_EQ(started_in.toStdString() + "/", dir / "start/");
  }
}

TEST_F(FileDialogsTest, SelectFolderOffersNoFolderOnlyWhenAsked) {
  // Starts as true, so the check below also fails if the callback never ran.
  bool offered = true;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    offered = dialog.findChild<QPushButton*>(QStringLiteral("noneButton")) != nullptr;
    PressButton(dialog, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(dialogs.SelectFolder("Select Folder", dir / "start", ""), std::nullopt);
  EXPECT_FALSE(offered);

  QString caption;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    auto* none = dialog.findChild<QPushButton*>(QStringLiteral("noneButton"));
    ASSERT_NE(none, nullptr);
    caption = none->text();
    QTest::mouseClick(none, Qt::LeftButton);
  });
  // The extra button answers an empty text, which callers can tell from the nullopt of a cancelled
  // dialog.
  EXPECT_EQ(dialogs.SelectFolder("Set Class Path", dir / "start", "&No Class Path"), "");
  EXPECT_EQ(caption, QStringLiteral("&No Class Path"));
}

TEST_F(FileDialogsTest, SelectFolderCancelledAnswersNothing) {
  const std::pair<const char*, std::function<void(QFileDialog&)>> cancels[] = {
      {"Cancel", [](QFileDialog& d) { PressButton(d, QDialogButtonBox::Cancel); }},
      {"Escape", [](QFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
  };
  for (const auto& [how, cancel] : cancels) {
    SCOPED_TRACE(how);
    // The init-capture is needed because a structured binding cannot be captured directly before
    // C++20.
    WhenModal<QFileDialog>([&, &cancel = cancel](QFileDialog& dialog) {
      // A folder is typed first, so that cancelling has a choice to throw away.
      QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                       QString::fromStdString(dir / "chosen"));
      cancel(dialog);
    });
    // The start folder does not exist and the extra button is offered, yet cancelling must give
    // nullopt: neither the typed folder, nor the preset one, nor the empty text of that button.
    EXPECT_EQ(dialogs.SelectFolder("Select Folder", dir / "missing", "&None"), std::nullopt);
  }
}

}  // namespace
