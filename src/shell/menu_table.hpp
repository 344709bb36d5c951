#pragma once
// The main window's built-in menus: every item of the menu bar and of the
// text pages' context menu ("PopupMenu1"), in display order.
#include <span>

#include "common/menu_model.hpp"

namespace bramble {

std::span<const MenuRow> BuiltInMenuTable();

}  // namespace bramble
