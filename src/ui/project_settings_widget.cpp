/*
 * Shows the project settings as a form and reports what the person changes in it. The Build
 * methods create the controls and tie each to its setting through Place, and Render finds them
 * again by field. Data runs two ways: an edit goes out through Report or the Auto SmartRef
 * handler, and the logic's values come back through Render, which blocks the controls' signals so
 * that showing a value is not reported as an edit. The colour grid paints itself from two colour
 * indexes and passes on mouse presses without changing its own marks.
 */
#include "ui/project_settings_widget.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ini_file.hpp"
#include "ui/version_field.hpp"

namespace {

using bramble::SettingField;
using bramble::SettingValue;

// Pairs a setting with the text beside its control. The order of the rows in the tables below is
// the order on the page.
struct Caption {
  SettingField field;
  const char* text;
};

// A line edit keeps 32767 characters unless told otherwise, which would cut
// a longer text of the .jps at the first edit; the file takes up to this.
constexpr int kLongestText = static_cast<int>(bramble::IniFile::kMaxValueLength);

constexpr Caption kAuthorEdits[] = {
    {SettingField::kName, "Name:"},
    {SettingField::kEmail, "E-mail:"},
    {SettingField::kHomepage, "Homepage:"},
    {SettingField::kNotes, "Notes:"},
};

// AddCheckBox treats kAutoRef apart from the other rows, because that box has three states.
constexpr Caption kEditorBoxes[] = {
    {SettingField::kShowToolbar, "Show Toolbar"},
    {SettingField::kAutoIndent, "Auto Indent"},
    {SettingField::kAutoRef, "Auto SmartRef"},
    {SettingField::kKeywords, "Also Check for Keywords"},
    {SettingField::kJumpOnError, "Jump On Error"},
    {SettingField::kBackupSourceCode, "Backup Source Code every 10 minutes!"},
    {SettingField::kSyntaxColors, "Syntax Colours"},
};

// clang-format off
constexpr Caption kCompilerBoxes[] = {
    {SettingField::kDepend, "Depend"},           {SettingField::kNowarn, "Nowarn"},
    {SettingField::kVerbose, "Verbose"},         {SettingField::kNowrite, "Nowrite"},
    {SettingField::kDeprecation, "Deprecation"},
    {SettingField::kFolderSources, "Compile the folder's other sources"},
};
// clang-format on

constexpr SettingField kVersionFields[] = {
    SettingField::kMajorVersion, SettingField::kStandardVersion, SettingField::kMinorVersion};

constexpr Caption kInfoLabels[] = {
    {SettingField::kBuild, "Build"},
    {SettingField::kBuildTime, "Build Time"},
};

// The Auto SmartRef number as the box shows it: 0 off, 1 on, 2 grayed.
constexpr Qt::CheckState kAutoRefStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};

// Sixteen cells of 20 pixels in four rows. Cells are numbered from left to right and then down,
// and a cell's number is also its colour index.
constexpr int kGridSide = 4;
constexpr int kColorCount = kGridSide * kGridSide;
constexpr int kCellSize = 20;
// Below the grid, apart from it: the swatch of a colour that is none of
// the sixteen.
constexpr int kOtherGap = 6;
constexpr int kOtherTextGap = 4;
constexpr const char* kOtherCaption = "Button face";

// A mark names the roles whose colour a cell is: [foreground][background].
constexpr const char* kMarkTexts[2][2] = {{"", "BG"}, {"FG", "FB"}};

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Takes the colour from PageColor, which has no empty result, so an index without a cell in the
// grid can be painted too.
QColor ColorOf(int index) {
  const bramble::Rgb rgb = bramble::PageColor(index);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// The cell that shows the colour of index, if one does: the grid holds
// each colour of the table once.
std::optional<int> CellOf(int index) {
  // Colours are compared, not indexes, so an index beyond the grid still finds a cell if its
  // colour is there. An index without an editor colour has no cell.
  const auto rgb = bramble::EditorColor(index);
  if (!rgb) return std::nullopt;
  for (int cell = 0; cell < kColorCount; ++cell) {
    if (bramble::EditorColor(cell) == rgb) return cell;
  }
  return std::nullopt;
}

// The mark drawn in a cell or swatch: a frame and the roles' letters, in
// a colour that stands out from the fill, dark on light and light on dark.
void DrawMark(QPainter& painter, const QRect& area, const QColor& fill, bool fore, bool back) {
  if (!fore && !back) return;
  // Lightness runs from 0 to 255, so a white fill gets black ink and a black fill white.
  const QColor ink = fill.lightness() > 127 ? Qt::black : Qt::white;
  painter.setPen(QPen(ink, 1));
  // Two pixels inside the cell, so the mark's frame stays apart from the cell's own border.
  painter.drawRect(area.adjusted(2, 2, -2, -2));
  // The flags serve as array indexes: foreground alone reads [1][0], "FG", and both together
  // [1][1], "FB".
  painter.drawText(area, Qt::AlignCenter, QString::fromLatin1(kMarkTexts[fore][back]));
}

}  // namespace

