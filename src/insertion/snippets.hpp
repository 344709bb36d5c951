#pragma once
// The fixed snippets of the Insert menu: every row of the snippet table is
// one menu item, and one handler inserts any of them into the Source Code
// page above the caret line, after asking for a name where the row wants
// one.
#include "common/commands.hpp"
#include "common/form_services.hpp"

namespace bramble::insertion {

class Snippets {
 public:
  explicit Snippets(FormServices& form) : form_(form) {}

  // One row per snippet, its argument the snippet's index in the table.
  CommandRows Commands();

  // Inserts snippet index of SnippetTable(). A name prompt that is
  // cancelled, or confirmed empty, inserts nothing.
  void SnippetClick(int index);

 private:
  FormServices& form_;
};

}  // namespace bramble::insertion
