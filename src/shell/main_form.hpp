#pragma once
// TMainForm: the main window's logic without a window. It is the
// composition root: it owns the pages' ports, the state every module
// shares (menus, toolbar, status panels, title, active page, the settings
// file) and the one list of modules (shell/modules.cpp), implements the
// roles of common/ that the modules reach it through (PageAccess,
// ProjectState, StatusFeedback, FormPorts; the menu and toolbar models are
// MenuCommands and ToolbarCommands themselves), runs each step of start-up
// and shutdown and each shared event through the list, and runs every
// command through one dispatcher.
//
// A new module is an entry of the list; nothing here names it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backup/timed_backup.hpp"
#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/menu_model.hpp"
#include "common/page_access.hpp"
#include "common/project_state.hpp"
#include "common/status_feedback.hpp"
#include "common/toolbar_model.hpp"
#include "desktop/edge_snapping.hpp"
#include "desktop/java_association.hpp"
#include "editor/availability.hpp"
#include "editor/bookmarks.hpp"
#include "editor/change_case.hpp"
#include "editor/edit_commands.hpp"
#include "editor/key_bindings.hpp"
#include "editor/navigator.hpp"
#include "editor/page_events.hpp"
#include "editor/page_status.hpp"
#include "editor/smart_ref.hpp"
#include "insertion/computed_insertions.hpp"
#include "insertion/snippets.hpp"
#include "insertion/user_macros.hpp"
#include "project/lifecycle.hpp"
#include "project/settings_page.hpp"
#include "search/find_replace.hpp"
#include "shell/module_list.hpp"
#include "shell/window_options.hpp"
#include "toolchain/compiler.hpp"
#include "toolchain/console.hpp"
#include "toolchain/html_page.hpp"
#include "toolchain/jar_maker.hpp"
#include "toolchain/process_start.hpp"
#include "toolchain/runner.hpp"
#include "toolchain/tool_paths.hpp"
#include "tools/about.hpp"
#include "tools/calculator_tool.hpp"
#include "tools/source_tools.hpp"
#include "transfer/page_transfer.hpp"
#include "transfer/printing.hpp"

