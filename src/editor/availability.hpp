#pragma once
// Which commands a page offers: the availability, visibility and selection
// tables of a page change, as data, applied to the form's menus and
// toolbar.
#include "common/form_services.hpp"

namespace bramble::editor {

class Availability {
 public:
  explicit Availability(FormServices& form) : form_(form) {}

  // Set once at start-up from [General] NoInsert: the Insert menu then
  // stays hidden and disabled while the editor runs.
  void SetInsertMenuLocked(bool locked) { insert_menu_locked_ = locked; }
  bool InsertMenuLocked() const { return insert_menu_locked_; }
  // Set once at start-up: at least one user macro item is available.
  void SetHasMacros(bool has_macros) { has_macros_ = has_macros; }
  bool HasMacros() const { return has_macros_; }

  // The command availability of page, which has just become active.
  void PageControlChange(PageId page);
  // Cut, Copy, Delete and Change Case follow the selection of page.
  void UpdateSelectionCommands(PageId page);

 private:
  FormServices& form_;
  bool insert_menu_locked_ = false;
  bool has_macros_ = false;
};

}  // namespace bramble::editor