// ---- ColorGrid ----

ColorGrid::ColorGrid(QWidget* parent) : QWidget(parent) {
  // With a fixed policy the layout gives the grid exactly its sizeHint, which must therefore cover
  // everything paintEvent draws.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ColorGrid::sizeHint() const {
  // An outline drawn with drawRect reaches one pixel past the rectangle on the right and at the
  // bottom, so four cells of 20 need 81 pixels.
  const int grid_side = kGridSide * kCellSize + 1;
  // The swatch row has its room even while it is not shown, so the page
  // keeps its layout when a colour leaves the grid or comes back.
  const int other_width = OtherRect().right() + 1 + kOtherTextGap +
                          fontMetrics().horizontalAdvance(QString::fromLatin1(kOtherCaption));
  // The swatch starts at 86 and its bottom() is 105. Its outline is drawn at 106, which makes a
  // height of 107.
  return {std::max(grid_side, other_width), OtherRect().bottom() + 2};
}

QRect ColorGrid::CellRect(int index) const {
  // Index 6 lies in column 2 of row 1, so its corner is at (40, 20).
  return {(index % kGridSide) * kCellSize, (index / kGridSide) * kCellSize, kCellSize, kCellSize};
}

QRect ColorGrid::OtherRect() const {
  return {0, kGridSide * kCellSize + kOtherGap, kCellSize, kCellSize};
}

std::optional<int> ColorGrid::ForegroundCell() const { return CellOf(foreground_); }
std::optional<int> ColorGrid::BackgroundCell() const { return CellOf(background_); }

// One role without a cell is enough to show the swatch.
bool ColorGrid::OtherShown() const { return !ForegroundCell() || !BackgroundCell(); }

void ColorGrid::SetMarks(int foreground, int background) {
  // Render calls this each time, so unchanged marks return early and cause no repaint.
  if (foreground == foreground_ && background == background_) return;
  foreground_ = foreground;
  background_ = background;
  update();
}

// Paints the cells with their marks first, then the swatch if a role needs it. The cells of both
// roles are looked up once, before the loop.
void ColorGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont mark_font = painter.font();
  mark_font.setPixelSize(9);
  mark_font.setBold(true);
  painter.setFont(mark_font);
  const std::optional<int> fore_cell = ForegroundCell();
  const std::optional<int> back_cell = BackgroundCell();
  const QColor frame = palette().color(QPalette::Dark);
  for (int index = 0; index < kColorCount; ++index) {
    const QRect cell = CellRect(index);
    const QColor color = ColorOf(index);
    painter.fillRect(cell, color);
    painter.setPen(frame);
    painter.drawRect(cell);
    // An empty optional equals no index, so a role without a cell leaves no mark in the grid.
    DrawMark(painter, cell, color, fore_cell == index, back_cell == index);
  }
  if (!OtherShown()) return;
  // A role whose colour is none of the sixteen is marked on a swatch of the
  // colour the pages show for it, captioned with that colour's name.
  const QRect other = OtherRect();
  // The background's colour fills the swatch only when the foreground has a cell. Otherwise the
  // foreground's colour does.
  const QColor other_color = ColorOf(fore_cell ? background_ : foreground_);
  painter.fillRect(other, other_color);
  painter.setPen(frame);
  painter.drawRect(other);
  DrawMark(painter, other, other_color, !fore_cell, !back_cell);
  // Back to the widget's own font, which sizeHint measured the caption with. The mark font is
  // smaller.
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  // right() is the last pixel inside the rectangle, 19 for the swatch, so the caption starts at 19
  // + 1 + 4 = 24.
  const QRect caption(other.right() + 1 + kOtherTextGap, other.top(),
                      width() - other.right() - 1 - kOtherTextGap, other.height());
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(kOtherCaption));
}

// Finds the pressed cell and hands its index and the button to the pick handler. The marks move
// only when SetMarks is called.
void ColorGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  for (int index = 0; index < kColorCount; ++index) {
    // Cells do not overlap for this test: x = 19 belongs to the first column and x = 20 to the
    // second.
    if (!CellRect(index).contains(at)) continue;
    if (pick_handler_) pick_handler_(event->button(), index);
    event->accept();
    return;
  }
  // A press outside the cells, on the swatch for instance, gets the default handling.
  QWidget::mousePressEvent(event);
}

// ---- ProjectSettingsWidget ----

