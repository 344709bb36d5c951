#include "ui/main_window.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <unordered_set>

#include "ui/app_icon.hpp"
#include "ui/backup_timer.hpp"
#include "ui/busy_input.hpp"
#include "ui/calculator_window.hpp"
#include "ui/console_pane.hpp"
#include "ui/file_names.hpp"
#include "ui/forms/qt_forms.hpp"
#include "ui/module_views.hpp"
#include "ui/project_settings_widget.hpp"
#include "ui/qt_dialogs.hpp"
#include "ui/scintilla_page.hpp"
#include "ui/tool_icons.hpp"
#include "ui/tool_strip.hpp"
#include "ui/window_snapping.hpp"

namespace {

using bramble::PageId;
using bramble::StatusPanel;
using bramble::ViewPart;

constexpr QSize kInitialSize(535, 424);
constexpr QSize kMinimumSize(360, 240);
constexpr int kToolButtonSide = 25;
constexpr int kToolIconSide = 16;
constexpr int kSeparatorHeight = 2;
constexpr int kSmartRefHeight = 18;
constexpr int kKeywordWidth = 9;
constexpr int kStatusPanelCount = bramble::kStatusPanelCount;

struct StatusPanelRow {
  int width;  // the last panel: its minimum, it takes the rest
  Qt::Alignment alignment;
};
constexpr std::array<StatusPanelRow, kStatusPanelCount> kStatusPanels = {{
    {96, Qt::AlignCenter},
    {96, Qt::AlignCenter},
    {96, Qt::AlignCenter},
    {64, Qt::AlignLeft | Qt::AlignVCenter},
}};

constexpr const char* kPopupMenu = "PopupMenu1";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Five tabs fit the window's initial width with half the desktop style's
// padding around each caption.
class CompactTabStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 2 : value;
  }
};

QLabel* SunkenLabel() {
  auto* label = new QLabel;
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

}  // namespace

MainWindow::MainWindow(std::vector<std::string> args, std::optional<std::string> executable_path,
                       PortOverrides overrides, QWidget* parent)
    : QMainWindow(parent), args_(std::move(args)), platform_(std::move(executable_path)) {
  if (!overrides.dialogs) own_dialogs_ = std::make_unique<QtDialogs>(this);
  if (!overrides.forms) own_forms_ = std::make_unique<QtForms>(this);
  dialogs_ = overrides.dialogs ? overrides.dialogs : own_dialogs_.get();
  forms_ = overrides.forms ? overrides.forms : own_forms_.get();

  BuildPages();
  bramble::TextPages pages{};
  for (int i = 0; i < bramble::kTextPageCount; ++i) pages[i] = pages_[i];
  form_ = std::make_unique<bramble::TMainForm>(pages, *dialogs_, *forms_, platform_);
  form_->SetViewSink(this);
  // What a started program prints reaches the console through the
  // platform's watches, which run through the dispatcher like any event.
  platform_.SetEventRunner([this](const std::function<void()>& call) { Run(call); });
  console_ = new ConsolePane(form_->Console().Text());
  console_->SetProgramHandlers({
      [this](const std::string& line) { Run([&] { form_->Console().SendLine(line); }); },
      [this] { Run([&] { form_->Console().CloseInput(); }); },
      [this] { Run([&] { form_->Console().StopProgram(); }); },
  });
  backup_timer_ = std::make_unique<BackupTimer>(
      this, *form_, [this](const std::function<void()>& handler) { Run(handler); });
  snapping_ = std::make_unique<WindowSnapping>(
      this, *form_, [this](const std::function<void()>& handler) { Run(handler); });

  BuildToolbar();
  BuildMenus();
  BuildStatusBar();
  RouteViewParts();

  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bevel = new QFrame;
  bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  column->addWidget(bevel);
  column->addWidget(toolbar_);
  page_splitter_ = new QSplitter(Qt::Vertical);
  page_splitter_->addWidget(tabs_);
  page_splitter_->addWidget(console_);
  // A larger window gives its room to the pages; the console keeps its
  // height until the person drags it, and may be dragged shut.
  page_splitter_->setStretchFactor(0, 1);
  page_splitter_->setStretchFactor(1, 0);
  page_splitter_->setCollapsible(0, false);
  column->addWidget(page_splitter_, 1);
  setCentralWidget(central);

  resize(kInitialSize);
  page_splitter_->setSizes({kInitialSize.height(), console_->InitialHeight()});
  setMinimumSize(kMinimumSize);
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  Run([this] { form_->FormCreate(); });
}

