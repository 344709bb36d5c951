#pragma once
// The settings tool's one window: three menu switches, the snapping
// default and ten macro rows with their Browse buttons, read from the
// settings file when the window shows and written back on OK.
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "common/dialogs.hpp"
#include "common/ini_file.hpp"
#include "configtool/advanced_settings.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class SetwiseWindow : public QWidget {
  Q_OBJECT

 public:
  // The designed client size; a larger desktop font widens it (see the
  // constructor).
  static constexpr int kClientWidth = 525;
  static constexpr int kClientHeight = 353;

  // settings_path: the Bramble.ini the tool edits. dialogs answers Browse
  // and reports a failed write; nullptr uses the Qt dialogs.
  explicit SetwiseWindow(std::string settings_path, bramble::Dialogs* dialogs = nullptr,
                         QWidget* parent = nullptr);
  ~SetwiseWindow() override;

  // The handlers, named for their controls.
  void FormShow();
  void BrowseClick(int row);  // rows 0 to 9: ProSpeedButton1Click .. ProSpeedButton10Click
  void OKProButtonClick();
  void CancelProButtonClick();

  // The controls, for tests.
  QCheckBox* NoOptionsCheckBox() const { return no_options_; }
  QCheckBox* NoInsertCheckBox() const { return no_insert_; }
  QCheckBox* NoRecentCheckBox() const { return no_recent_; }
  QCheckBox* SnapOnCheckBox() const { return snap_on_; }
  QLineEdit* MacroEdit(int row) const { return macro_edits_.at(row); }
  QToolButton* BrowseButton(int row) const { return browse_buttons_.at(row); }
  QPushButton* OKProButton() const { return ok_; }
  QPushButton* CancelProButton() const { return cancel_; }
  QLabel* SettingsFileLabel() const { return file_label_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bramble::configtool::AdvancedSettings FromControls() const;
  void SetMacro(int row, std::string bytes);
  void ShowSettingsPath();

  bramble::IniFile file_;
  std::unique_ptr<bramble::Dialogs> own_dialogs_;
  bramble::Dialogs* dialogs_;
  QCheckBox* no_options_;
  QCheckBox* no_insert_;
  QCheckBox* no_recent_;
  QCheckBox* snap_on_;
  std::array<QLineEdit*, bramble::configtool::kMacroCount> macro_edits_{};
  std::array<QToolButton*, bramble::configtool::kMacroCount> browse_buttons_{};
  // The bytes each edit was given, so a name that is no valid text goes
  // back to the file unchanged when nobody edited it.
  std::array<std::string, bramble::configtool::kMacroCount> macro_bytes_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QLabel* file_label_;
  bool told_too_large_ = false;  // the box about a file too large to read comes once
};
