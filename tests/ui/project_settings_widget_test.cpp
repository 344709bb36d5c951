// The Project Settings page's own controls: the version fields as a person
// types into them, and the colour grid's marks for every colour index.
#include "ui/project_settings_widget.hpp"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/scintilla_page.hpp"
#include "ui/version_field.hpp"
#include "window_fixture.hpp"

namespace {

using bramble::PageId;
using bramble::ProjectSettings;
using bramble::SettingField;
using bramble::SettingValue;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr SettingField kVersionFields[] = {
    SettingField::kMajorVersion, SettingField::kStandardVersion, SettingField::kMinorVersion};

QLineEdit* EditOf(VersionField* field) { return field->findChild<QLineEdit*>(); }

void SelectAllAndType(VersionField* field, const char* text) {
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  if (*text == '\0') {
    QTest::keyClick(field, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(field, text);
  }
}

// ---- the fields in the window ----

class SettingsPageTest : public bramble::testing::WindowFixture {
 protected:
  MainWindow& OpenOnSettings(std::optional<std::string> jps = {}) {
    Open({MakeProject("Demo", std::move(jps))});
    QTabBar* bar = window->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->tabRect(static_cast<int>(PageId::kSettings)).center());
    return *window;
  }
  VersionField* Field(SettingField field) const {
    auto* version = qobject_cast<VersionField*>(window->SettingsWidget()->Control(field));
    EXPECT_NE(version, nullptr);
    return version;
  }
  const ProjectSettings& Held() const { return window->Form().SettingsPage().Settings(); }
  std::string ModifiedPanel() const {
    return window->StatusLabel(bramble::StatusPanel::kModified)->text().toStdString();
  }
};

TEST_F(SettingsPageTest, TypedNumbersReachTheProjectClampedAsTheyAreTyped) {
  OpenOnSettings("[VersionControl]\nMajorVersion=3\n");
  VersionField* major = Field(SettingField::kMajorVersion);
  enum class End { kEnter, kTab };
  struct Case {
    const char* typed;
    End end;
    int32_t value;
  };
  const Case cases[] = {
      {"2147483648", End::kEnter, kMax},
      {"12", End::kTab, 12},
      {"99999999999", End::kTab, kMax},
      {"-7", End::kEnter, -1},
      {"8", End::kEnter, 8},
      {"", End::kTab, -1},  // an emptied field
      // Letters cannot be typed at all; the digits around them stand.
      {"4x2", End::kEnter, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    major->setFocus();
    const int32_t before = Held().Number(SettingField::kMajorVersion);
    SelectAllAndType(major, c.typed);
    // A save before the edit ends must already see the number.
    EXPECT_EQ(Held().Number(SettingField::kMajorVersion), c.value) << "before " << before;
    QTest::keyClick(major, c.end == End::kEnter ? Qt::Key_Return : Qt::Key_Tab);
    EXPECT_EQ(Held().Number(SettingField::kMajorVersion), c.value);
    EXPECT_EQ(major->text().toStdString(), std::to_string(c.value));
    EXPECT_EQ(ModifiedPanel(), "Modified");
  }
  EXPECT_EQ(Held().Number(SettingField::kStandardVersion), 0);
  EXPECT_EQ(Held().Number(SettingField::kMinorVersion), 0);
}

TEST_F(SettingsPageTest, ArrowKeysAndButtonsStepFromTheTypedTextAndStopAtTheRangeEnds) {
  OpenOnSettings();
  VersionField* minor = Field(SettingField::kMinorVersion);
  minor->setFocus();
  SelectAllAndType(minor, "41");
  QTest::keyClick(minor, Qt::Key_Up);
  EXPECT_EQ(Held().Number(SettingField::kMinorVersion), 42);
  EXPECT_EQ(minor->text().toStdString(), "42");

  QStyleOptionSpinBox option;
  option.initFrom(minor);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  auto button = [&](QStyle::SubControl control) {
    return minor->style()->subControlRect(QStyle::CC_SpinBox, &option, control, minor).center();
  };
  QTest::mouseClick(minor, Qt::LeftButton, {}, button(QStyle::SC_SpinBoxDown));
  EXPECT_EQ(Held().Number(SettingField::kMinorVersion), 41);

  SelectAllAndType(minor, "0");
  QTest::keyClick(minor, Qt::Key_Down);
  QTest::keyClick(minor, Qt::Key_Down);
  EXPECT_EQ(Held().Number(SettingField::kMinorVersion), -1);
  EXPECT_EQ(minor->text().toStdString(), "-1");

  SelectAllAndType(minor, "2147483646");
  QTest::keyClick(minor, Qt::Key_Up);
  QTest::keyClick(minor, Qt::Key_Up);
  EXPECT_EQ(Held().Number(SettingField::kMinorVersion), kMax);
  EXPECT_EQ(minor->text().toStdString(), "2147483647");
}

TEST_F(SettingsPageTest, AChangeOfAnotherFieldLeavesAnEditInProgressAlone) {
  OpenOnSettings();
  VersionField* major = Field(SettingField::kMajorVersion);
  major->setFocus();
  SelectAllAndType(major, "-7");
  ASSERT_EQ(Held().Number(SettingField::kMajorVersion), -1);
  // The record changes elsewhere, and the page shows it again: the text
  // being typed stays as typed until the edit ends.
  window->Form().SettingsPage().ProjectSettingChanged(SettingField::kName, {0, "Ann"});
  EXPECT_EQ(major->text().toStdString(), "-7");
  QTest::keyClick(major, Qt::Key_Return);
  EXPECT_EQ(major->text().toStdString(), "-1");
  EXPECT_EQ(Held().Number(SettingField::kMajorVersion), -1);
}

TEST_F(SettingsPageTest, TheWidestNumbersShowWholeAtTheWindowsFirstSize) {
  OpenOnSettings();
  ASSERT_EQ(window->size(), QSize(535, 424));
  for (const SettingField field : kVersionFields) {
    for (const int32_t value : {kMax, -1}) {
      window->Form().SettingsPage().ProjectSettingChanged(field, {value, {}});
      QLineEdit* edit = EditOf(Field(field));
      const QString text = QString::number(value);
      ASSERT_EQ(edit->text(), text);
      SCOPED_TRACE(text.toStdString());
      // A text wider than the field scrolls inside it: then the cursor at
      // the end and at the start lie less than the text's width apart. The
      // field settles its scrolling when it paints.
      auto cursor_x = [edit] {
        edit->grab();
        return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
      };
      edit->end(false);
      const int at_end = cursor_x();
      edit->home(false);
      const int at_start = cursor_x();
      EXPECT_GE(at_end - at_start, QFontMetrics(edit->font()).horizontalAdvance(text));
    }
  }
}

// ---- the field on its own: what it reports ----

class StandalonePageTest : public ::testing::Test {
 protected:
  StandalonePageTest() {
    page.SetChangeHandler([this](SettingField field, SettingValue value) {
      reports.emplace_back(field, value.number);
    });
    page.show();
    page.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
  }
  void Show(SettingField field, int32_t number) {
    settings.SetNumber(field, number);
    page.Render(settings);
  }
  VersionField* Field(SettingField field) const {
    return qobject_cast<VersionField*>(page.Control(field));
  }

  // Before the page, so it outlives a report the page's teardown may make.
  std::vector<std::pair<SettingField, int32_t>> reports;
  ProjectSettings settings = ProjectSettings::Defaults();
  ProjectSettingsWidget page;
};

TEST_F(StandalonePageTest, AFieldReportsOnlyANumberThatReallyChanged) {
  VersionField* standard = Field(SettingField::kStandardVersion);
  Show(SettingField::kStandardVersion, 5);
  EXPECT_EQ(standard->text().toStdString(), "5");
  standard->setFocus();

  // Zeros typed in front of the 5 make no other number.
  EditOf(standard)->home(false);
  QTest::keyClicks(standard, "00");
  ASSERT_EQ(standard->text().toStdString(), "005");
  QTest::keyClick(standard, Qt::Key_Return);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(standard->text().toStdString(), "5");

  SelectAllAndType(standard, "6");
  QTest::keyClick(standard, Qt::Key_Return);
  QTest::keyClick(standard, Qt::Key_Return);
  QTest::keyClick(standard, Qt::Key_Tab);
  const std::vector<std::pair<SettingField, int32_t>> one = {{SettingField::kStandardVersion, 6}};
  EXPECT_EQ(reports, one);

  // What the record holds is shown and never reported back.
  Show(SettingField::kStandardVersion, 9);
  EXPECT_EQ(standard->text().toStdString(), "9");
  EXPECT_EQ(reports, one);
}

// A text of the .jps longer than a line edit's own 32767 characters shows
// whole, and an edit reports all of it rather than the part that fitted.
TEST_F(StandalonePageTest, ALongTextShowsWholeAndAnEditKeepsAllOfIt) {
  std::string reported;
  page.SetChangeHandler([&](SettingField, SettingValue value) { reported = value.text; });
  const std::string notes(40000, 'n');
  settings.SetText(SettingField::kNotes, notes);
  page.Render(settings);
  auto* edit = qobject_cast<QLineEdit*>(page.Control(SettingField::kNotes));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().size(), 40000);
  edit->setFocus();
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_X);
  EXPECT_EQ(reported, notes + "x");
}