MainWindow::~MainWindow() {
  DestroyFormOnce();
  // Tearing the widgets down must not reach the form any more.
  QObject::disconnect(tabs_, nullptr, this, nullptr);
  platform_.SetEventRunner(nullptr);
  for (ScintillaPage* page : pages_) {
    page->SetKeyHandler(nullptr);
    page->SetMouseHandler(nullptr);
    page->SetDoubleClickHandler(nullptr);
    page->SetContextMenuHandler(nullptr);
    page->SetEventRunner(nullptr);
  }
  form_.reset();
}

void MainWindow::Run(const std::function<void()>& handler) {
  if (form_) form_->Dispatch(handler);
}

// ---- building ----

void MainWindow::BuildPages() {
  tabs_ = new QTabWidget;
  auto* tab_style = new CompactTabStyle(QStyleFactory::create(QApplication::style()->name()));
  tab_style->setParent(tabs_->tabBar());
  tabs_->tabBar()->setStyle(tab_style);
  for (int i = 0; i < bramble::kTextPageCount; ++i) {
    const auto id = static_cast<PageId>(i);
    // Only the Source Code page shows at start-up; the others make their
    // looks when they first show, or once the window is up (see showEvent).
    auto* page = new ScintillaPage(
        bramble::kPageTable[i].keys, nullptr,
        id == PageId::kSource ? ScintillaPage::Looks::kNow : ScintillaPage::Looks::kOnShow);
    page->SetKeyHandler([this, id](bramble::KeyStroke stroke, bool pressed) {
      Run([&] {
        if (pressed) {
          form_->PageEvents().EditorKeyDown(id, stroke);
        } else {
          form_->PageEvents().EditorKeyUp(id, stroke);
        }
      });
    });
    page->SetMouseHandler([this, id] { Run([&] { form_->PageEvents().EditorMouseDown(id); }); });
    if (id == PageId::kErrors) {
      page->SetDoubleClickHandler(
          [this](int line) { Run([&] { form_->Compiler().ErrorMessagesDoubleClick(line); }); });
    }
    page->SetContextMenuHandler([this](const QPoint& at) { popup_->exec(at); });
    page->SetEventRunner([this](const std::function<void()>& notify) { Run(notify); });
    pages_[i] = page;
  }

  settings_ = new ProjectSettingsWidget;
  settings_->SetChangeHandler([this](bramble::SettingField field, bramble::SettingValue value) {
    Run([&] { form_->SettingsPage().ProjectSettingChanged(field, std::move(value)); });
  });
  settings_->SetAutoSmartRefHandler(
      [this] { Run([&] { form_->SettingsPage().AutoSmartRefCheckBoxClick(); }); });
  settings_area_ = new QScrollArea;
  settings_area_->setWidget(settings_);
  settings_area_->setWidgetResizable(true);

  tabs_->addTab(BuildSourceTab(pages_[0]), QString());
  for (int i = 1; i < bramble::kTextPageCount; ++i) tabs_->addTab(pages_[i], QString());
  tabs_->addTab(settings_area_, QString());
  // The tab captions arrive with the menu captions (MirrorMenus).
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index >= 0) Run([&] { form_->PageControlChange(static_cast<PageId>(index)); });
  });
}