ProjectSettingsWidget::ProjectSettingsWidget(QWidget* parent) : QWidget(parent) {
  auto* left = new QVBoxLayout;
  left->addWidget(BuildAuthorInfo());
  left->addWidget(BuildDevelopmentStage());
  left->addStretch();

  auto* middle_row = new QHBoxLayout;
  middle_row->addWidget(BuildVersionControl());
  middle_row->addWidget(BuildCompilerOptions());

  auto* right = new QVBoxLayout;
  right->addWidget(BuildEditorSettings());
  right->addLayout(middle_row);
  right->addWidget(BuildProgrammingInfo());
  right->addStretch();

  // This layout belongs to the widget, so the groups in the nested layouts become the widget's
  // children and are deleted with it.
  auto* columns = new QHBoxLayout(this);
  // The author fields take what they need; the wider right column the rest.
  columns->addLayout(left, 0);
  columns->addLayout(right, 1);
}

// The way out for every edit except a click on Auto SmartRef. A value has a number and a text:
// number settings fill the first and leave the text empty, text settings send 0 with their text.
// Without a handler the edit is dropped.
void ProjectSettingsWidget::Report(SettingField field, SettingValue value) {
  if (change_handler_) change_handler_(field, std::move(value));
}

// Makes the box, connects it and registers it under its field. The caller must add it to a layout,
// which gives it a parent.
QCheckBox* ProjectSettingsWidget::AddCheckBox(SettingField field, const char* caption) {
  const QString text = QString::fromLatin1(caption);
  if (field == SettingField::kAutoRef) {
    auto* box = new ReportingCheckBox(text);
    box->setTristate(true);
    // Only the fact of the click is passed on, not a new state. The state to show arrives through
    // Render, from the setting's number.
    connect(box, &QCheckBox::clicked, this, [this] {
      if (auto_ref_handler_) auto_ref_handler_();
    });
    Place(field, box);
    return box;
  }
  auto* box = new QCheckBox(text);
  // clicked comes from the person's action and not from setCheckState, so rendering does not set
  // it off.
  connect(box, &QCheckBox::clicked, this, [this, field](bool checked) {
    Report(field, {checked ? 1 : 0, {}});
  });
  Place(field, box);
  return box;
}

QWidget* ProjectSettingsWidget::BuildAuthorInfo() {
  auto* group = new QGroupBox(QStringLiteral("Author Info"));
  auto* form = new QFormLayout(group);
  for (const Caption& row : kAuthorEdits) {
    auto* edit = new QLineEdit;
    edit->setMaxLength(kLongestText);
    const SettingField field = row.field;
    // textEdited is sent for typing but not for setText, and each keystroke reports the whole
    // text.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
      Report(field, {0, text.toStdString()});
    });
    form->addRow(QString::fromLatin1(row.text), edit);
    Place(field, edit);
  }
  return group;
}

QWidget* ProjectSettingsWidget::BuildDevelopmentStage() {
  auto* group = new QGroupBox(QStringLiteral("Project Development Stage"));
  auto* form = new QFormLayout(group);
  auto* phase = new QComboBox;
  phase->setEditable(true);
  // Without this, pressing Enter would add the typed text to the list of phases.
  phase->setInsertPolicy(QComboBox::NoInsert);
  phase->lineEdit()->setMaxLength(kLongestText);
  for (const char* item : bramble::PhaseItems()) phase->addItem(QString::fromLatin1(item));
  // This signal also follows changes made by code. It is connected after the items are added, so
  // filling the list reports nothing, and Render relies on its signal blocker here.
  connect(phase, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    Report(SettingField::kPhase, {0, text.toStdString()});
  });
  form->addRow(QStringLiteral("Phase:"), phase);
  Place(SettingField::kPhase, phase);
  return group;
}

QWidget* ProjectSettingsWidget::BuildEditorSettings() {
  auto* group = new QGroupBox(QStringLiteral("Editor Settings"));
  auto* boxes = new QVBoxLayout;
  for (const Caption& row : kEditorBoxes) boxes->addWidget(AddCheckBox(row.field, row.text));

  colors_ = new ColorGrid;
  // The left button picks the foreground and the right one the background. Other buttons report
  // nothing.
  colors_->SetPickHandler([this](Qt::MouseButton button, int index) {
    if (button == Qt::LeftButton) Report(SettingField::kForegroundIndex, {index, {}});
    if (button == Qt::RightButton) Report(SettingField::kBackgroundIndex, {index, {}});
  });
  // One control stands for two settings, which is why Render leaves it out of its loop and sets
  // both marks at the end.
  Place(SettingField::kForegroundIndex, colors_);
  Place(SettingField::kBackgroundIndex, colors_);

  auto* row = new QHBoxLayout(group);
  row->addLayout(boxes, 1);
  row->addWidget(colors_, 0, Qt::AlignTop);
  return group;
}

