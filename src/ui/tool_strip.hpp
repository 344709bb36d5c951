#pragma once
// The toolbar panel: a strip of buttons that scrolls sideways, with arrow
// buttons at both ends shown only while the strip is wider than the panel.
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QToolButton;

class ToolStrip : public QWidget {
  Q_OBJECT

 public:
  explicit ToolStrip(QWidget* parent = nullptr);

  void AddButton(QToolButton* button);
  void AddSeparator();
  // Buttons and separator lines, left to right.
  QList<QWidget*> Items() const;
  QToolButton* ScrollLeftButton() const { return left_; }
  QToolButton* ScrollRightButton() const { return right_; }
  // How far the strip is scrolled, in pixels.
  int Offset() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Relayout();
  void UpdateArrows();
  void ScrollBy(int pixels);

  QScrollArea* area_;
  QWidget* content_;
  QHBoxLayout* row_;
  QToolButton* left_;
  QToolButton* right_;
};