QWidget* MainWindow::BuildSourceTab(ScintillaPage* editor) {
  separator_ = new QWidget;
  separator_->setFixedHeight(kSeparatorHeight);

  // The SmartRef line: the reference text, and at its right end the keyword
  // marker, which a person may widen.
  smart_ref_panel_ = new QWidget;
  smart_ref_panel_->setFixedHeight(kSmartRefHeight);
  QFont bold = smart_ref_panel_->font();
  bold.setBold(true);
  smart_ref_panel_->setFont(bold);
  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->setHandleWidth(2);
  splitter->setChildrenCollapsible(false);
  splitter->setOpaqueResize(true);
  smart_ref_text_ = SunkenLabel();
  smart_ref_text_->setMinimumWidth(kKeywordWidth);
  smart_ref_text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A long signature is cut at the panel's end rather than widening it.
  smart_ref_text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  keyword_panel_ = SunkenLabel();
  keyword_panel_->setMinimumWidth(kKeywordWidth);
  keyword_panel_->setAlignment(Qt::AlignCenter);
  // Its hint goes to the status bar while the pointer rests on it.
  keyword_panel_->installEventFilter(this);
  splitter->addWidget(smart_ref_text_);
  splitter->addWidget(keyword_panel_);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setSizes({1000, kKeywordWidth});
  auto* row = new QHBoxLayout(smart_ref_panel_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(splitter);

  auto* tab = new QWidget;
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(editor, 1);
  column->addWidget(separator_);
  column->addWidget(smart_ref_panel_);
  return tab;
}

void MainWindow::BuildToolbar() {
  toolbar_ = new ToolStrip;
  int group = 0;
  for (const bramble::ToolButton& model : form_->Toolbar().Buttons()) {
    const bramble::ToolButtonRow& row = *model.row;
    if (group != 0 && row.group != group) toolbar_->AddSeparator();
    group = row.group;
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setFixedSize(kToolButtonSide, kToolButtonSide);
    button->setIconSize({kToolIconSide, kToolIconSide});
    button->setIcon(ToolIcon(row));
    button->setAutoRepeat(row.repeats);
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(model.enabled);
    button->setAccessibleName(QString::fromLatin1(row.hint));
    button->setObjectName(QString::fromLatin1(row.name));
    button->installEventFilter(this);
    const std::string name = row.name;
    connect(button, &QToolButton::clicked, this,
            [this, name] { Run([&] { form_->ToolButtonClick(name); }); });
    buttons_[name] = button;
    button_hints_[button] = row.hint;
    toolbar_->AddButton(button);
  }
}

void MainWindow::BuildMenus() {
  const bramble::MenuModel& model = form_->Menus();
  // An item that holds others is a menu; the menu bar's items always are.
  std::unordered_set<std::string> parents;
  for (const bramble::MenuItem& item : model.Items()) parents.insert(item.parent);
  std::unordered_map<std::string, QMenu*> menus;
  popup_ = new QMenu(this);
  menus[kPopupMenu] = popup_;
  for (const bramble::MenuItem& item : model.Items()) {
    if (item.parent.empty() || parents.count(item.name)) menus[item.name] = new QMenu(this);
  }

  for (const bramble::MenuItem& item : model.Items()) {
    const std::string name = item.name;
    QAction* action = nullptr;
    if (const auto menu = menus.find(name); menu != menus.end()) {
      if (item.parent.empty()) {
        menuBar()->addMenu(menu->second);
      } else {
        menus.at(item.parent)->addMenu(menu->second);
      }
      action = menu->second->menuAction();
      // Leaving a menu clears its item's hint from the status bar.
      connect(menu->second, &QMenu::aboutToHide, this, [this] { ShowHint(""); });
    } else if (item.separator) {
      action = menus.at(item.parent)->addSeparator();
    } else {
      action = menus.at(item.parent)->addAction(QString());
      if (!item.shortcut.empty()) {
        action->setShortcut(QKeySequence(Q(item.shortcut), QKeySequence::PortableText));
      }
      action->setCheckable(item.checkable);
      connect(action, &QAction::triggered, this, [this, name] {
        Run([&] { form_->MenuClick(name); });
        // A check mark is the logic's: undo Qt's own toggle if it disagrees.
        if (form_ && form_->Menus().Has(name)) MirrorItem(form_->Menus().Item(name));
      });
    }
    connect(action, &QAction::hovered, this, [this, name] {
      if (form_) ShowHint(form_->Menus().Item(name).hint);
    });
    actions_[name] = action;
  }
  MirrorMenus();
}

void MainWindow::BuildStatusBar() {
  for (int i = 0; i < kStatusPanelCount; ++i) {
    QLabel* label = SunkenLabel();
    label->setAlignment(kStatusPanels[i].alignment);
    const bool last = i + 1 == kStatusPanelCount;
    if (last) {
      label->setMinimumWidth(kStatusPanels[i].width);
      // A long hint must not widen the window.
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    } else {
      label->setFixedWidth(kStatusPanels[i].width);
    }
    statusBar()->addWidget(label, last ? 1 : 0);
    status_[i] = label;
  }
  // Stop Compiling's button, there while the item is enabled: while a
  // compile runs.
  if (QAction* stop = Action(bramble::toolchain::kStopCompilingItem)) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(kStopButtonName));
    button->setDefaultAction(stop);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setVisible(stop->isEnabled());
    connect(stop, &QAction::changed, button,
            [button, stop] { button->setVisible(stop->isEnabled()); });
    statusBar()->addPermanentWidget(button);
  }
  // The panels are wider than the smallest window; there they are cut off at
  // the right rather than holding the window wider.
  statusBar()->setMinimumWidth(1);
  MirrorStatus();
}

