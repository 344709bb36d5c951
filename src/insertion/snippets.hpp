#pragma once
// The fixed snippets of the Insert menu: every row of the snippet table is
// one menu item, and one handler inserts any of them into the Source Code
// page above the caret line, after asking for a name where the row wants
// one.
#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"
#include "common/project_state.hpp"

namespace bramble::insertion {

class Snippets {
 public:
  Snippets(PageAccess& pages, ProjectState& project, FormPorts& ports)
      : pages_(pages), project_(project), ports_(ports) {}

  // One row per snippet, its argument the snippet's index in the table.
  CommandRows Commands();

  // Inserts snippet index of SnippetTable(). A name prompt that is
  // cancelled, or confirmed empty, inserts nothing.
  void SnippetClick(int index);

 private:
  PageAccess& pages_;
  ProjectState& project_;
  FormPorts& ports_;
};

}  // namespace bramble::insertion
