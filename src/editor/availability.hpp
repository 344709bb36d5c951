#pragma once
// Which commands a page offers: the availability, visibility and selection
// tables of a page change, as data, applied to the form's menus and
// toolbar.
#include "common/menu_commands.hpp"
#include "common/page_access.hpp"
#include "common/status_feedback.hpp"
#include "common/toolbar_commands.hpp"
#include "editor/page_status.hpp"

namespace bramble::editor {

class Availability {
 public:
  // status: the caret and insert panels follow a page change.
  Availability(PageAccess& pages, StatusFeedback& feedback, MenuCommands& menus,
               ToolbarCommands& toolbar, PageStatus& status)
      : pages_(pages), feedback_(feedback), menus_(menus), toolbar_(toolbar), status_(status) {}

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
  PageAccess& pages_;
  StatusFeedback& feedback_;
  MenuCommands& menus_;
  ToolbarCommands& toolbar_;
  PageStatus& status_;
  bool insert_menu_locked_ = false;
  bool has_macros_ = false;
};

}  // namespace bramble::editor