QWidget* ProjectSettingsWidget::BuildVersionControl() {
  auto* group = new QGroupBox(QStringLiteral("Version Control"));
  auto* column = new QVBoxLayout(group);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  column->addStretch();
  bool first = true;
  // The loop puts a dot before every field but the first, so the row reads major, standard, minor.
  for (const SettingField field : kVersionFields) {
    if (!first) row->addWidget(new QLabel(QStringLiteral("  .  ")));
    first = false;
    auto* version = new VersionField;
    connect(version, &VersionField::ValueCommitted, this, [this, field](int value) {
      Report(field, {value, {}});
    });
    row->addWidget(version);
    Place(field, version);
  }
  row->addStretch();
  return group;
}

QWidget* ProjectSettingsWidget::BuildCompilerOptions() {
  auto* group = new QGroupBox(QStringLiteral("Compiler Options"));
  auto* column = new QVBoxLayout(group);
  for (const Caption& row : kCompilerBoxes) column->addWidget(AddCheckBox(row.field, row.text));
  // Each item carries the text the file stores; nothing stored shows the
  // first, Applet, which is what a source that is both gets then.
  auto* run_as = new QComboBox;
  run_as->setObjectName(QStringLiteral("RunAsComboBox"));
  run_as->setToolTip(
      QStringLiteral("How Run starts a class that is an applet and has a main method too; any "
                     "other class runs as what it is"));
  for (const char* item : bramble::RunAsItems()) {
    run_as->addItem(QString::fromLatin1(item), QString::fromLatin1(item));
  }
  // activated is sent only when the person chooses an item, so selecting one in code reports
  // nothing.
  connect(run_as, &QComboBox::activated, this, [this, run_as](int index) {
    Report(SettingField::kRunAs, {0, run_as->itemData(index).toString().toStdString()});
  });
  auto* run_as_row = new QFormLayout;
  run_as_row->addRow(QStringLiteral("Run as:"), run_as);
  column->addLayout(run_as_row);
  Place(SettingField::kRunAs, run_as);
  column->addStretch();
  return group;
}

QWidget* ProjectSettingsWidget::BuildProgrammingInfo() {
  auto* group = new QGroupBox(QStringLiteral("Programming Info"));
  auto* grid = new QGridLayout(group);
  int line = 0;
  for (const Caption& row : kInfoLabels) {
    // These values are labels, so they are only shown and never reported. They read 0 until the
    // first Render.
    auto* value = new QLabel(QStringLiteral("0"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(new QLabel(QString::fromLatin1(row.text)), line, 0);
    grid->addWidget(value, line, 1);
    Place(row.field, value);
    ++line;
  }
  grid->setColumnStretch(1, 1);
  return group;
}

// Brings the controls in line with the settings. The type of each control decides how its value is
// shown, and a setting without a control is skipped.
void ProjectSettingsWidget::Render(const bramble::ProjectSettings& settings) {
  for (const bramble::SettingRow& row : bramble::SettingTable()) {
    QWidget* control = Control(row.field);
    if (!control || control == colors_) continue;
    const SettingValue& value = settings.Value(row.field);
    // Lasts for one round of the loop. Without it the phase box would report the text being set as
    // if the person had typed it.
    const QSignalBlocker blocker(control);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      // The clamp keeps the number inside the table of three states: 5 shows as grayed and -1 as
      // off.
      const Qt::CheckState state = box->isTristate()
                                       ? kAutoRefStates[std::clamp(value.number, 0, 2)]
                                       : (value.number != 0 ? Qt::Checked : Qt::Unchecked);
      if (box->checkState() != state) box->setCheckState(state);
    } else if (auto* version = qobject_cast<VersionField*>(control)) {
      if (version->Value() != value.number) version->SetValue(value.number);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      // setText moves the cursor to the end, so an equal text is left alone. Otherwise the cursor
      // would jump while the person types in the middle of a line.
      if (edit->text() != Q(value.text)) edit->setText(Q(value.text));
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && !combo->isEditable()) {
      // findData gives -1 for a text that is not in the list, and max turns that into 0, the first
      // item.
      combo->setCurrentIndex(std::max(0, combo->findData(Q(value.text))));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      // Compared first for the same reason as the line edits, since this box is typed in too.
      if (combo->currentText() != Q(value.text)) combo->setCurrentText(Q(value.text));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(QString::number(value.number));
    }
  }
  colors_->SetMarks(settings.Number(SettingField::kForegroundIndex),
                    settings.Number(SettingField::kBackgroundIndex));
}
