/*
 * Builds a fixed-size settings form and carries values between its controls and an INI file.
 * Showing the window fills the controls from one snapshot of the file. Edits and browsed names
 * then live in the controls alone, and pressing OK gathers them and saves them in a single call.
 * Each macro row is held twice, as the text on display and as the bytes that text came from, and
 * both must change together for the save to tell an edited row from an untouched one. Cancel
 * closes without saving.
 */
#include "ui/setwise_window.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/errors.hpp"
#include "ui/file_names.hpp"
#include "ui/forms/form_parts.hpp"
#include "ui/qt_dialogs.hpp"

using bramble::configtool::AdvancedSettings;
using bramble::configtool::kMacroCount;

namespace {

constexpr int kMacroLabelWidth = 100;

}  // namespace

SetwiseWindow::SetwiseWindow(std::string settings_path, bramble::Dialogs* dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      file_(std::move(settings_path), bramble::IniFile::kLargestSettingsFile,
            bramble::IniFile::MissingFolder::kCreated) {
  // Dialogs passed in stay the caller's and must outlive the window, which keeps a bare pointer to
  // them. Only the pair made here is owned.
  if (dialogs == nullptr) {
    own_dialogs_ = std::make_unique<QtDialogs>(this);
    dialogs = own_dialogs_.get();
  }
  dialogs_ = dialogs;
  setWindowTitle(QStringLiteral("Bramble Advanced Configuration Tool (alpha-release)"));

  no_options_ = new QCheckBox(QStringLiteral("Make the Options menu invisible"), this);
  no_recent_ = new QCheckBox(QStringLiteral("Make the Recent submenu invisible"), this);
  no_insert_ = new QCheckBox(QStringLiteral("Make the Insert menu invisible"), this);
  snap_on_ =
      new QCheckBox(QStringLiteral("Default the windows snapping feature to disabled!"), this);
  no_options_->setObjectName(QStringLiteral("NoOptionsCheckBox"));
  no_recent_->setObjectName(QStringLiteral("NoRecentCheckBox"));
  no_insert_->setObjectName(QStringLiteral("NoInsertCheckBox"));
  snap_on_->setObjectName(QStringLiteral("SnapOnCheckBox"));
  auto* switches = new QGridLayout;
  switches->setVerticalSpacing(4);
  switches->addWidget(no_options_, 0, 0);
  switches->addWidget(no_recent_, 0, 1);
  switches->addWidget(no_insert_, 1, 0);
  switches->addWidget(snap_on_, 1, 1);

  // The macro rows inside one raised border.
  auto* border = new QFrame(this);
  border->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* rows = new QGridLayout(border);
  rows->setContentsMargins(8, 6, 8, 6);
  rows->setVerticalSpacing(2);
  // Rows count from 0 in the arrays and handlers but from 1 in captions and object names: row 0 is
  // "Macro 1:" with ProSpeedButton1.
  for (int row = 0; row < kMacroCount; ++row) {
    const QString number = QString::number(row + 1);
    auto* label = new QLabel(QStringLiteral("Macro %1:").arg(number), border);
    label->setFixedWidth(kMacroLabelWidth);
    auto* edit = new QLineEdit(border);
    edit->setObjectName(QStringLiteral("MacroProLabelEdit") + number);
    label->setBuddy(edit);
    auto* browse = new QToolButton(border);
    browse->setText(QStringLiteral("Browse..."));
    browse->setAutoRaise(true);
    browse->setObjectName(QStringLiteral("ProSpeedButton") + number);
    // The row is captured by value, since the loop variable is gone by the time of a click.
    connect(browse, &QToolButton::clicked, this, [this, row] { BrowseClick(row); });
    rows->addWidget(label, row, 0);
    rows->addWidget(edit, row, 1);
    rows->addWidget(browse, row, 2);
    macro_edits_[row] = edit;
    browse_buttons_[row] = browse;
  }

  // Which file this is, since the editor may be reading another one (its
  // configuration folder's) and a person should see why nothing changes.
  file_label_ = new QLabel(this);
  file_label_->setObjectName(QStringLiteral("SettingsFileLabel"));
  file_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  file_label_->setMinimumWidth(0);
  // Ignored keeps the path's length out of the layout's minimum width, so a long path is shortened
  // instead of widening the window.
  file_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  ok_->setObjectName(QStringLiteral("OKProButton"));
  cancel_->setObjectName(QStringLiteral("CancelProButton"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &SetwiseWindow::OKProButtonClick);
  connect(cancel_, &QPushButton::clicked, this, &SetwiseWindow::CancelProButtonClick);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(file_label_, 1);
  bottom->addWidget(ok_);
  bottom->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(6);
  layout->addLayout(switches);
  layout->addWidget(border, 1);
  layout->addLayout(bottom);
  // The window keeps one size; it is the designed one unless the desktop's
  // font needs more room for the captions or the title, which are never cut.
  FitTitleBar(*this, FixedWindowFrame());
  // Measured once every row and button is in the layout. A need of 560 by 340, for example, gives
  // a window of 560 by 353.
  const QSize needed = layout->totalMinimumSize();
  setFixedSize(std::max(kClientWidth, needed.width()), std::max(kClientHeight, needed.height()));
  ShowSettingsPath();
}

SetwiseWindow::~SetwiseWindow() = default;

void SetwiseWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, such as a restore after minimizing. Loading
  // again then would overwrite choices not yet saved.
  if (!event->spontaneous()) FormShow();
}

void SetwiseWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ShowSettingsPath();
}

