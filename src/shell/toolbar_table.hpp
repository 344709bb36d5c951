#pragma once
// The main window's toolbar buttons, left to right.
#include <span>

#include "common/toolbar_model.hpp"

namespace bramble {

std::span<const ToolButtonRow> BuiltInToolbarTable();

}  // namespace bramble
