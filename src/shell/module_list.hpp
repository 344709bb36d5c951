#pragma once
// The main form's modules as one ordered list. Each entry builds one
// controller, takes its command rows and says which steps of start-up and
// shutdown it has and which of the form's events it follows; the form runs
// each step and event through the list, from the first entry to the last.
// The entries themselves are written in shell/modules.cpp, in the order
// they are built.
#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/menu_commands.hpp"
#include "common/page_access.hpp"
#include "common/project_state.hpp"
#include "common/status_feedback.hpp"
#include "common/toolbar_commands.hpp"

namespace bramble::shell {

// The roles the form hands to the modules it builds; each module takes
// the ones it uses.
struct FormRoles {
  PageAccess& pages;
  ProjectState& project;
  StatusFeedback& feedback;
  FormPorts& ports;
  MenuCommands& menus;
  ToolbarCommands& toolbar;
};

// A module's steps without an argument.
enum class Step {
  kInitialize,    // start-up, before the settings file is read: the state as the form starts
  kLoad,          // start-up, with the settings file and the language file read
  kDestroy,       // the window goes (after a close that proceeded), while the settings file is
                  // one that start-up could read
  kSourceLoaded,  // ProjectState::SourceTextLoaded
  kCaretMoved,    // StatusFeedback::CaretMoved
};
constexpr int kStepCount = 5;

// A module's steps for one page.
enum class PageStep {
  kTextChanged,       // the page's text changed, by a person or by the program
  kSelectionChanged,  // the page's selection changed
  kShown,             // PageAccess::PageControlChange: the page became the active one
};
constexpr int kPageStepCount = 3;

class ModuleList {
 public:
  // What one entry of the list says about its module, chained after Add.
  template <typename Module>
  class Entry {
   public:
    Entry(ModuleList& list, Module& module) : list_(list), module_(module) {}

    // step(module) runs at that step.
    template <typename F>
    Entry& On(Step step, F&& run) {
      list_.steps_[static_cast<int>(step)].push_back(
          [&m = module_, run = std::forward<F>(run)] { std::invoke(run, m); });
      return *this;
    }
    // run(module, page) runs at that step.
    template <typename F>
    Entry& On(PageStep step, F&& run) {
      list_.page_steps_[static_cast<int>(step)].push_back(
          [&m = module_, run = std::forward<F>(run)](PageId page) { std::invoke(run, m, page); });
      return *this;
    }
    // The first showing, with the command line: run(module) or
    // run(module, args). Each showing step runs through the dispatcher.
    template <typename F>
    Entry& OnShow(F&& run) {
      list_.show_.push_back([&m = module_, run = std::forward<F>(run)](const Arguments& args) {
        if constexpr (std::is_invocable_v<F&, Module&, const Arguments&>) {
          std::invoke(run, m, args);
        } else {
          std::invoke(run, m);
        }
      });
      return *this;
    }
    // The close handler, through the dispatcher: run(module) returns false
    // to keep the window open, and the steps after it are not asked.
    template <typename F>
    Entry& OnClose(F&& run) {
      list_.close_.push_back(
          [&m = module_, run = std::forward<F>(run)] { return std::invoke(run, m); });
      return *this;
    }
    // A long step of the module: while running(module) holds, only the
    // commands marked WhileBusy run, and closing the window runs
    // stop(module) and keeps the window.
    template <typename Running, typename Stop>
    Entry& Busy(Running&& running, Stop&& stop) {
      list_.busy_.push_back(
          {[&m = module_, f = std::forward<Running>(running)] { return std::invoke(f, m); },
           [&m = module_, f = std::forward<Stop>(stop)] { std::invoke(f, m); }});
      return *this;
    }
    // A part of the module's own that the window is told of when start-up
    // ends, after the form's parts.
    Entry& NotifyAtStart(ViewPart part) {
      list_.start_parts_.push_back(part);
      return *this;
    }

   private:
    ModuleList& list_;
    Module& module_;
  };

  using Arguments = std::vector<std::string>;

  ModuleList() = default;
  // The last module built goes first, as members of a class go.
  ~ModuleList();
  ModuleList(const ModuleList&) = delete;
  ModuleList& operator=(const ModuleList&) = delete;

  // Builds a Module from args and takes its command rows, if it has any.
  // Throws std::logic_error, before building anything, for a second module
  // of one type.
  template <typename Module, typename... Args>
  Entry<Module> Add(Args&&... args) {
    if (index_.count(typeid(Module)) != 0) {
      throw std::logic_error(std::string("Two modules of the type ") + typeid(Module).name());
    }
    auto owned = std::make_unique<Owned<Module>>(std::forward<Args>(args)...);
    Module& module = owned->module;
    index_.emplace(typeid(Module), &module);
    owned_.push_back(std::move(owned));
    if constexpr (requires {
                    { module.Commands() } -> std::convertible_to<CommandRows>;
                  }) {
      AddCommands(module.Commands());
    }
    return Entry<Module>(*this, module);
  }
  // Rows of a command that belongs to no module (the form's own Exit).
  void AddCommands(const CommandRows& rows);

  // The module of that type, which an entry above the asking one built.
  // Throws std::logic_error when the list holds none (yet).
  template <typename Module>
  Module& Get() const {
    const auto it = index_.find(typeid(Module));
    if (it == index_.end()) {
      throw std::logic_error(std::string("No module of the type ") + typeid(Module).name() +
                             " is built before the one that asks for it");
    }
    return *static_cast<Module*>(it->second);
  }

  // ---- what the form runs ----
  const CommandRows& Commands() const { return commands_; }
  void Run(Step step) const;
  void Run(PageStep step, PageId page) const;
  // The showing and closing steps, each given to run (the dispatcher).
  using Runner = std::function<void(const std::function<void()>&)>;
  void RunEach(Step step, const Runner& run) const;
  void Show(const Arguments& args, const Runner& run) const;
  // false: a step kept the window open.
  bool Close(const Runner& run) const;
  bool Busy() const;
  // Stops every long step that runs.
  void StopBusy() const;
  const std::vector<ViewPart>& StartParts() const { return start_parts_; }

 private:
  struct OwnedBase {
    virtual ~OwnedBase() = default;
  };
  template <typename Module>
  struct Owned : OwnedBase {
    template <typename... Args>
    explicit Owned(Args&&... args) : module(std::forward<Args>(args)...) {}
    Module module;
  };
  struct LongStep {
    std::function<bool()> running;
    std::function<void()> stop;
  };

  std::vector<std::unique_ptr<OwnedBase>> owned_;
  std::unordered_map<std::type_index, void*> index_;
  CommandRows commands_;
  std::vector<std::function<void()>> steps_[kStepCount];
  std::vector<std::function<void(PageId)>> page_steps_[kPageStepCount];
  std::vector<std::function<void(const Arguments&)>> show_;
  std::vector<std::function<bool()>> close_;
  std::vector<LongStep> busy_;
  std::vector<ViewPart> start_parts_;
};

}  // namespace bramble::shell
