#pragma once
// TMainForm: the main window's logic without a window. It is the
// composition root: it owns the pages' ports, the state every module
// shares (menus, toolbar, status panels, title, active page, the settings
// file) and the subsystem controllers, implements the seam they reach it
// through (FormServices), and runs every command through one dispatcher.
//
// A new module adds its controller as a member here, its command rows to
// the table the constructor joins, and its start-up step to startup.cpp.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/commands.hpp"
#include "common/form_services.hpp"
#include "backup/timed_backup.hpp"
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

class TMainForm : private FormServices {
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
  const CommandRows& Commands() const { return commands_; }

  // ---- shared state the window shows ----
  const std::string& Title() const { return title_; }
  const std::string& StatusText(StatusPanel panel) const { return status_[Slot(panel)]; }
  PageId ActivePage() const override { return active_page_; }
  const MenuModel& Menus() const { return menus_; }
  const ToolbarModel& Toolbar() const { return toolbar_; }
  // Tab captions in tab order (a language file may replace them).
  const std::array<std::string, kPageCount>& PageCaptions() const { return page_captions_; }
  // The settings file's path; "" until FormCreate opened it.
  const std::string& SettingsPath() const;

  // ---- shared operations ----
  void PageControlChange(PageId page) override;
  void SetModified(bool reset_compiled) override;
  void ClearModified() override;
  bool IsWriteProtected(const std::string& path) override;
  bool ConfirmSaveChanges() override { return lifecycle_.ConfirmSaveChanges(); }
  void UpdateCaretPanel() override;
  void UpdateInsertPanel() override;
  void SmartRefLookup() override;
  bool AutoSmartRefChecked() const override;
  int32_t AutoSmartRefState() const override;
  bool KeywordCheckOn() const override;
  void SmartRefSettingsChanged() override;
  bool AutoIndentOn() const override;
  int32_t Bookmark(int digit) const override;
  void SetBookmark(int digit, int32_t line) override;
  void SourceTextLoaded() override;
  const std::string& ProjectPath() const override { return lifecycle_.ProjectPath(); }
  bool Compiled() const override { return lifecycle_.Compiled(); }
  CompileOptions CompilerOptions() const override;
  // The application's hint handler: the hint goes to status panel 4.
  void ShowApplicationHint(const std::string& hint);

  // ---- the controllers ----
  project::Lifecycle& Project() { return lifecycle_; }
  const project::Lifecycle& Project() const { return lifecycle_; }
  project::SettingsPage& SettingsPage() { return settings_page_; }
  const project::SettingsPage& SettingsPage() const { return settings_page_; }
  editor::PageEvents& PageEvents() { return page_events_; }
  const editor::PageStatus& PageStatus() const { return page_status_; }
  const editor::SmartRef& SmartRef() const { return smart_ref_; }
  const editor::Bookmarks& Bookmarks() const { return bookmarks_; }
  const editor::Availability& Availability() const { return availability_; }
  search::FindReplace& FindReplace() { return find_replace_; }
  const insertion::UserMacros& Macros() const { return macros_; }
  const insertion::ComputedInsertions& Insertions() const { return insertions_; }
  const shell::WindowOptions& WindowOptions() const { return window_options_; }
  desktop::EdgeSnapping& EdgeSnapping() { return edge_snapping_; }
  const desktop::EdgeSnapping& EdgeSnapping() const { return edge_snapping_; }
  const desktop::JavaAssociation& JavaAssociation() const { return java_association_; }
  const toolchain::ToolPaths& ToolPaths() const { return tool_paths_; }
  toolchain::Compiler& Compiler() { return compiler_; }
  backup::TimedBackup& Backup() { return backup_; }
  const transfer::PageTransfer& Transfer() const { return transfer_; }
  const toolchain::Compiler& Compiler() const { return compiler_; }
  toolchain::Console& Console() { return console_; }
  const toolchain::Console& Console() const { return console_; }
  tools::CalculatorTool& Calculator() { return calculator_; }
  const tools::CalculatorTool& Calculator() const { return calculator_; }

 private:
  class PageListener;

  static size_t Slot(StatusPanel panel) { return static_cast<size_t>(panel); }

  // FormServices, for the controllers only.
  TextPage& Page(PageId page) override;
  const TextPage& Page(PageId page) const override;
  void SetStatusText(StatusPanel panel, std::string text) override;
  void ShowProjectName(std::string_view name) override;
  MenuModel& MenuState() override { return menus_; }
  ToolbarModel& ToolbarState() override { return toolbar_; }
  void Notify(ViewPart part) override {
    if (sink_) sink_->Changed(part);
  }
  IniFile& SettingsFile() override;
  Dialogs& Boxes() override { return dialogs_; }
  Forms& CommandForms() override { return forms_; }
  Platform& Host() override { return platform_; }
  void WriteProjectPage(PageId page, const std::string& path) override;
  bool LoadProjectPage(PageId page, const std::string& path) override;
  void CountSuccessfulBuild() override;

  void JoinCommands();
  void ApplyGeneralOptions();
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

  // Controllers, each owning its module's state. Declared after the state
  // above, and each after the controllers it uses.
  project::SettingsPage settings_page_{*this};
  project::Lifecycle lifecycle_{*this, settings_page_};
  editor::Availability availability_{*this};
  editor::PageStatus page_status_{*this};
  editor::SmartRef smart_ref_{*this};
  editor::Bookmarks bookmarks_{*this};
  editor::KeyBindings key_bindings_{*this, page_status_, bookmarks_};
  editor::PageEvents page_events_{*this, availability_, bookmarks_, key_bindings_};
  editor::EditCommands edit_commands_{*this};
  editor::Navigator navigator_{*this};
  editor::ChangeCase change_case_{*this};
  search::FindReplace find_replace_{*this};
  insertion::UserMacros macros_{*this};
  insertion::Snippets snippets_{*this};
  insertion::ComputedInsertions insertions_{*this, [this] {
    return insertion::BuildFigures{settings_page_.Build(), settings_page_.BuildTime()};
  }};
  shell::WindowOptions window_options_{*this};
  desktop::EdgeSnapping edge_snapping_{*this};
  desktop::JavaAssociation java_association_{*this};
  toolchain::ToolPaths tool_paths_{*this};
  toolchain::Compiler compiler_{*this, tool_paths_};
  toolchain::Console console_{*this};
  toolchain::Runner runner_{*this, tool_paths_, compiler_, console_};
  toolchain::HtmlPage html_page_{*this};
  toolchain::JarMaker jar_maker_{
      *this, [this] { return tool_paths_.CompilerPath(); }, toolchain::StartDetachedProgram};
  backup::TimedBackup backup_{*this, project::SettingsAccess{settings_page_}};
  transfer::PageTransfer transfer_{*this, project::SettingsAccess{settings_page_}};
  transfer::Printing printing_{*this};
  tools::About about_{*this};
  tools::CalculatorTool calculator_{*this};
  tools::SourceTools source_tools_{*this};

  CommandRows commands_;
  std::unordered_map<std::string_view, size_t> command_index_;
};

}  // namespace bramble
