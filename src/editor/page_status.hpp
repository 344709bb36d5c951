#pragma once
// Status panels 1 and 3: the caret's column and line on the active page,
// and whether that page inserts or overwrites.
#include <array>

#include "common/form_services.hpp"

namespace bramble::editor {

namespace view {
// Whether each editable page inserts or overwrites what is typed.
inline constexpr ViewPart kInsertModes{"editor.insert_modes"};
}  // namespace view

class PageStatus {
 public:
  explicit PageStatus(FormServices& form) : form_(form) {}

  // Every editable page starts inserting.
  void Initialize();
  bool InsertMode(PageId page) const;
  void ToggleInsertMode(PageId page);

  void UpdateCaretPanel();
  void UpdateInsertPanel();

 private:
  FormServices& form_;
  std::array<bool, kTextPageCount> insert_mode_{true, true, true, true};
};

}  // namespace bramble::editor
