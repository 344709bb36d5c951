#pragma once
// The Project Settings page: group boxes of controls, one control per field
// of the project settings record. It shows the record the logic holds and
// reports what a person changes; it decides nothing itself.
#include <QCheckBox>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "project/project_settings.hpp"

// The 16 page colours, 4 by 4. A left click picks the text colour, a right
// click the background; both picks are marked in the cells of their
// colours. An index whose colour is none of the sixteen (the pages show the
// button face for it) is marked on a swatch of its own below the grid.
class ColorGrid : public QWidget {
  Q_OBJECT

 public:
  using PickHandler = std::function<void(Qt::MouseButton button, int index)>;

  explicit ColorGrid(QWidget* parent = nullptr);
  void SetPickHandler(PickHandler handler) { pick_handler_ = std::move(handler); }
  void SetMarks(int foreground, int background);
  // The indices as the record holds them.
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  // The cell that carries a role's mark; nullopt when its colour is none of
  // the sixteen, and the swatch carries it.
  std::optional<int> ForegroundCell() const;
  std::optional<int> BackgroundCell() const;
  bool OtherShown() const;
  QRect CellRect(int index) const;
  QRect OtherRect() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  PickHandler pick_handler_;
  int foreground_ = 0;
  int background_ = 15;
};

// A three-state box whose next state is the logic's to decide: a click only
// reports itself, and the box then shows whatever state the logic holds.
class ReportingCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {}
};

class ProjectSettingsWidget : public QWidget {
  Q_OBJECT

 public:
  using ChangeHandler = std::function<void(bramble::SettingField, bramble::SettingValue)>;
  using ClickHandler = std::function<void()>;

  explicit ProjectSettingsWidget(QWidget* parent = nullptr);

  void SetChangeHandler(ChangeHandler handler) { change_handler_ = std::move(handler); }
  void SetAutoSmartRefHandler(ClickHandler handler) { auto_ref_handler_ = std::move(handler); }

  // Shows the record; sets only what differs, with signals blocked, so a
  // person's edit in progress (cursor, selection) is left alone.
  void Render(const bramble::ProjectSettings& settings);

  // The control that shows a field (nullptr for fields without one).
  QWidget* Control(bramble::SettingField field) const {
    return controls_[static_cast<size_t>(field)];
  }
  ColorGrid* Colors() const { return colors_; }

 private:
  QWidget* BuildAuthorInfo();
  QWidget* BuildDevelopmentStage();
  QWidget* BuildEditorSettings();
  QWidget* BuildVersionControl();
  QWidget* BuildCompilerOptions();
  QWidget* BuildProgrammingInfo();
  QCheckBox* AddCheckBox(bramble::SettingField field, const char* caption);
  void Report(bramble::SettingField field, bramble::SettingValue value);
  void Place(bramble::SettingField field, QWidget* control) {
    controls_[static_cast<size_t>(field)] = control;
  }

  ChangeHandler change_handler_;
  ClickHandler auto_ref_handler_;
  std::array<QWidget*, bramble::kSettingFieldCount> controls_{};
  ColorGrid* colors_ = nullptr;
};
