#pragma once
// What the text pages report: text and selection changes, keys and mouse.
#include "common/form_services.hpp"
#include "common/keys.hpp"
#include "editor/availability.hpp"
#include "editor/page_status.hpp"

namespace bramble::editor {

class PageEvents {
 public:
  PageEvents(FormServices& form, Availability& availability, PageStatus& status)
      : form_(form), availability_(availability), status_(status) {}

  void PageTextChanged(PageId page);
  void PageSelectionChanged(PageId page);
  void EditorKeyDown(PageId page, KeyStroke stroke);
  void EditorKeyUp(PageId page, KeyStroke stroke);
  void EditorMouseDown(PageId page);

 private:
  FormServices& form_;
  Availability& availability_;
  PageStatus& status_;
};

}  // namespace bramble::editor
