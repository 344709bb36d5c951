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
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

using bramble::SettingField;
using bramble::SettingValue;

struct Caption {
  SettingField field;
  const char* text;
};

constexpr Caption kAuthorEdits[] = {
    {SettingField::kName, "Name:"},
    {SettingField::kEmail, "E-mail:"},
    {SettingField::kHomepage, "Homepage:"},
    {SettingField::kNotes, "Notes:"},
};

constexpr Caption kEditorBoxes[] = {
    {SettingField::kShowToolbar, "Show Toolbar"},
    {SettingField::kAutoIndent, "Auto Indent"},
    {SettingField::kAutoRef, "Auto SmartRef"},
    {SettingField::kKeywords, "Also Check for Keywords"},
    {SettingField::kJumpOnError, "Jump On Error"},
    {SettingField::kBackupSourceCode, "Backup Source Code every 10 minutes!"},
};

constexpr Caption kCompilerBoxes[] = {
    {SettingField::kDepend, "Depend"},           {SettingField::kNowarn, "Nowarn"},
    {SettingField::kVerbose, "Verbose"},         {SettingField::kNowrite, "Nowrite"},
    {SettingField::kDeprecation, "Deprecation"},
};

constexpr SettingField kVersionFields[] = {
    SettingField::kMajorVersion, SettingField::kStandardVersion, SettingField::kMinorVersion};

constexpr Caption kInfoLabels[] = {
    {SettingField::kBuild, "Build"},
    {SettingField::kBuildTime, "Build Time"},
};

// The Auto SmartRef number as the box shows it: 0 off, 1 on, 2 grayed.
constexpr Qt::CheckState kAutoRefStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};

constexpr int kLowestVersion = -1;
constexpr int kGridSide = 4;
constexpr int kColorCount = kGridSide * kGridSide;
constexpr int kCellSize = 20;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QColor ColorOf(int index) {
  const auto rgb = bramble::EditorColor(index);
  return rgb ? QColor(rgb->red, rgb->green, rgb->blue) : QColor();
}

}  // namespace

// ---- ColorGrid ----

ColorGrid::ColorGrid(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ColorGrid::sizeHint() const { return {kGridSide * kCellSize + 1, kGridSide * kCellSize + 1}; }

QRect ColorGrid::CellRect(int index) const {
  return {(index % kGridSide) * kCellSize, (index / kGridSide) * kCellSize, kCellSize, kCellSize};
}

void ColorGrid::SetMarks(int foreground, int background) {
  if (foreground == foreground_ && background == background_) return;
  foreground_ = foreground;
  background_ = background;
  update();
}

void ColorGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont font = painter.font();
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  for (int index = 0; index < kColorCount; ++index) {
    const QRect cell = CellRect(index);
    const QColor color = ColorOf(index);
    painter.fillRect(cell, color);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(cell);
    const bool fore = index == foreground_;
    const bool back = index == background_;
    if (!fore && !back) continue;
    // The mark contrasts with its cell: dark on light colours, light on dark.
    const QColor ink = color.lightness() > 127 ? Qt::black : Qt::white;
    painter.setPen(QPen(ink, 1));
    painter.drawRect(cell.adjusted(2, 2, -2, -2));
    painter.setPen(ink);
    const QString text = fore && back ? QStringLiteral("FB")
                         : fore       ? QStringLiteral("FG")
                                      : QStringLiteral("BG");
    painter.drawText(cell, Qt::AlignCenter, text);
  }
}

void ColorGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  for (int index = 0; index < kColorCount; ++index) {
    if (!CellRect(index).contains(at)) continue;
    if (pick_handler_) pick_handler_(event->button(), index);
    event->accept();
    return;
  }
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

  auto* columns = new QHBoxLayout(this);
  // The author fields take what they need; the wider right column the rest.
  columns->addLayout(left, 0);
  columns->addLayout(right, 1);
}

void ProjectSettingsWidget::Report(SettingField field, SettingValue value) {
  if (change_handler_) change_handler_(field, std::move(value));
}

QCheckBox* ProjectSettingsWidget::AddCheckBox(SettingField field, const char* caption) {
  const QString text = QString::fromLatin1(caption);
  if (field == SettingField::kAutoRef) {
    auto* box = new ReportingCheckBox(text);
    box->setTristate(true);
    connect(box, &QCheckBox::clicked, this, [this] {
      if (auto_ref_handler_) auto_ref_handler_();
    });
    Place(field, box);
    return box;
  }
  auto* box = new QCheckBox(text);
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
    const SettingField field = row.field;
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
  phase->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : bramble::PhaseItems()) phase->addItem(QString::fromLatin1(item));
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
  colors_->SetPickHandler([this](Qt::MouseButton button, int index) {
    if (button == Qt::LeftButton) Report(SettingField::kForegroundIndex, {index, {}});
    if (button == Qt::RightButton) Report(SettingField::kBackgroundIndex, {index, {}});
  });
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
  for (const SettingField field : kVersionFields) {
    if (!first) row->addWidget(new QLabel(QStringLiteral("  .  ")));
    first = false;
    auto* spin = new QSpinBox;
    spin->setRange(kLowestVersion, std::numeric_limits<int>::max());
    // Room for everyday numbers; the widest ones scroll inside the field.
    spin->setFixedWidth(spin->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 28);
    connect(spin, &QSpinBox::valueChanged, this, [this, field](int value) {
      Report(field, {value, {}});
    });
    row->addWidget(spin);
    Place(field, spin);
  }
  row->addStretch();
  return group;
}

QWidget* ProjectSettingsWidget::BuildCompilerOptions() {
  auto* group = new QGroupBox(QStringLiteral("Compiler Options"));
  auto* column = new QVBoxLayout(group);
  for (const Caption& row : kCompilerBoxes) column->addWidget(AddCheckBox(row.field, row.text));
  column->addStretch();
  return group;
}

QWidget* ProjectSettingsWidget::BuildProgrammingInfo() {
  auto* group = new QGroupBox(QStringLiteral("Programming Info"));
  auto* grid = new QGridLayout(group);
  int line = 0;
  for (const Caption& row : kInfoLabels) {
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

void ProjectSettingsWidget::Render(const bramble::ProjectSettings& settings) {
  for (const bramble::SettingRow& row : bramble::SettingTable()) {
    QWidget* control = Control(row.field);
    if (!control || control == colors_) continue;
    const SettingValue& value = settings.Value(row.field);
    const QSignalBlocker blocker(control);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      const Qt::CheckState state = box->isTristate()
                                       ? kAutoRefStates[std::clamp(value.number, 0, 2)]
                                       : (value.number != 0 ? Qt::Checked : Qt::Unchecked);
      if (box->checkState() != state) box->setCheckState(state);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
      if (spin->value() != value.number) spin->setValue(value.number);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      if (edit->text() != Q(value.text)) edit->setText(Q(value.text));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      if (combo->currentText() != Q(value.text)) combo->setCurrentText(Q(value.text));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(QString::number(value.number));
    }
  }
  colors_->SetMarks(settings.Number(SettingField::kForegroundIndex),
                    settings.Number(SettingField::kBackgroundIndex));
}
