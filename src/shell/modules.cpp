// The main form's modules: one entry per controller, in the order they are
// built. An entry builds its controller from the roles it uses and the
// modules above it that it is built on, and names its steps; the form runs
// each kind of step from the top of the list to the bottom, so the order of
// the entries is also the order of start-up (Step::kInitialize, then
// Step::kLoad), of the first showing and of closing. A new module is one
// entry here, at the place its steps must run.
#include "shell/modules.hpp"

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
#include "project/settings_api.hpp"
#include "project/settings_page.hpp"
#include "search/find_replace.hpp"
#include "shell/window_options.hpp"
#include "toolchain/compiler.hpp"
#include "toolchain/console.hpp"
#include "toolchain/error_navigator.hpp"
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

namespace bramble::shell {

void AddModules(ModuleList& list, const FormRoles& r) {
  using S = Step;
  using P = PageStep;

  // The switch "Snap To Edge" (command 666) is start-up's first step:
  // checked, snapping on.
  list.Add<desktop::EdgeSnapping>(r.feedback, r.menus)
      .On(S::kInitialize, &desktop::EdgeSnapping::Initialize);
  // The first showing reads the tool paths before a project opens; the
  // command choosing one whose target is missing runs then.
  list.Add<toolchain::ToolPaths>(r.ports).OnShow(&toolchain::ToolPaths::LoadToolPaths);
  // Every editable page starts inserting; the caret panel follows the caret.
  list.Add<editor::PageStatus>(r.pages, r.feedback)
      .On(S::kInitialize, &editor::PageStatus::Initialize)
      .On(S::kCaretMoved, &editor::PageStatus::UpdateCaretPanel);
  list.Add<project::SettingsPage>(r.pages, r.project, r.feedback)
      .On(S::kInitialize, &project::SettingsPage::Initialize)
      .NotifyAtStart(project::view::kSettingsPage);
  // Its first step only clears its own two flags, so it may follow the
  // settings page it is built on. The recent files come with the settings
  // file; a command line's project opens at the first showing; closing asks
  // about unsaved changes; the list is stored when the window goes.
  list.Add<project::Lifecycle>(r.pages, r.project, r.feedback, r.ports, r.menus, r.toolbar,
                               list.Get<project::SettingsPage>())
      .On(S::kInitialize, &project::Lifecycle::Initialize)
      .On(S::kLoad, &project::Lifecycle::LoadRecentFiles)
      .OnShow(&project::Lifecycle::OpenCommandLine)
      .OnClose([](project::Lifecycle& lifecycle) { return lifecycle.ConfirmSaveChanges(); })
      .On(S::kDestroy, &project::Lifecycle::StoreRecentFiles);
  // After the language file, which would otherwise give the items its own
  // captions.
  list.Add<insertion::UserMacros>(r.pages, r.ports, r.menus)
      .On(S::kLoad, [&list](insertion::UserMacros& macros) {
        macros.LoadMacroItems();
        list.Get<editor::Availability>().SetHasMacros(macros.HasMacros());
      });
  // [General]: the locked menus, the window's state and SnapOn, which sets
  // the "Snap To Edge" check.
  list.Add<shell::WindowOptions>(r.feedback, r.ports, r.menus)
      .On(S::kLoad, [&list](shell::WindowOptions& options) {
        options.Load();
        list.Get<editor::Availability>().SetInsertMenuLocked(options.InsertMenuLocked());
        list.Get<desktop::EdgeSnapping>().ApplySnapOn(options.SnapOn());
      });
  list.Add<desktop::JavaAssociation>(r.feedback, r.ports, r.menus)
      .On(S::kLoad, &desktop::JavaAssociation::CheckAssociation);
  // The SmartRef line shows as the settings record says (Auto SmartRef
  // starts checked); its lists ship beside the program (bramble.ref,
  // bramble.lst), and the Java page colours its keywords. After the caret panel, it follows the
  // caret.
  list.Add<editor::SmartRef>(r.pages, r.feedback,
                             project::EditorSettings{list.Get<project::SettingsPage>()})
      .On(S::kInitialize, &editor::SmartRef::Initialize)
      .On(S::kLoad,
          [&ports = r.ports, &pages = r.pages](editor::SmartRef& smart_ref) {
            smart_ref.LoadLists(ports.Host().ExecutablePath());
            // A page of Java colours the words of the same keyword list.
            for (int i = 0; i < kTextPageCount; ++i) {
              if (kPageTable[i].keys.syntax == SyntaxLanguage::kJava) {
                pages.Page(static_cast<PageId>(i)).SetKeywords(smart_ref.Lists().KeywordList());
              }
            }
          })
      .On(S::kCaretMoved, &editor::SmartRef::CaretMoved)
      .NotifyAtStart(editor::view::kSmartRef);
  list.Add<editor::Bookmarks>(r.pages, r.feedback, r.ports,
                              project::EditorSettings{list.Get<project::SettingsPage>()})
      .On(S::kInitialize, &editor::Bookmarks::Initialize)
      .On(S::kSourceLoaded, &editor::Bookmarks::SourceTextLoaded);
  // The Logbook starts wrapped as "&Word Wrap" is built checked.
  list.Add<editor::EditCommands>(r.pages, r.feedback, r.menus)
      .On(S::kInitialize, &editor::EditCommands::Initialize);
  // Cut, Copy and Delete start as the empty selection of the source says;
  // every page change applies the page's availability.
  list.Add<editor::Availability>(r.pages, r.feedback, r.menus, r.toolbar,
                                 list.Get<editor::PageStatus>())
      .On(S::kLoad,
          [](editor::Availability& availability) {
            availability.UpdateSelectionCommands(PageId::kSource);
          })
      .On(P::kShown, &editor::Availability::PageControlChange);
  list.Add<editor::KeyBindings>(r.pages, project::EditorSettings{list.Get<project::SettingsPage>()},
                                list.Get<editor::PageStatus>(), list.Get<editor::Bookmarks>(),
                                list.Get<editor::SmartRef>());
  list.Add<editor::PageEvents>(r.project, r.feedback, list.Get<editor::Availability>(),
                               list.Get<editor::Bookmarks>(), list.Get<editor::KeyBindings>())
      .On(P::kTextChanged, &editor::PageEvents::PageTextChanged)
      .On(P::kSelectionChanged, &editor::PageEvents::PageSelectionChanged);
  list.Add<editor::ChangeCase>(r.pages);
  list.Add<editor::Navigator>(r.pages, r.feedback, r.ports);
  list.Add<search::FindReplace>(r.pages, r.feedback, r.ports);
  list.Add<insertion::Snippets>(r.pages, r.project, r.ports);
  list.Add<insertion::ComputedInsertions>(
      r.pages, r.project, r.ports, [&page = list.Get<project::SettingsPage>()] {
        return insertion::BuildFigures{page.Build(), page.BuildTime()};
      });
  // While a compile runs only Stop Compiling answers, and closing the
  // window stops it. The report's marks go with an edit of the source or a
  // new one.
  list.Add<toolchain::Compiler>(
          r.pages, r.project, r.feedback, r.ports, r.menus, list.Get<toolchain::ToolPaths>(),
          project::BuildSettings{list.Get<project::SettingsPage>(), list.Get<project::Lifecycle>()})
      .Busy(&toolchain::Compiler::Compiling, &toolchain::Compiler::StopCompiling1Click)
      .On(S::kSourceLoaded, &toolchain::Compiler::SourceReplaced)
      .On(P::kTextChanged, [](toolchain::Compiler& compiler, PageId page) {
        if (page == PageId::kSource) compiler.SourceTextChanged();
      });
  // Next and Previous Error read the compiler's report; the message of a
  // marked line follows the source caret.
  list.Add<toolchain::ErrorNavigator>(r.pages, r.feedback, list.Get<toolchain::Compiler>())
      .On(S::kCaretMoved, &toolchain::ErrorNavigator::CaretMoved);
  list.Add<toolchain::Console>(r.feedback, r.ports.Host());
  list.Add<toolchain::Runner>(
      r.pages, r.project, r.feedback, r.ports, list.Get<toolchain::ToolPaths>(),
      list.Get<toolchain::Compiler>(), list.Get<toolchain::Console>(),
      project::BuildSettings{list.Get<project::SettingsPage>(), list.Get<project::Lifecycle>()});
  list.Add<toolchain::HtmlPage>(r.pages, r.project, r.ports);
  list.Add<toolchain::JarMaker>(
      r.project, r.ports,
      [&tools = list.Get<toolchain::ToolPaths>()] { return tools.CompilerPath(); },
      toolchain::StartDetachedProgram);
  list.Add<backup::TimedBackup>(r.project, r.feedback, r.ports,
                                project::SettingsAccess{list.Get<project::SettingsPage>()});
  list.Add<transfer::PageTransfer>(r.pages, r.project, r.ports,
                                   project::SettingsAccess{list.Get<project::SettingsPage>()});
  list.Add<transfer::Printing>(r.pages, r.ports);
  list.Add<tools::About>(r.ports);
  list.Add<tools::CalculatorTool>(r.feedback);
  list.Add<tools::SourceTools>(r.pages, r.feedback, r.ports);
}

}  // namespace bramble::shell
