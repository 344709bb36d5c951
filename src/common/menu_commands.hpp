#pragma once
// A role of the main form: the menu items as commands, by component name.
// The menus' state stays the form's (the window mirrors it); a controller
// says what an item shows and never holds the menu model. Each call throws
// std::out_of_range for a name the menu table does not hold, and none tells
// the window: the controller notifies view::kMenus when its change is done.
#include <string>
#include <string_view>

namespace bramble {

class MenuCommands {
 public:
  virtual bool Checked(std::string_view item) const = 0;
  virtual void SetChecked(std::string_view item, bool checked) = 0;
  virtual bool Enabled(std::string_view item) const = 0;
  // true when the item's state changed.
  virtual bool SetEnabled(std::string_view item, bool enabled) = 0;
  // Shows or hides the item, enabling or disabling it with it: a hidden
  // item must not answer its shortcut.
  virtual void SetShown(std::string_view item, bool shown) = 0;
  virtual void SetCaption(std::string_view item, std::string caption) = 0;
  // The text status panel 4 shows while the pointer rests on the item.
  virtual void SetHint(std::string_view item, std::string hint) = 0;

 protected:
  ~MenuCommands() = default;
};

}  // namespace bramble
