/*
 * Walks the lists of calls that the modules take part in: start-up and shutdown steps, page steps,
 * showing, closing and long-running work. Each list runs from front to back, and the step lists
 * are picked by the enum's value. Run makes the calls directly, while RunEach, Show and Close pass
 * them to a runner of the caller's, which can wrap each one, for instance to catch its exceptions.
 * The list also owns the modules and gathers their command rows.
 */
#include "shell/module_list.hpp"

namespace bramble::shell {

// Destroys the modules one by one from the back, so a module can still use those before it in the
// list while it is being destroyed. Letting the container destroy its elements itself would leave
// that order to the library.
ModuleList::~ModuleList() {
  // The steps hold references into the modules: they go first.
  for (auto& steps : steps_) steps.clear();
  for (auto& steps : page_steps_) steps.clear();
  show_.clear();
  close_.clear();
  busy_.clear();
  commands_.clear();
  while (!owned_.empty()) owned_.pop_back();
}

// Rows go on the end, so the positions of rows added earlier do not change. Duplicate command
// names are not looked for here.
void ModuleList::AddCommands(const CommandRows& rows) {
  commands_.insert(commands_.end(), rows.begin(), rows.end());
}

// An exception from one call ends the walk, and the calls after it are not made; RunEach is the
// form that lets the caller prevent this. A step without calls does nothing.
void ModuleList::Run(Step step) const {
  for (const auto& run : steps_[static_cast<int>(step)]) run();
}

// Works like the form above for a step that concerns one page; each call gets the page and decides
// for itself whether it applies.
void ModuleList::Run(PageStep step, PageId page) const {
  for (const auto& run : page_steps_[static_cast<int>(step)]) run(page);
}

// The runner decides what becomes of each call. If it catches what a call throws, the walk goes on
// with the next one; if it lets the exception out, the walk ends there.
void ModuleList::RunEach(Step step, const Runner& run) const {
  for (const auto& each : steps_[static_cast<int>(step)]) run(each);
}

void ModuleList::Show(const Arguments& args, const Runner& run) const {
  // The lambda holds references to the call and the arguments, so the runner has to make the call
  // before it returns and must not store it for later.
  for (const auto& each : show_) run([&] { each(args); });
}

// Asks each call in turn whether closing may go on and stops at the first that says no; those
// after it are not asked, and what earlier ones did is not undone. With three calls answering
// true, false, true, the third never runs and the result is false. An empty list gives true.
bool ModuleList::Close(const Runner& run) const {
  for (const auto& each : close_) {
    // Starts as a refusal, so a call whose exception the runner caught before it could answer
    // keeps the window open instead of counting as consent.
    bool proceed = false;
    run([&] { proceed = each(); });
    if (!proceed) return false;
  }
  return true;
}

// Asks each long step afresh, with no state kept here, and stops at the first that is running.
bool ModuleList::Busy() const {
  for (const LongStep& step : busy_) {
    if (step.running()) return true;
  }
  return false;
}

// Goes through the whole list without ending at the first match, as more than one step may be
// running. Each is asked just before its own stop, so one that has ended by then is not told to
// stop. It does not check afterwards that the work has ended; Busy answers that.
void ModuleList::StopBusy() const {
  for (const LongStep& step : busy_) {
    if (step.running()) step.stop();
  }
}

}  // namespace bramble::shell
