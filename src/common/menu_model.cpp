/*
 * Turns a menu table into a list of items in table order and a map from name to position. Setters
 * and readers by name go through Item, so an unknown name throws before anything changes; Has and
 * Children merely report that nothing was found.
 */
#include "common/menu_model.hpp"

#include <stdexcept>
#include <utility>

namespace bramble {
namespace {

// A template because the map's hash type is private to MenuModel and cannot be named here.
template <typename Index>
size_t IndexOf(const Index& index, std::string_view name) {
  const auto it = index.find(name);
  if (it == index.end()) {
    throw std::out_of_range("No menu item named \"" + std::string(name) + "\"");
  }
  return it->second;
}

}  // namespace

MenuModel::MenuModel(std::span<const MenuRow> table) {
  items_.reserve(table.size());
  for (const MenuRow& row : table) {
    MenuItem item;
    item.name = row.name;
    item.parent = row.parent;
    item.caption = row.caption;
    item.shortcut = row.shortcut;
    item.hint = row.hint;
    item.separator = (row.flags & kMenuSeparator) != 0;
    item.checkable = (row.flags & kMenuCheckable) != 0;
    item.checked = (row.flags & kMenuChecked) != 0;
    item.visible = (row.flags & kMenuHidden) == 0;
    // A hidden item must not answer its shortcut either.
    item.enabled = (row.flags & (kMenuHidden | kMenuDisabled)) == 0;
    // Two rows of one name would make lookups silently pick one of them.
    if (!index_.emplace(item.name, items_.size()).second) {
      throw std::logic_error("Menu item \"" + item.name + "\" is listed twice");
    }
    items_.push_back(std::move(item));
  }
}

MenuItem& MenuModel::Item(std::string_view name) { return items_[IndexOf(index_, name)]; }

const MenuItem& MenuModel::Item(std::string_view name) const {
  return items_[IndexOf(index_, name)];
}

bool MenuModel::SetEnabled(std::string_view item, bool enabled) {
  bool& state = Item(item).enabled;
  const bool changed = state != enabled;
  state = enabled;
  return changed;
}

void MenuModel::SetShown(std::string_view item, bool shown) {
  MenuItem& entry = Item(item);
  // Showing also enables an item that was disabled on its own; a caller who wants it visible but
  // disabled calls SetEnabled afterwards.
  entry.visible = entry.enabled = shown;
}

void MenuModel::SetCaption(std::string_view item, std::string caption) {
  Item(item).caption = std::move(caption);
}

void MenuModel::SetHint(std::string_view item, std::string hint) {
  Item(item).hint = std::move(hint);
}

bool MenuModel::Has(std::string_view name) const { return index_.find(name) != index_.end(); }

// Direct children only, separators included; an unknown parent gives an empty list.
std::vector<std::string> MenuModel::Children(std::string_view parent) const {
  std::vector<std::string> names;
  for (const MenuItem& item : items_) {
    if (item.parent == parent) names.push_back(item.name);
  }
  return names;
}

}  // namespace bramble