void SetwiseWindow::ShowSettingsPath() {
  const QString path = FileNameText(file_.Path());
  const QString text = QStringLiteral("Settings file: ") + path;
  file_label_->setToolTip(text);
  // The path is cut in the middle, so its start and the file's name stay in view, and the tooltip
  // holds it whole. The floor of 40 pixels covers a label that has little or no width yet.
  const int room = std::max(file_label_->width(), 40);
  file_label_->setText(file_label_->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
}

void SetwiseWindow::FormShow() {
  const bramble::IniSnapshot snapshot = file_.Snapshot();
  if (snapshot.TooLarge() && !told_too_large_) {
    // Set before the box opens, so that showing the window again while it is up brings no second
    // one.
    told_too_large_ = true;
    dialogs_->ErrorBox(bramble::NotReadForItsSize(
        "settings file", file_.Path(), "the window shows the defaults, and OK cannot replace it"));
  }
  const AdvancedSettings settings = bramble::configtool::LoadAdvancedSettings(snapshot);
  no_options_->setChecked(settings.no_options);
  no_insert_->setChecked(settings.no_insert);
  no_recent_->setChecked(settings.no_recent);
  snap_on_->setChecked(settings.snapping_disabled);
  for (int row = 0; row < kMacroCount; ++row) SetMacro(row, settings.macros[row]);
}

// The one place that fills a macro row, keeping its text and bytes in step. The text is made
// first, because the move empties the bytes.
void SetwiseWindow::SetMacro(int row, std::string bytes) {
  macro_edits_[row]->setText(FileNameText(bytes));
  macro_bytes_[row] = std::move(bytes);
}

void SetwiseWindow::BrowseClick(int row) {
  // Taken from the controls, so browsing starts from a name typed but not yet saved. When nothing
  // is chosen the row stays as it was.
  const std::string current = FromControls().macros[row];
  if (const auto chosen = dialogs_->OpenFile(bramble::configtool::MacroBrowseRequest(current)))
    SetMacro(row, *chosen);
}

AdvancedSettings SetwiseWindow::FromControls() const {
  AdvancedSettings settings;
  settings.no_options = no_options_->isChecked();
  settings.no_insert = no_insert_->isChecked();
  settings.no_recent = no_recent_->isChecked();
  settings.snapping_disabled = snap_on_->isChecked();
  for (int row = 0; row < kMacroCount; ++row) {
    const QString text = macro_edits_[row]->text();
    // Compared by text and not by an edited flag: a letter typed and deleted again still gives
    // back the original bytes. Any other text is saved as UTF-8.
    settings.macros[row] =
        text == FileNameText(macro_bytes_[row]) ? macro_bytes_[row] : text.toStdString();
  }
  return settings;
}

void SetwiseWindow::OKProButtonClick() {
  try {
    // Only a BrambleError is turned into a box here; any other exception passes through. The
    // window closes only after the save has returned.
    bramble::configtool::SaveAdvancedSettings(file_, FromControls());
  } catch (const bramble::BrambleError& error) {
    // The window stays, so the choices are not lost: a person can free the
    // file or the disk and press OK again, or leave with Cancel.
    dialogs_->ErrorBox(bramble::ErrorBoxText(error.what()));
    return;
  }
  close();
}

void SetwiseWindow::CancelProButtonClick() { close(); }
