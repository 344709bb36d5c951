#pragma once
// Command rows: which handler a menu item's click runs. Each module exports
// the rows of its own commands; the main form joins them into one table
// keyed by the item's component name.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace bramble {

struct CommandRow {
  std::string_view item;         // component name of a menu item: "Save1"
  std::function<void(int)> run;  // the handler, given the row's argument
  int argument = 0;              // which entry: a recent file, a macro, a snippet
  // Runs while a long step (a compile) keeps the window waiting; every
  // other command waits for its end. Only a command that ends the step
  // itself may run then.
  bool while_busy = false;

  CommandRow WhileBusy() && {
    while_busy = true;
    return std::move(*this);
  }
};
using CommandRows = std::vector<CommandRow>;

// A row running a handler without argument: Row("Save1", this, &Lifecycle::Save1Click).
template <typename Controller>
CommandRow Row(std::string_view item, Controller* controller, void (Controller::*handler)()) {
  return {item, [controller, handler](int) { (controller->*handler)(); }, 0};
}

// A row running a handler with its argument: one handler serves many items
// (Row("RecentFile2", this, &Lifecycle::RecentFileClick, 2)).
template <typename Controller>
CommandRow Row(std::string_view item, Controller* controller, void (Controller::*handler)(int),
               int argument) {
  return {item, [controller, handler](int n) { (controller->*handler)(n); }, argument};
}

}  // namespace bramble