// ---- the logic's state ----

void MainWindow::Changed(ViewPart part) { router_.Render(part); }

void MainWindow::RouteViewParts() {
  namespace view = bramble::view;
  // The title ends in the project's file name, bytes of a path; the text
  // before it is ASCII and reads the same either way.
  router_.On(view::kTitle, [this] { setWindowTitle(FileNameText(form_->Title())); });
  router_.On(view::kStatusPanels, [this] { MirrorStatus(); });
  router_.On(view::kActivePage, [this] {
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(static_cast<int>(form_->ActivePage()));
  });
  router_.On(view::kMenus, [this] { MirrorMenus(); });
  router_.On(view::kToolbar, [this] { MirrorToolbar(); });
  router_.On(view::kSettingsFocus, [this] { settings_area_->setFocus(Qt::OtherFocusReason); });
  router_.On(view::kClose, [this] { close(); });
  // Each module's own parts, as its row of ui/module_views.cpp routes them.
  for (const ModuleViews& row : ModuleViewTable()) row.install(router_, *this);
}

void MainWindow::ShowCalculator() {
  if (!calculator_) calculator_ = new CalculatorWindow(form_->Calculator(), this);
  calculator_->Render();
}

void MainWindow::MirrorMenus() {
  for (const bramble::MenuItem& item : form_->Menus().Items()) MirrorItem(item);
  // Tab captions come from the same language file as the menu captions.
  const auto& captions = form_->PageCaptions();
  for (int i = 0; i < bramble::kPageCount; ++i) tabs_->setTabText(i, Q(captions[i]));
}

void MainWindow::MirrorItem(const bramble::MenuItem& item) {
  const auto it = actions_.find(item.name);
  if (it == actions_.end()) return;
  QAction* action = it->second;
  // Captions are read as file names are: some hold a path (the recent
  // files), which is the file system's bytes rather than UTF-8 text.
  if (!item.separator) action->setText(FileNameText(item.caption));
  action->setEnabled(item.enabled);
  action->setVisible(item.visible);
  if (item.checkable) action->setChecked(item.checked);
}

