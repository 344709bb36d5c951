/*
 * Connects the logic's view parts to the widgets that show them. Each function registers callbacks
 * with the router, and a callback reads the current state from the window's form when it is
 * called, so no copy of the state is held here. The callbacks keep the window by reference, so
 * they must not outlive it. The table at the end collects the functions for the window to run.
 */
#include "ui/module_views.hpp"

#include <array>

#include "ui/backup_timer.hpp"
#include "ui/console_pane.hpp"
#include "ui/forms/search_dialog.hpp"
#include "ui/main_window.hpp"
#include "ui/project_settings_widget.hpp"
#include "ui/scintilla_page.hpp"
#include "ui/tool_strip.hpp"

namespace {

using bramble::PageId;

void SearchViews(ViewRouter& router, MainWindow& window) {
  // The first closure changes the search through Run, so an error raised by a step is shown in the
  // error box. The second only lends the state for reading.
  InstallSearchDialogs(
      router, &window,
      [&window](const auto& step) { window.Run([&] { step(window.Form().FindReplace()); }); },
      [&window]() -> const bramble::search::FindReplace& { return window.Form().FindReplace(); });
}

void BackupViews(ViewRouter& router, MainWindow& window) {
  router.On(bramble::backup::view::kTimer, [&window] { window.Backup()->FollowLogic(); });
}

void CalculatorViews(ViewRouter& router, MainWindow& window) {
  router.On(bramble::tools::view::kCalculator, [&window] { window.ShowCalculator(); });
}

void ConsoleViews(ViewRouter& router, MainWindow& window) {
  router.On(bramble::toolchain::view::kConsole, [&window] { window.Console()->Changed(); });
  router.On(bramble::toolchain::view::kConsoleProgram, [&window] {
    const bramble::toolchain::Console& console = window.Form().Console();
    window.Console()->ShowProgram(console.ProgramRunning(), console.NewestProgram());
  });
}

void SettingsPageViews(ViewRouter& router, MainWindow& window) {
  namespace view = bramble::project::view;
  // The toolbar's visibility is taken from the logic each time, so the panel cannot drift from the
  // setting.
  router.On(view::kToolbarVisible, [&window] {
    window.ToolbarPanel()->setVisible(window.Form().SettingsPage().ToolbarVisible());
  });
  // The form gives each page its colours itself; nothing else shows them.
  router.On(view::kEditorColors, [] {});
  router.On(view::kSettingsPage, [&window] {
    window.SettingsWidget()->Render(window.Form().SettingsPage().Settings());
  });
}

void SmartRefViews(ViewRouter& router, MainWindow& window) {
  router.On(bramble::editor::view::kSmartRef, [&window] { window.MirrorSmartRef(); });
  router.On(bramble::editor::view::kSmartRefHint, [&window] { window.MirrorKeywordHint(); });
}

void PageStatusViews(ViewRouter& router, MainWindow& window) {
  // Each editor overwrites exactly as the logic's insert flag says; the
  // editors have no Insert toggle of their own.
  router.On(bramble::editor::view::kInsertModes, [&window] {
    // The loop casts 0 to kTextPageCount - 1 to PageId, so the text pages must keep those values
    // without gaps. The flag is inverted: insert mode true gives SetOverwrite(false).
    for (int i = 0; i < bramble::kTextPageCount; ++i) {
      const auto page = static_cast<PageId>(i);
      window.Page(page)->SetOverwrite(!window.Form().PageStatus().InsertMode(page));
    }
  });
}

void WindowOptionsViews(ViewRouter& router, MainWindow& window) {
  router.On(bramble::shell::view::kWindowState, [&window] {
    const bramble::shell::WindowOptions& options = window.Form().WindowOptions();
    // Only the maximized bit is added and the window's other state bits stay. When the option is
    // off, nothing is cleared.
    if (options.WindowMaximized())
      window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // The logic counts opacity up to 255 and Qt from 0.0 to 1.0, so 128 becomes about 0.5. No
    // value means fully opaque.
    const auto opacity = options.WindowOpacity();
    window.setWindowOpacity(opacity ? *opacity / 255.0 : 1.0);
  });
}

constexpr std::array kModuleViews = {
    ModuleViews{"search::FindReplace", SearchViews},
    ModuleViews{"backup::TimedBackup", BackupViews},
    ModuleViews{"tools::CalculatorTool", CalculatorViews},
    ModuleViews{"toolchain::Console", ConsoleViews},
    ModuleViews{"project::SettingsPage", SettingsPageViews},
    ModuleViews{"editor::SmartRef", SmartRefViews},
    ModuleViews{"editor::PageStatus", PageStatusViews},
    ModuleViews{"shell::WindowOptions", WindowOptionsViews},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const ModuleViews> ModuleViewTable() { return kModuleViews; }
