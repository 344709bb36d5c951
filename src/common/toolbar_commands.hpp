#pragma once
// A role of the main form: the toolbar's buttons as commands, by component
// name ("SaveButton"). The toolbar's state stays the form's; none of the
// calls tells the window, the controller notifies view::kToolbar itself.
#include <span>
#include <string_view>

#include "common/tool_button.hpp"

namespace bramble {

class ToolbarCommands {
 public:
  // Every button in toolbar order, with its table row (its mirror item).
  virtual std::span<const ToolButton> Buttons() const = 0;
  // true when the button's state changed; throws std::out_of_range for an
  // unknown name.
  virtual bool SetButtonEnabled(std::string_view button, bool enabled) = 0;

 protected:
  ~ToolbarCommands() = default;
};

}  // namespace bramble
