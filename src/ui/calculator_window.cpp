/*
 * Keeps a small window in step with a CalculatorTool. Button clicks and typed keys both end in
 * Press, which feeds the tool's engine and copies its display text to the label. Menu choices go
 * to the tool, and the window catches up in Render, which compares its flag, visibility and
 * request count with the tool's.
 */
#include "ui/calculator_window.hpp"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "ui/app_icon.hpp"
#include "ui/forms/form_parts.hpp"

namespace {

using bramble::tools::CalculatorKey;

constexpr int kKeyWidth = 40;
constexpr int kKeyHeight = 30;
constexpr int kPressShownMs = 90;

// Keys that type no character but press a calculator key, as the logic's
// key table names them.
struct NamedKey {
  int qt_key;
  char typed;
};
constexpr std::array<NamedKey, 5> kNamedKeys = {{
    {Qt::Key_Return, '\r'},
    {Qt::Key_Enter, '\r'},
    {Qt::Key_Backspace, '\b'},
    {Qt::Key_Escape, '\x1b'},
    {Qt::Key_Delete, '\x7f'},
}};

// The named keys are matched by key code first, whatever text they carry. Otherwise the text must
// be one ASCII character; '\0' stands for no text, several characters or anything above 0x7f, such
// as 0xe9.
char TypedCharacter(const QKeyEvent& event) {
  for (const NamedKey& named : kNamedKeys) {
    if (event.key() == named.qt_key) return named.typed;
  }
  const QString text = event.text();
  if (text.size() != 1 || text[0].unicode() > 0x7f) return '\0';
  return static_cast<char>(text[0].unicode());
}

}  // namespace

CalculatorWindow::CalculatorWindow(bramble::tools::CalculatorTool& tool, QWidget* parent)
    : QWidget(parent, Qt::Window), tool_(tool) {
  setObjectName(QStringLiteral("CalculatorWindow"));
  setWindowTitle(QStringLiteral("Calculator"));
  setWindowIcon(BrambleIcon());

  display_ = new QLabel;
  display_->setObjectName(QStringLiteral("CalculatorDisplay"));
  display_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  display_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  display_->setContextMenuPolicy(Qt::NoContextMenu);  // the window's own menu instead
  display_->setAutoFillBackground(true);
  display_->setBackgroundRole(QPalette::Base);
  display_->setMargin(4);
  QFont large = display_->font();
  large.setPointSizeF(large.pointSizeF() * 1.5);
  display_->setFont(large);

  auto* grid = new QGridLayout;
  grid->setSpacing(4);
  for (const bramble::tools::CalculatorKeyRow& row : bramble::tools::CalculatorKeys()) {
    auto* button = new QPushButton(QString::fromLatin1(row.caption));
    button->setFixedSize(kKeyWidth, kKeyHeight);
    // The keyboard belongs to the window: no key may take Enter or Space.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    // Copied for the lambda, because the row reference ends with the loop pass, long before a
    // click.
    const CalculatorKey key = row.key;
    connect(button, &QPushButton::clicked, this, [this, key] { Press(key); });
    grid->addWidget(button, row.row, row.column);
    keys_[key] = button;
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(6);
  column->addWidget(display_);
  column->addLayout(grid);
  // Ties the window to its layout's size hint, so it cannot be resized by hand.
  column->setSizeConstraint(QLayout::SetFixedSize);
  FitTitleBar(*this, FixedWindowFrame());

  popup_ = new QMenu(this);
  stay_on_top_ = popup_->addAction(QStringLiteral("&Stay on top"));
  stay_on_top_->setCheckable(true);
  // Connected to triggered, not toggled: the setChecked in Render then does not call back into the
  // tool.
  connect(stay_on_top_, &QAction::triggered, this, [this] { tool_.StayOnTopClick(); });
  hide_ = popup_->addAction(QStringLiteral("&Hide"));
  connect(hide_, &QAction::triggered, this, [this] { tool_.HideClick(); });
  setFocusPolicy(Qt::StrongFocus);
  ShowDisplay();
}

void CalculatorWindow::Render() {
  const bool on_top = tool_.StayOnTop();
  stay_on_top_->setChecked(on_top);
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on_top) {
    // Changing the flag hides the window; the lines below show it again.
    setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  }
  if (!tool_.Open()) {
    hide();
    return;
  }
  ShowDisplay();
  // A closed tool has returned above without storing its count, so a request made while it was
  // closed still counts as new at the next open Render.
  const bool new_request = requests_shown_ != tool_.Requests();
  requests_shown_ = tool_.Requests();
  if (!isVisible()) {
    // The first showing stands beside the window that opened it.
    if (parentWidget() && !placed_) {
      const QRect owner = parentWidget()->frameGeometry();
      // Must come before the move, which needs the laid-out width: with the owner's right edge at
      // 1000 and a width of 200, the window starts at x = 760.
      adjustSize();
      move(owner.right() - width() - 40, owner.top() + 80);
      // Later showings skip the placement, so a position the person chose is not overridden.
      placed_ = true;
    }
    show();
  }
  // Done only for a new request, so other renders do not take the focus from the editor.
  if (new_request) {
    raise();
    activateWindow();
  }
}

void CalculatorWindow::Press(CalculatorKey key) {
  tool_.Engine().Press(key);
  ShowDisplay();
}

void CalculatorWindow::ShowDisplay() {
  display_->setText(QString::fromStdString(tool_.Engine().Display()));
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
  // Tested before the modifier check below, which would pass Ctrl+C on. The whole display is
  // copied, whatever part is selected.
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(display_->text());
    return;
  }
  const auto key = bramble::tools::KeyForCharacter(TypedCharacter(*event));
  // Ctrl and Alt combinations are left to the base class. Shift is let through, since many
  // keyboard layouts need it for characters such as + or *.
  if (!key || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QWidget::keyPressEvent(event);
    return;
  }
  // The key looks pressed for a moment, as if clicked.
  QPushButton* button = keys_.at(*key);
  button->setDown(true);
  // The button is the timer's context object, so the call is dropped if the button is destroyed
  // before the time is up.
  QTimer::singleShot(kPressShownMs, button, [button] { button->setDown(false); });
  Press(*key);
}

// Closing makes the same tool call as the Hide command. The tool has to hear of it, because a
// Render that finds Open() true shows a hidden window again.
void CalculatorWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  tool_.HideClick();
}

void CalculatorWindow::contextMenuEvent(QContextMenuEvent* event) {
  popup_->exec(event->globalPos());
}
