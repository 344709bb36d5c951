/*
 * Gives each table row a button with its own enabled state, found by linear search.
 */
#include "shell/toolbar_model.hpp"

#include <stdexcept>
#include <string_view>

namespace bramble {

ToolbarModel::ToolbarModel() {
  const std::span<const ToolButtonSpec> table = BuiltInToolbarTable();
  buttons_.reserve(table.size());
  // Buttons point into the table, so its storage must outlive the model.
  for (const ToolButtonSpec& row : table) buttons_.push_back(ToolButton{&row, row.enabled});
}

ToolButton& ToolbarModel::Button(std::string_view hint) {
  for (ToolButton& button : buttons_) {
    if (hint == button.row->hint) return button;
  }
  throw std::out_of_range("No toolbar button with the hint \"" + std::string(hint) + "\"");
}

}  // namespace bramble
