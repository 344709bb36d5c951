// The command table: the modules' command rows, as the module list joined
// them, keyed by menu item, and the dispatcher every command runs through.
#include <stdexcept>
#include <string>

#include "common/errors.hpp"
#include "shell/main_form.hpp"

namespace bramble {

namespace {

constexpr const char* kOutOfMemory = "Not enough memory to finish the command";

// A shortcut must not reach an item that a person could not choose: the
// item and every menu above it have to be enabled.
bool Available(const MenuModel& menus, std::string_view name) {
  while (menus.Has(name)) {
    const MenuItem& item = menus.Item(name);
    if (!item.enabled) return false;
    name = item.parent;
  }
  return true;
}

bool Clickable(const MenuModel& menus, std::string_view name) {
  if (!menus.Has(name)) return false;
  const MenuItem& item = menus.Item(name);
  return !item.separator && !item.parent.empty() && menus.Children(name).empty();
}

}  // namespace

void TMainForm::IndexCommands() {
  const CommandRows& commands = modules_.Commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    if (!command_index_.emplace(commands[i].item, i).second) {
      throw std::logic_error("Two commands for the menu item " + std::string(commands[i].item));
    }
  }
  // An item a person can click and that runs nothing would be a silent dead
  // end in the window, so a table that leaves one out fails here, at start.
  for (const MenuItem& item : menus_.Items()) {
    if (Clickable(menus_, item.name) && !command_index_.contains(item.name)) {
      throw std::logic_error("No command for the menu item " + item.name);
    }
  }
}

void TMainForm::Dispatch(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::bad_alloc&) {
    // The library's own text ("std::bad_alloc") means nothing to a person;
    // a command that knows what it was doing says so itself.
    dialogs_.ErrorBox(ErrorBoxText(kOutOfMemory));
  } catch (const std::exception& error) {
    dialogs_.ErrorBox(ErrorBoxText(error.what()));
  }
}

void TMainForm::MenuClick(std::string_view item_name) {
  if (!Clickable(menus_, item_name)) {
    throw std::logic_error("No clickable menu item is named " + std::string(item_name));
  }
  if (!Available(menus_, item_name)) return;
  const CommandRow& row = modules_.Commands()[command_index_.at(item_name)];
  if (modules_.Busy() && !row.while_busy) return;
  Dispatch([&] { row.run(row.argument); });
}

void TMainForm::ToolButtonClick(std::string_view button_name) {
  const ToolButton& button = toolbar_.Button(button_name);
  if (button.enabled) MenuClick(button.row->command);
}

}  // namespace bramble
