/*
 * Holds one live button per table row, in table order, and finds them by a linear search on the
 * name. Each button points into the table it was built from, so that table must outlive the model
 * and its copies.
 */
#include "common/toolbar_model.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace bramble {

ToolbarModel::ToolbarModel(std::span<const ToolButtonRow> table) {
  buttons_.reserve(table.size());
  for (const ToolButtonRow& row : table) {
    const auto same = [&](const ToolButton& b) {
      return std::string_view(b.row->name) == row.name;
    };
    if (std::any_of(buttons_.begin(), buttons_.end(), same)) {
      throw std::logic_error("Toolbar button \"" + std::string(row.name) + "\" is listed twice");
    }
    buttons_.push_back(ToolButton{&row, row.enabled});
  }
}

const ToolButton& ToolbarModel::Button(std::string_view name) const {
  for (const ToolButton& button : buttons_) {
    if (name == button.row->name) return button;
  }
  throw std::out_of_range("No toolbar button named \"" + std::string(name) + "\"");
}

ToolButton& ToolbarModel::Button(std::string_view name) {
  // The cast only takes back the const that as_const added; this overload runs on a non-const
  // model.
  return const_cast<ToolButton&>(std::as_const(*this).Button(name));
}

bool ToolbarModel::SetButtonEnabled(std::string_view button, bool enabled) {
  // An unknown name throws here, before any state is written.
  bool& state = Button(button).enabled;
  const bool changed = state != enabled;
  state = enabled;
  return changed;
}

}  // namespace bramble