void MainWindow::MirrorToolbar() {
  for (const bramble::ToolButton& model : form_->Toolbar().Buttons()) {
    if (QToolButton* button = ToolButton(model.row->name)) button->setEnabled(model.enabled);
  }
}

void MainWindow::MirrorSmartRef() {
  const bramble::editor::SmartRefPanels& panels = form_->SmartRef().Panels();
  separator_->setVisible(panels.panels_shown);
  smart_ref_panel_->setVisible(panels.panels_shown);
  keyword_panel_->setVisible(panels.keyword_shown);
  smart_ref_text_->setText(FileNameText(panels.reference));
  keyword_panel_->setText(QString::fromLatin1(panels.keyword_mark.c_str()));
  // The labels repaint with the page's own paint after the key, in one
  // flush to the screen: a synchronous repaint per key cost more than the
  // key itself.
  if (QWidget* keyword_box = settings_->Control(bramble::SettingField::kKeywords)) {
    keyword_box->setEnabled(panels.keyword_box_enabled);
  }
  MirrorKeywordHint();
}

void MainWindow::MirrorKeywordHint() {
  if (keyword_panel_->underMouse()) ShowHint(form_->SmartRef().Panels().keyword_hint);
}

void MainWindow::MirrorStatus() {
  for (int i = 0; i < kStatusPanelCount; ++i) {
    status_[i]->setText(Q(form_->StatusText(static_cast<StatusPanel>(i))));
  }
}

void MainWindow::ShowHint(const std::string& hint) {
  Run([&] { form_->ShowApplicationHint(hint); });
}

QAction* MainWindow::Action(std::string_view name) const {
  const auto it = actions_.find(std::string(name));
  return it == actions_.end() ? nullptr : it->second;
}

QToolButton* MainWindow::ToolButton(std::string_view name) const {
  const auto it = buttons_.find(std::string(name));
  return it == buttons_.end() ? nullptr : it->second;
}

// ---- window events ----

void MainWindow::closeEvent(QCloseEvent* event) {
  bool proceed = false;
  Run([&] { proceed = form_->FormClose(); });
  if (!proceed) {
    event->ignore();
    return;
  }
  event->accept();
  DestroyFormOnce();
}

void MainWindow::DestroyFormOnce() {
  if (destroyed_) return;
  destroyed_ = true;
  Run([this] { form_->FormDestroy(); });
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Queued, so the window is on the screen before the first showing's work
  // (loading the command-line project, asking for tool paths) begins.
  QTimer::singleShot(0, this, [this] {
    Run([this] { form_->FormShow(args_); });
    // The window has had its first paint (the loads paint as they go): the
    // hidden pages make their looks now, so that a switch to one costs
    // nothing more than the first show of any page.
    QTimer::singleShot(0, this, [this] {
      for (ScintillaPage* page : pages_) page->BuildLooks();
      // The title bar's picture, the drawn one (a theme lookup would cost
      // the start a megabyte); a window manager takes it at any time.
      setWindowIcon(BrambleIcon());
    });
  });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!form_) return;
  const int active = static_cast<int>(form_->ActivePage());
  if (active < bramble::kTextPageCount) pages_[active]->Repaint();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keyword_panel_ && form_) {
    if (event->type() == QEvent::Enter) ShowHint(form_->SmartRef().Panels().keyword_hint);
    if (event->type() == QEvent::Leave) ShowHint("");
    if (event->type() == QEvent::ToolTip) return true;  // no tooltip, as for the buttons
  }
  const auto hint = button_hints_.find(watched);
  if (hint != button_hints_.end()) {
    switch (event->type()) {
      case QEvent::ToolTip:
        // A button's hint goes to the status bar, never into a tooltip.
        return true;
      case QEvent::Enter:
        ShowHint(hint->second);
        break;
      case QEvent::Leave:
        ShowHint("");
        break;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
