#pragma once
// A toolbar as data: groups of buttons, each running a menu command, and
// their live state, which the window mirrors.
#include <span>
#include <string_view>
#include <vector>

#include "common/tool_button.hpp"
#include "common/toolbar_commands.hpp"

namespace bramble {

// The live state; as ToolbarCommands it is what the controllers are given.
class ToolbarModel : public ToolbarCommands {
 public:
  // Throws std::logic_error when two rows share a name.
  explicit ToolbarModel(std::span<const ToolButtonRow> table);
  ToolbarModel(const ToolbarModel&) = default;
  ToolbarModel& operator=(const ToolbarModel&) = default;
  virtual ~ToolbarModel() = default;

  std::span<const ToolButton> Buttons() const override { return buttons_; }
  std::vector<ToolButton>& Buttons() { return buttons_; }
  bool SetButtonEnabled(std::string_view button, bool enabled) override;
  // By component name ("SaveButton"); throws std::out_of_range for an
  // unknown one.
  ToolButton& Button(std::string_view name);
  const ToolButton& Button(std::string_view name) const;

 private:
  std::vector<ToolButton> buttons_;
};

}  // namespace bramble