// ---- the colour grid ----

QRgb Pixel(const QImage& image, QPoint at) { return image.pixel(at); }

TEST_F(StandalonePageTest, GridMarksTheCellOfTheLowEightBitsAndASwatchForOtherColours) {
  struct Case {
    int32_t foreground;
    int32_t background;
    std::optional<int> foreground_cell;
    std::optional<int> background_cell;
  };
  const Case cases[] = {
      {0, 15, 0, 15},
      {265, 15, 9, 15},  // 265 = 256 + 9: red
      {-247, 2, 9, 2},   // the low 8 bits of -247 are 9 as well
      {9, 265, 9, 9},    // both roles in one cell
      {20, 15, std::nullopt, 15},
      {4, 276, 4, std::nullopt},  // 276 = 256 + 20
      {20, 300, std::nullopt, std::nullopt},
  };
  ColorGrid* grid = page.Colors();
  const QRgb frame = grid->palette().color(QPalette::Dark).rgb();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.foreground) + " on " + std::to_string(c.background));
    Show(SettingField::kForegroundIndex, c.foreground);
    Show(SettingField::kBackgroundIndex, c.background);
    EXPECT_EQ(grid->ForegroundCell(), c.foreground_cell);
    EXPECT_EQ(grid->BackgroundCell(), c.background_cell);
    const bool other = !c.foreground_cell || !c.background_cell;
    EXPECT_EQ(grid->OtherShown(), other);

    // What a person sees: a mark's frame lies two pixels inside a cell,
    // where an unmarked cell shows its colour as one pixel inside.
    const QImage image = grid->grab().toImage();
    for (int cell = 0; cell < 16; ++cell) {
      const QPoint corner = grid->CellRect(cell).topLeft();
      const bool marked = cell == c.foreground_cell || cell == c.background_cell;
      EXPECT_EQ(Pixel(image, corner + QPoint(2, 2)) != Pixel(image, corner + QPoint(1, 1)), marked)
          << "cell " << cell;
    }
    const QRect swatch = grid->OtherRect();
    EXPECT_EQ(Pixel(image, swatch.topLeft()) == frame, other);
    if (other) {
      EXPECT_EQ(Pixel(image, swatch.topLeft() + QPoint(1, 1)), qRgb(240, 240, 240));
      EXPECT_NE(Pixel(image, swatch.topLeft() + QPoint(2, 2)),
                Pixel(image, swatch.topLeft() + QPoint(1, 1)));
    }
  }
}

TEST_F(SettingsPageTest, TheSwatchShowsTheColourThePagesTakeForAnIndexOffTheGrid) {
  OpenOnSettings("[EditorSettings]\nForegroundIndex=20\nBackgroundIndex=265\n");
  ColorGrid* grid = window->SettingsWidget()->Colors();
  EXPECT_EQ(grid->ForegroundCell(), std::nullopt);
  EXPECT_EQ(grid->BackgroundCell(), 9);
  ASSERT_TRUE(grid->OtherShown());
  const QImage image = grid->grab().toImage();
  const QRgb swatch = Pixel(image, grid->OtherRect().topLeft() + QPoint(1, 1));
  // The page keeps its colours as 0xBBGGRR.
  const long fore =
      window->Page(PageId::kSource)->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 0);
  EXPECT_EQ(swatch, qRgb(fore & 0xFF, (fore >> 8) & 0xFF, (fore >> 16) & 0xFF));
  const long back =
      window->Page(PageId::kSource)->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0);
  EXPECT_EQ(back, 0x0000FF);  // red, the colour of the marked cell
}

}  // namespace
