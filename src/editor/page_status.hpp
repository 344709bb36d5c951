#pragma once
// Status panels 1 and 3: the caret's column and line on the active page,
// and whether that page inserts or overwrites.
#include <array>

#include "common/page_access.hpp"
#include "common/status_feedback.hpp"

namespace bramble::editor {

namespace view {
// Whether each editable page inserts or overwrites what is typed.
inline constexpr ViewPart kInsertModes{"editor.insert_modes"};
}  // namespace view

class PageStatus {
 public:
  PageStatus(PageAccess& pages, StatusFeedback& feedback) : pages_(pages), feedback_(feedback) {}

  // Every editable page starts inserting.
  void Initialize();
  bool InsertMode(PageId page) const;
  void ToggleInsertMode(PageId page);

  void UpdateCaretPanel();
  void UpdateInsertPanel();

 private:
  PageAccess& pages_;
  StatusFeedback& feedback_;
  std::array<bool, kTextPageCount> insert_mode_{true, true, true, true};
};

}  // namespace bramble::editor
