/*
 * Shows a row of buttons and separators inside a scroll area whose scroll bars are hidden, so the
 * two arrow buttons do the scrolling. The row sizes its holder to fit its items, and the event
 * filter on that holder leads to Relayout, as does a resize of the panel. Relayout decides whether
 * the arrows show. The hidden horizontal bar holds the scroll offset, and its signals keep the
 * arrows' enabled state current.
 */
#include "ui/tool_strip.hpp"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

constexpr int kPanelHeight = 32;
constexpr int kArrowWidth = 14;
constexpr int kScrollStep = 25;  // one button

QToolButton* MakeArrow(Qt::ArrowType direction) {
  auto* arrow = new QToolButton;
  arrow->setArrowType(direction);
  arrow->setAutoRaise(true);
  // Holding the arrow down repeats clicked, so the strip keeps scrolling.
  arrow->setAutoRepeat(true);
  arrow->setFocusPolicy(Qt::NoFocus);
  arrow->setFixedSize(kArrowWidth, kPanelHeight - 6);
  arrow->hide();
  return arrow;
}

}  // namespace

ToolStrip::ToolStrip(QWidget* parent)
    : QWidget(parent),
      area_(new QScrollArea),
      content_(new QWidget),
      row_(new QHBoxLayout(content_)),
      left_(MakeArrow(Qt::LeftArrow)),
      right_(MakeArrow(Qt::RightArrow)) {
  setFixedHeight(kPanelHeight);
  row_->setContentsMargins(2, 0, 2, 0);
  row_->setSpacing(0);
  // Keeps content_ at the row's size hint; the scroll area, not being widget-resizable, leaves
  // that size alone.
  row_->setSizeConstraint(QLayout::SetFixedSize);
  content_->installEventFilter(this);

  area_->setFrameShape(QFrame::NoFrame);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setFocusPolicy(Qt::NoFocus);
  area_->setWidgetResizable(false);
  area_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  area_->setWidget(content_);
  area_->setBackgroundRole(QPalette::Window);

  // Placed by hand in Relayout: showing the arrows from inside a resize
  // would leave a box layout's last pass stale.
  left_->setParent(this);
  area_->setParent(this);
  right_->setParent(this);

  connect(left_, &QToolButton::clicked, this, [this] { ScrollBy(-kScrollStep); });
  connect(right_, &QToolButton::clicked, this, [this] { ScrollBy(kScrollStep); });
  QScrollBar* bar = area_->horizontalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, &ToolStrip::UpdateArrows);
  // The range can change while the value stays put, as when the panel widens, so valueChanged
  // alone would leave an arrow in the wrong state.
  connect(bar, &QScrollBar::rangeChanged, this, &ToolStrip::UpdateArrows);
}

// The layout makes the button a child of content_, which then owns it.
void ToolStrip::AddButton(QToolButton* button) { row_->addWidget(button, 0, Qt::AlignVCenter); }

void ToolStrip::AddSeparator() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setFixedSize(8, kPanelHeight - 8);
  row_->addWidget(line, 0, Qt::AlignVCenter);
}

QList<QWidget*> ToolStrip::Items() const {
  QList<QWidget*> items;
  for (int i = 0; i < row_->count(); ++i) {
    if (QWidget* widget = row_->itemAt(i)->widget()) items << widget;
  }
  return items;
}

int ToolStrip::Offset() const { return area_->horizontalScrollBar()->value(); }

void ToolStrip::ScrollBy(int pixels) {
  QScrollBar* bar = area_->horizontalScrollBar();
  // The bar clamps the value: a left step from 10 asks for -15 and stops at 0.
  bar->setValue(bar->value() + pixels);
}

QSize ToolStrip::sizeHint() const { return {content_->sizeHint().width(), kPanelHeight}; }

QSize ToolStrip::minimumSizeHint() const { return {2 * kArrowWidth, kPanelHeight}; }

void ToolStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void ToolStrip::Relayout() {
  // Measured against the whole panel, not the area between the arrows, so showing them cannot
  // alter the answer. A 300-pixel strip in a 200-pixel panel puts the arrows at 0 and 186 and
  // leaves 172 pixels between them.
  const bool overflow = content_->sizeHint().width() > width();
  const int arrow = overflow ? kArrowWidth : 0;
  const int arrow_top = (height() - left_->height()) / 2;
  left_->move(0, arrow_top);
  right_->move(width() - arrow, arrow_top);
  area_->setGeometry(arrow, 0, width() - 2 * arrow, height());
  left_->setVisible(overflow);
  right_->setVisible(overflow);
  UpdateArrows();
}

bool ToolStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ &&
      (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
    Relayout();
  }
  return QWidget::eventFilter(watched, event);
}

void ToolStrip::UpdateArrows() {
  QScrollBar* bar = area_->horizontalScrollBar();
  left_->setEnabled(bar->value() > bar->minimum());
  right_->setEnabled(bar->value() < bar->maximum());
}
