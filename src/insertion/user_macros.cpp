#include "insertion/user_macros.hpp"

#include <string>

#include "common/file_io.hpp"
#include "common/paths.hpp"

namespace bramble::insertion {

void UserMacros::LoadMacroItems() {
  MenuModel& menus = form_.MenuState();
  has_macros_ = false;
  for (int n = 1; n <= kMacroCount; ++n) {
    const std::string file = form_.SettingsFile().ReadString("Macros", std::to_string(n), "");
    MenuItem& item = menus.Item("Macro" + std::to_string(n));
    const bool exists = !file.empty() && FileExists(file);
    item.caption = exists ? FileNameWithoutExt(file) : "Macro";
    item.enabled = item.visible = exists;
    has_macros_ = has_macros_ || exists;
  }
  MenuItem& submenu = menus.Item("UserDefined1");
  submenu.enabled = submenu.visible = has_macros_;
}

}  // namespace bramble::insertion
