#pragma once
// A role of the main form: the four text pages and which page is shown.
// A controller that reads or edits a page, or brings another to the front,
// takes this role.
#include "common/pages.hpp"
#include "common/text_page.hpp"

namespace bramble {

class PageAccess {
 public:
  virtual TextPage& Page(PageId page) = 0;
  virtual const TextPage& Page(PageId page) const = 0;
  virtual PageId ActivePage() const = 0;
  // Makes page the active page and applies its command availability.
  virtual void PageControlChange(PageId page) = 0;

 protected:
  ~PageAccess() = default;
};

}  // namespace bramble
