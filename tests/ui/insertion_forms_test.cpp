// The colour dialog and the File Name form, driven through their real
// widgets while they are modal.
#include "insertion/insertion_forms.hpp"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "support/temp_dir.hpp"
#include "ui/forms/color_form.hpp"
#include "ui/forms/file_name_form.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

using insertion::ColorRequest;
using insertion::ColorResult;
using insertion::CustomColors;
using insertion::FileNameRequest;
using insertion::FileNameResult;

using InsertionFormTest = ParentWindowFixture;

// Gives every slot the same colour, so a single slot changed later stands out when whole palettes
// are compared.
CustomColors Filled(Rgb color) {
  CustomColors colors;
  colors.fill(color);
  return colors;
}

// A form call blocks until its dialog closes, so the handler that plays the person is registered
// with WhenShown before the call. It runs inside the call, stores what it sees in locals, and the
// checks follow once the call has returned.
TEST_F(InsertionFormTest, TheColourDialogStartsOnTheLastChoiceAndReturnsTheCustomColours) {
  const ColorRequest request{{12, 34, 56}, Filled({255, 255, 255})};
  QColor shown_color;
  QColor shown_custom;
  // Starts on the value the check rejects, so a handler that never ran cannot pass for a Qt-drawn
  // dialog.
  bool native = true;
  WhenShown<QColorDialog>("ColorDialog", [&](QColorDialog& dialog) {
    shown_color = dialog.currentColor();
    // Qt keeps the custom colours in one static palette, not in the dialog. Slot 15 is the last of
    // its sixteen, so white there shows that the request's colours reached the end of the palette.
    shown_custom = QColorDialog::customColor(15);
    native = !dialog.testOption(QColorDialog::DontUseNativeDialog);
    // Changes one slot as a person would. The result must carry this slot as {1, 2, 3} and the
    // other slots still white.
    QColorDialog::setCustomColor(4, QColor(1, 2, 3));
    dialog.setCurrentColor(QColor(255, 128, 0));
    dialog.accept();
  });
  const std::optional<ColorResult> result = ShowColorForm(&parent, request);
  EXPECT_EQ(shown_color, QColor(12, 34, 56));
  EXPECT_EQ(shown_custom, QColor(255, 255, 255));
  EXPECT_FALSE(native);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->color, (Rgb{255, 128, 0}));
  CustomColors expected = Filled({255, 255, 255});
  expected[4] = {1, 2, 3};
  EXPECT_EQ(result->custom_colors, expected);

  // The next use starts from what the request says, not from Qt's memory.
  WhenShown<QColorDialog>("ColorDialog", [&](QColorDialog& dialog) {
    // Slot 4 was set to {1, 2, 3} in the first round and Qt's static palette outlives that dialog.
    // White here means the form wrote the request's colours over it before showing.
    shown_custom = QColorDialog::customColor(4);
    dialog.reject();
  });
  EXPECT_FALSE(ShowColorForm(&parent, request));
  EXPECT_EQ(shown_custom, QColor(255, 255, 255));
}

TEST_F(InsertionFormTest, TheFileNameFormStartsEmptyAndReturnsTheNameAndTheBox) {
  QString caption, relative_caption, ok_text, cancel_text, browse_text;
  // Ticked and non-empty are the opposite of what a fresh form should show, so both checks fail
  // unless the handler really read the widgets.
  bool ticked = true;
  QString text = QStringLiteral("not empty");
  WhenShown("FileNameForm", [&](QDialog& dialog) {
    caption = dialog.windowTitle();
    auto* box = Child<QCheckBox>(dialog, "RelativeCheckBox");
    auto* edit = Child<QLineEdit>(dialog, "FileNameEdit");
    relative_caption = box->text();
    ticked = box->isChecked();
    text = edit->text();
    ok_text = Child<QPushButton>(dialog, "OKButton")->text();
    cancel_text = Child<QPushButton>(dialog, "CancelButton")->text();
    browse_text = Child<QPushButton>(dialog, "BrowseButton")->text();
    QTest::keyClicks(edit, QStringLiteral("img/logo.gif"));
    box->click();
    Click(dialog, "OKButton");
  });
  const auto result = ShowFileNameForm(&parent, FileNameRequest{"/work/proj/"});
  EXPECT_EQ(caption, QStringLiteral("File Name"));
  EXPECT_EQ(relative_caption, QStringLiteral("Relative To The Current Source Code File"));
  EXPECT_EQ(ok_text, QStringLiteral("&OK"));
  EXPECT_EQ(cancel_text, QStringLiteral("&Cancel"));
  EXPECT_EQ(browse_text, QStringLiteral("Browse..."));
  EXPECT_FALSE(ticked);
  EXPECT_TRUE(text.isEmpty());
  // The name comes back just as typed, without the request's "/work/proj/" in front; the ticked
  // box is only reported as true.
  EXPECT_EQ(result, (FileNameResult{"img/logo.gif", true}));
}

