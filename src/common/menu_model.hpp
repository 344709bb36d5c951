#pragma once
// Menus as data: a table of rows gives every item of a window's menu bar and
// context menu; MenuModel holds their live state, which the window mirrors
// and never decides itself.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/menu_commands.hpp"

namespace bramble {

enum MenuFlag : uint32_t {
  kMenuSeparator = 1u << 0,
  kMenuCheckable = 1u << 1,
  kMenuChecked = 1u << 2,
  kMenuHidden = 1u << 3,    // built hidden (and disabled)
  kMenuDisabled = 1u << 4,  // built disabled
};

// One row of a menu table. Rows are listed in display order;
// an item's parent is the name of the menu or submenu that holds it, ""
// for the menus of the menu bar and "PopupMenu1" for the context menu.
struct MenuRow {
  const char* name;  // component name: "New1", "Cut2"; separators too
  const char* parent;
  const char* caption;   // "&" marks the accelerator, "&&" a literal "&"
  const char* shortcut;  // portable key text ("Ctrl+N", "F9"), "" for none
  const char* hint;      // shown in status panel 4, "" for none
  uint32_t flags;
};

struct MenuItem {
  std::string name, parent, caption, shortcut, hint;
  bool separator = false, checkable = false;
  bool enabled = true, visible = true, checked = false;
};

// The live state; as MenuCommands it is what the controllers are given.
class MenuModel : public MenuCommands {
 public:
  // Throws std::logic_error when two rows share a name.
  explicit MenuModel(std::span<const MenuRow> table);
  MenuModel(const MenuModel&) = default;
  MenuModel& operator=(const MenuModel&) = default;
  virtual ~MenuModel() = default;

  const std::vector<MenuItem>& Items() const { return items_; }
  // Throws std::out_of_range for a name the table does not hold: a typo in
  // the logic must fail loudly, not silently change nothing.
  MenuItem& Item(std::string_view name);
  const MenuItem& Item(std::string_view name) const;
  bool Has(std::string_view name) const;
  // Names of the items directly below parent, in display order.
  std::vector<std::string> Children(std::string_view parent) const;

  // ---- MenuCommands ----
  bool Checked(std::string_view item) const override { return Item(item).checked; }
  void SetChecked(std::string_view item, bool checked) override { Item(item).checked = checked; }
  bool Enabled(std::string_view item) const override { return Item(item).enabled; }
  bool SetEnabled(std::string_view item, bool enabled) override;
  void SetShown(std::string_view item, bool shown) override;
  void SetCaption(std::string_view item, std::string caption) override;
  void SetHint(std::string_view item, std::string hint) override;

 private:
  // Looked up by string_view on every keystroke: no string is built for it.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::vector<MenuItem> items_;
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
};

}  // namespace bramble
