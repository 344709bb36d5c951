#pragma once
// The person's own macro files: [Macros] "1" to "10" of the settings file,
// shown as the items of "&User Defined" on the Insert menu. A click inserts
// the file's lines into the Source Code page above the caret line, as one
// edit that one Undo takes back.
#include <string>
#include <string_view>
#include <vector>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/menu_commands.hpp"
#include "common/page_access.hpp"

namespace bramble::insertion {

constexpr int kMacroCount = 10;

// The lines of a macro file: a line ends at CR LF, at a lone CR or at a
// lone LF; a last line without a break counts, a final break adds no empty
// line, and the text ends at the first NUL.
std::vector<std::string_view> MacroLines(std::string_view bytes);

class UserMacros {
 public:
  UserMacros(PageAccess& pages, FormPorts& ports, MenuCommands& menus)
      : pages_(pages), ports_(ports), menus_(menus) {}

  // Macro1 to Macro10, each with its key's number as argument.
  CommandRows Commands();

  // At start-up: each item whose file exists gets the file's name without
  // folder and extension as its caption and is shown; the submenu shows
  // when at least one is.
  void LoadMacroItems();
  bool HasMacros() const { return has_macros_; }

  // Inserts the file named by key n of [Macros], read at the click, so a
  // file named anew since start-up is the one used. Throws
  // CannotOpenFile(name) when the key is empty or the file cannot be read;
  // nothing is inserted then.
  void MacroClick(int n);

 private:
  PageAccess& pages_;
  FormPorts& ports_;
  MenuCommands& menus_;
  bool has_macros_ = false;
};

}  // namespace bramble::insertion
