/*
 * Builds the menu items from the built-in table and finds them again by component name. The
 * constructor copies each row, in table order, into a vector and records its position under its
 * name in an index. Item and Has go through that index, while Children scans the vector and
 * compares parent names. Nothing here adds, removes or reorders items after construction, so a
 * recorded position stays right. Changes made through the reference that Item returns do not reach
 * the index, so an item's name has to stay as it was built.
 */
#include "shell/menu_model.hpp"

#include <stdexcept>
#include <utility>

namespace bramble {
namespace {

// Turns a component name into a position in the item vector. An unknown name throws instead of
// returning a special position, so both forms of Item can use the result as a subscript without a
// test. Callers that are not sure of a name ask Has first.
size_t IndexOf(const std::unordered_map<std::string, size_t>& index, std::string_view name) {
  // The keys are std::string and the map uses the default hash, so find needs a std::string; the
  // view is copied for each lookup.
  const auto it = index.find(std::string(name));
  if (it == index.end()) {
    throw std::out_of_range("No menu item named \"" + std::string(name) + "\"");
  }
  return it->second;
}

}  // namespace

// Splits each row's flags into separate fields. The WordWrap1 row, for example, carries checkable,
// checked and disabled: it comes out visible and ticked but not enabled. A hidden row such as
// RecentFile1 gets both visible and enabled false, so whoever shows it later must set enabled as
// well. A parent name is taken as it stands, without a check that an item of that name exists.
MenuModel::MenuModel() {
  const std::span<const MenuItemSpec> table = BuiltInMenuTable();
  // One allocation for the whole table, so the vector does not grow and move its items while they
  // are added.
  items_.reserve(table.size());
  for (const MenuItemSpec& spec : table) {
    MenuItem item;
    item.name = spec.name;
    item.parent = spec.parent;
    item.caption = spec.caption;
    item.shortcut = spec.shortcut;
    item.hint = spec.hint;
    item.separator = (spec.flags & kMenuSeparator) != 0;
    item.checkable = (spec.flags & kMenuCheckable) != 0;
    item.checked = (spec.flags & kMenuChecked) != 0;
    // The table marks the exception, hidden, while the item stores the opposite; a row without
    // flags is therefore visible.
    item.visible = (spec.flags & kMenuHidden) == 0;
    // A hidden item must not answer its shortcut either.
    item.enabled = (spec.flags & (kMenuHidden | kMenuDisabled)) == 0;
    // Two rows of one name would make lookups silently pick one of them.
    if (!index_.emplace(item.name, items_.size()).second) {
      // Leaves the constructor, so no model exists with a table that holds a duplicate name.
      throw std::logic_error("Menu item \"" + item.name + "\" is listed twice");
    }
    // Has to follow the index entry: there the vector's size is still the position this item is
    // about to take (0 for the first row), and the name is still needed as the key before the move
    // takes it away.
    items_.push_back(std::move(item));
  }
}

// The caller gets the stored item itself, so changes to its caption or state are seen by later
// lookups. Throws std::out_of_range for an unknown name.
MenuItem& MenuModel::Item(std::string_view name) { return items_[IndexOf(index_, name)]; }

const MenuItem& MenuModel::Item(std::string_view name) const {
  return items_[IndexOf(index_, name)];
}

// The lookup that does not throw for an unknown name, for names that may not be in the table.
bool MenuModel::Has(std::string_view name) const {
  return index_.find(std::string(name)) != index_.end();
}

// Gives the direct children only, in table order, with separators and hidden items among them; the
// caller filters. An empty parent gives the menus of the menu bar, from File1 to Help1.
// "PopupMenu1" gives the context menu's items although no row has that name, so Children works for
// it while Item would throw. A parent without children, or an unknown one, gives an empty list.
// Children("Change1") gives Upper1, Lower1, Proper1, Invert1 and Style1.
std::vector<std::string> MenuModel::Children(std::string_view parent) const {
  std::vector<std::string> names;
  for (const MenuItem& item : items_) {
    if (item.parent == parent) names.push_back(item.name);
  }
  // These are copies of the names, so the list stays usable whatever happens to the items
  // afterwards.
  return names;
}

}  // namespace bramble