namespace bramble {

// The four text pages in tab order: Source Code, Error Messages,
// HyperText Markup, Logbook.
using TextPages = std::array<TextPage*, kTextPageCount>;

class TMainForm : private PageAccess,
                  private ProjectState,
                  private StatusFeedback,
                  private FormPorts {
 public:
  TMainForm(TextPages pages, Dialogs& dialogs, Forms& forms, Platform& platform);
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  void SetViewSink(ViewSink* sink) { sink_ = sink; }

  // ---- start-up and shutdown (startup.cpp) ----
  void FormCreate();
  // The first showing; later calls do nothing. args are the command line
  // without the program name.
  void FormShow(const std::vector<std::string>& args);
  // The close handler: false keeps the window open.
  bool FormClose();
  void FormDestroy();
  void Exit1Click();

  // ---- the one dispatcher ----
  // Runs command; an exception leaving it is shown in the error box.
  void Dispatch(const std::function<void()>& command);
  // A menu or context-menu item was chosen, by its component name. It runs
  // only while the item and every menu above it are enabled; a name that is
  // no clickable item of the menus throws std::logic_error. Every clickable
  // item has a command: the constructor throws std::logic_error otherwise.
  void MenuClick(std::string_view item_name);
  // A toolbar button was pressed, by its component name ("SaveButton").
  void ToolButtonClick(std::string_view button_name);
  // Every command row, as the modules registered them.
  const CommandRows& Commands() const { return modules_.Commands(); }

  // ---- shared state the window shows ----
  const std::string& Title() const { return title_; }
  const std::string& StatusText(StatusPanel panel) const override { return status_[Slot(panel)]; }
  PageId ActivePage() const override { return active_page_; }
  const MenuModel& Menus() const { return menus_; }
  const ToolbarModel& Toolbar() const { return toolbar_; }
  // Tab captions in tab order (a language file may replace them).
  const std::array<std::string, kPageCount>& PageCaptions() const { return page_captions_; }
  // The settings file's path; "" until FormCreate opened it.
  const std::string& SettingsPath() const;

  // ---- shared operations: the roles' own, which the window and tests
  // drive as well ----
  void PageControlChange(PageId page) override;
  void SetModified(bool reset_compiled) override;
  void ClearModified() override;
  bool IsWriteProtected(const std::string& path) override;
  bool ConfirmSaveChanges() override;
  void UpdateCaretPanel() override;
  void CaretMoved() override;
  void SmartRefSettingsChanged() override;
  void SourceTextLoaded() override;
  const std::string& ProjectPath() const override;
  bool Compiled() const override;
  std::string_view SourceJavaEncoding() const override;
  // The application's hint handler: the hint goes to status panel 4.
  void ShowApplicationHint(const std::string& hint);

  // ---- the modules, by type, for the window and the tests ----
  template <typename Module>
  Module& Get() {
    return modules_.Get<Module>();
  }
  template <typename Module>
  const Module& Get() const {
    return modules_.Get<Module>();
  }
  project::Lifecycle& Project() { return Get<project::Lifecycle>(); }
  const project::Lifecycle& Project() const { return Get<project::Lifecycle>(); }
  project::SettingsPage& SettingsPage() { return Get<project::SettingsPage>(); }
  const project::SettingsPage& SettingsPage() const { return Get<project::SettingsPage>(); }
  editor::PageEvents& PageEvents() { return Get<editor::PageEvents>(); }
  const editor::PageStatus& PageStatus() const { return Get<editor::PageStatus>(); }
  editor::SmartRef& SmartRef() { return Get<editor::SmartRef>(); }
  const editor::SmartRef& SmartRef() const { return Get<editor::SmartRef>(); }
  const editor::Bookmarks& Bookmarks() const { return Get<editor::Bookmarks>(); }
  const editor::Availability& Availability() const { return Get<editor::Availability>(); }
  search::FindReplace& FindReplace() { return Get<search::FindReplace>(); }
  const insertion::UserMacros& Macros() const { return Get<insertion::UserMacros>(); }
  const insertion::ComputedInsertions& Insertions() const {
    return Get<insertion::ComputedInsertions>();
  }
  const shell::WindowOptions& WindowOptions() const { return Get<shell::WindowOptions>(); }
  desktop::EdgeSnapping& EdgeSnapping() { return Get<desktop::EdgeSnapping>(); }
  const desktop::EdgeSnapping& EdgeSnapping() const { return Get<desktop::EdgeSnapping>(); }
  const desktop::JavaAssociation& JavaAssociation() const {
    return Get<desktop::JavaAssociation>();
  }
  const toolchain::ToolPaths& ToolPaths() const { return Get<toolchain::ToolPaths>(); }
  toolchain::Compiler& Compiler() { return Get<toolchain::Compiler>(); }
  const toolchain::Compiler& Compiler() const { return Get<toolchain::Compiler>(); }
  backup::TimedBackup& Backup() { return Get<backup::TimedBackup>(); }
  const transfer::PageTransfer& Transfer() const { return Get<transfer::PageTransfer>(); }
  toolchain::Console& Console() { return Get<toolchain::Console>(); }
  const toolchain::Console& Console() const { return Get<toolchain::Console>(); }
  tools::CalculatorTool& Calculator() { return Get<tools::CalculatorTool>(); }
  const tools::CalculatorTool& Calculator() const { return Get<tools::CalculatorTool>(); }

 private:
  class PageListener;

  static size_t Slot(StatusPanel panel) { return static_cast<size_t>(panel); }

  // The roles, for the modules only.
  TextPage& Page(PageId page) override;
  const TextPage& Page(PageId page) const override;
  void SetStatusText(StatusPanel panel, std::string text) override;
  void ShowProjectName(std::string_view name) override;
  void Notify(ViewPart part) override {
    if (sink_) sink_->Changed(part);
  }
  IniFile& SettingsFile() override;
  Dialogs& Boxes() override { return dialogs_; }
  Forms& CommandForms() override { return forms_; }
  Platform& Host() override { return platform_; }
  void WriteProjectPage(PageId page, const std::string& path, Unencodable unencodable) override;
  bool LoadProjectPage(PageId page, const std::string& path) override;

  void IndexCommands();
  std::string LocateSettingsFile() const;

  TextPages pages_;
  Dialogs& dialogs_;
  Forms& forms_;
  Platform& platform_;
  ViewSink* sink_ = nullptr;
  std::vector<std::unique_ptr<PageListener>> listeners_;

  std::unique_ptr<IniFile> settings_file_;
  MenuModel menus_;
  ToolbarModel toolbar_;
  std::string title_ = "Bramble - NoName.java";
  std::array<std::string, kStatusPanelCount> status_{"1 : 1", "Unmodified", "Insert", ""};
  PageId active_page_ = PageId::kSource;
  std::array<std::string, kPageCount> page_captions_;
  bool shown_ = false;
  // What start-up found too large to read, for the first showing to say.
  std::string too_large_note_;

  // The modules, each owning its state; after the state above, which they
  // are given, so they go before it.
  shell::ModuleList modules_;
  std::unordered_map<std::string_view, size_t> command_index_;
};

}  // namespace bramble
