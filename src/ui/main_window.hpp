#pragma once
// The main window: builds menus, toolbar, pages and status bar from the
// logic's tables, forwards every event to TMainForm and shows its state.
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/view_sink.hpp"
#include "shell/main_form.hpp"
#include "ui/qt_platform.hpp"
#include "ui/view_router.hpp"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QTabWidget;
class QToolButton;
class ProjectSettingsWidget;
class QtDialogs;
class QtForms;
class ScintillaPage;
class ToolStrip;
class BackupTimer;
class WindowSnapping;
class CalculatorWindow;
class ConsolePane;
class QSplitter;

// What answers the logic's boxes and forms instead of the Qt ones (a test's
// scripted answers); nullptr keeps the Qt one.
struct PortOverrides {
  bramble::Dialogs* dialogs = nullptr;
  bramble::Forms* forms = nullptr;
};

class MainWindow : public QMainWindow, public bramble::ViewSink {
  Q_OBJECT

 public:
  // args: the command line without the program name. executable_path
  // replaces the real one (tests keep Bramble.ini in a temporary folder).
  explicit MainWindow(std::vector<std::string> args,
                      std::optional<std::string> executable_path = std::nullopt,
                      PortOverrides overrides = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  void Changed(bramble::ViewPart part) override;

  // What tests and the screenshot option reach.
  bramble::TMainForm& Form() { return *form_; }
  ScintillaPage* Page(bramble::PageId page) const { return pages_.at(static_cast<int>(page)); }
  QTabWidget* Tabs() const { return tabs_; }
  QLabel* StatusLabel(bramble::StatusPanel panel) const {
    return status_.at(static_cast<size_t>(panel));
  }
  QAction* Action(std::string_view name) const;          // nullptr: none
  QToolButton* ToolButton(std::string_view name) const;  // by component name; nullptr: none
  QMenu* PopupMenu() const { return popup_; }
  ToolStrip* ToolbarPanel() const { return toolbar_; }
  WindowSnapping* Snapping() const { return snapping_.get(); }
  // nullptr until the calculator is first opened.
  CalculatorWindow* Calculator() const { return calculator_; }
  ProjectSettingsWidget* SettingsWidget() const { return settings_; }
  QScrollArea* SettingsScrollArea() const { return settings_area_; }
  QWidget* SmartRefPanel() const { return smart_ref_panel_; }
  QLabel* SmartRefText() const { return smart_ref_text_; }
  QLabel* KeywordPanel() const { return keyword_panel_; }
  ConsolePane* Console() const { return console_; }
  // The pages above, the console below.
  QSplitter* PageSplitter() const { return page_splitter_; }
  BackupTimer* Backup() const { return backup_timer_.get(); }

  // ---- what the modules' renderers reach (ui/module_views.cpp) ----
  // Every handler runs through the form's dispatcher, so an error is shown
  // in the error box and never leaves a Qt event handler.
  void Run(const std::function<void()>& handler);
  // The calculator window, built at the first "Calculator..." and kept after,
  // follows the logic.
  void ShowCalculator();
  // The SmartRef line, the keyword panel and the keyword box follow the logic.
  void MirrorSmartRef();
  void MirrorKeywordHint();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPages();
  QWidget* BuildSourceTab(ScintillaPage* editor);
  void BuildToolbar();
  void BuildMenus();
  void BuildStatusBar();
  // Which renderer shows each part of the logic's state: the form's own
  // here, each module's through its row of ui/module_views.cpp.
  void RouteViewParts();
  void MirrorMenus();
  void MirrorItem(const bramble::MenuItem& item);
  void MirrorToolbar();
  void MirrorStatus();
  void ShowHint(const std::string& hint);
  void DestroyFormOnce();

  std::vector<std::string> args_;
  QtPlatform platform_;
  std::unique_ptr<QtDialogs> own_dialogs_;
  std::unique_ptr<QtForms> own_forms_;
  bramble::Dialogs* dialogs_;
  bramble::Forms* forms_;
  ViewRouter router_;

  std::array<ScintillaPage*, bramble::kTextPageCount> pages_{};
  QTabWidget* tabs_ = nullptr;
  ProjectSettingsWidget* settings_ = nullptr;
  QScrollArea* settings_area_ = nullptr;
  QWidget* smart_ref_panel_ = nullptr;
  QWidget* separator_ = nullptr;
  QLabel* smart_ref_text_ = nullptr;
  QLabel* keyword_panel_ = nullptr;
  ConsolePane* console_ = nullptr;
  QSplitter* page_splitter_ = nullptr;
  ToolStrip* toolbar_ = nullptr;
  std::array<QLabel*, bramble::kStatusPanelCount> status_{};
  QMenu* popup_ = nullptr;
  std::unordered_map<std::string, QAction*> actions_;
  std::unordered_map<std::string, QToolButton*> buttons_;  // by component name
  std::unordered_map<const QObject*, std::string> button_hints_;

  // A child window, built at the first "Calculator..." and kept after.
  CalculatorWindow* calculator_ = nullptr;
  bool shown_ = false;
  bool destroyed_ = false;
  // Destroyed after the form, before the window it watches.
  std::unique_ptr<BackupTimer> backup_timer_;
  // Edge snapping and the window menu; destroyed after the form as well.
  std::unique_ptr<WindowSnapping> snapping_;
  // Last: destroyed first, while the pages it listens to still exist.
  std::unique_ptr<bramble::TMainForm> form_;
};
