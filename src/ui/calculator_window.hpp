#pragma once
// "Calculator": a small window beside the editor, not modal, on top of the
// other windows unless its pop-up menu says otherwise. Its keys, the
// keyboard and the pop-up menu reach the logic's calculator; the window
// shows what the logic says.
#include <QWidget>
#include <unordered_map>

#include "tools/calculator_tool.hpp"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

class CalculatorWindow : public QWidget {
  Q_OBJECT

 public:
  // parent owns the window; it stays a window of its own.
  CalculatorWindow(bramble::tools::CalculatorTool& tool, QWidget* parent);

  // Follows the logic: shown or hidden, on top or not, and brought to the
  // front for each new request to open it.
  void Render();

  // What tests reach.
  QLabel* Display() const { return display_; }
  QPushButton* Key(bramble::tools::CalculatorKey key) const { return keys_.at(key); }
  QMenu* PopupMenu() const { return popup_; }
  QAction* StayOnTopAction() const { return stay_on_top_; }
  QAction* HideAction() const { return hide_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Press(bramble::tools::CalculatorKey key);
  void ShowDisplay();

  bramble::tools::CalculatorTool& tool_;
  QLabel* display_ = nullptr;
  std::unordered_map<bramble::tools::CalculatorKey, QPushButton*> keys_;
  QMenu* popup_ = nullptr;
  QAction* stay_on_top_ = nullptr;
  QAction* hide_ = nullptr;
  int requests_shown_ = 0;
  bool placed_ = false;
};
