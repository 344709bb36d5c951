#pragma once
// The person's own macro files: [Macros] "1" to "10" of the settings file,
// shown as the items of "&User Defined" on the Insert menu.
#include "common/form_services.hpp"

namespace bramble::insertion {

constexpr int kMacroCount = 10;

class UserMacros {
 public:
  explicit UserMacros(FormServices& form) : form_(form) {}

  // At start-up: each item whose file exists gets the file's name without
  // folder and extension as its caption and is shown; the submenu shows
  // when at least one is.
  void LoadMacroItems();
  bool HasMacros() const { return has_macros_; }

 private:
  FormServices& form_;
  bool has_macros_ = false;
};

}  // namespace bramble::insertion
