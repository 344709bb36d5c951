#pragma once
// Status panels 1 and 3: the caret's column and line on the active page,
// and whether that page inserts or overwrites.
#include <array>

#include "common/form_services.hpp"

namespace bramble::editor {

class PageStatus {
 public:
  explicit PageStatus(FormServices& form) : form_(form) {}

  // Every editable page starts inserting.
  void Initialize() { insert_mode_.fill(true); }
  bool InsertMode(PageId page) const;
  void ToggleInsertMode(PageId page);

  void UpdateCaretPanel();
  void UpdateInsertPanel();

 private:
  FormServices& form_;
  std::array<bool, kTextPageCount> insert_mode_{true, true, true, true};
};

}  // namespace bramble::editor