TEST_F(InsertionFormTest, CancelAndTheCloseBoxChooseNothing) {
  WhenShown("FileNameForm", [](QDialog& dialog) {
    // Typing a name first makes sure the empty result comes from leaving the form, not from an
    // empty edit.
    QTest::keyClicks(Child<QLineEdit>(dialog, "FileNameEdit"), QStringLiteral("a.txt"));
    Click(dialog, "CancelButton");
  });
  EXPECT_FALSE(ShowFileNameForm(&parent, FileNameRequest{}));
  WhenShown("FileNameForm", [](QDialog& dialog) {
    QTest::keyClicks(Child<QLineEdit>(dialog, "FileNameEdit"), QStringLiteral("a.txt"));
    dialog.close();
  });
  EXPECT_FALSE(ShowFileNameForm(&parent, FileNameRequest{}));
}

TEST_F(InsertionFormTest, BrowsePreviewsAPictureAndPutsTheChosenFileInTheEdit) {
  TempDir dir;
  const std::string picture = dir / "logo.png";
  // Twice as wide as high: fitting 400 to a width of 160 scales by 0.4, which takes the height
  // from 200 to 80.
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(picture)));
  const std::string text_file = dir / "notes.txt";
  WriteFile(text_file, "no picture");

  QSize preview_size;
  QString text_preview;
  QString started_on;
  QString chosen;
  WhenShown("FileNameForm", [&](QDialog& form) {
    auto* edit = Child<QLineEdit>(form, "FileNameEdit");
    // The name already in the edit is what the file dialog should have selected when it opens.
    edit->setText(QString::fromStdString(text_file));
    // Registered from inside the form's own handler, before the Browse click, because that click
    // returns only after the nested file dialog has closed.
    WhenShown<QFileDialog>("OpenPictureDialog", [&](QFileDialog& open) {
      started_on = open.selectedFiles().value(0);
      auto* preview = Child<QLabel>(open, "PicturePreview");
      if (!preview) return;
      // Emitting the signal by hand stands for moving through the file list. The picture goes
      // first, so the text file after it also shows that an earlier preview is replaced.
      emit open.currentChanged(QString::fromStdString(picture));
      preview_size = preview->pixmap().size();
      emit open.currentChanged(QString::fromStdString(text_file));
      text_preview = preview->text();
      open.selectFile(QString::fromStdString(picture));
      // QFileDialog makes accept() protected, while QDialog has it public. The call through the
      // base is still virtual and runs the file dialog's own version.
      static_cast<QDialog&>(open).accept();
    });
    Click(form, "BrowseButton");
    chosen = edit->text();
    Click(form, "OKButton");
  });
  const auto result = ShowFileNameForm(&parent, FileNameRequest{dir.Path()});
  EXPECT_EQ(started_on.toStdString(), text_file);
  EXPECT_EQ(preview_size, QSize(160, 80)) << "scaled into the box, keeping its shape";
  EXPECT_EQ(text_preview, QStringLiteral("No preview"));
  EXPECT_EQ(chosen.toStdString(), picture);
  // With the box left unticked, the full path is returned even though the file lies in the
  // request's folder.
  EXPECT_EQ(result, (FileNameResult{picture, false}));
}

}  // namespace
}  // namespace bramble::testing
