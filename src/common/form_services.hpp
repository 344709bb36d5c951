#pragma once
// Every role of the main form at once, while the controllers move to the
// roles they use (page_access.hpp, project_state.hpp, status_feedback.hpp,
// form_ports.hpp, menu_commands.hpp, toolbar_commands.hpp). The main form
// (src/shell/main_form.hpp) implements it and owns the controllers.
#include "common/form_ports.hpp"
#include "common/menu_commands.hpp"
#include "common/menu_model.hpp"
#include "common/page_access.hpp"
#include "common/project_state.hpp"
#include "common/status_feedback.hpp"
#include "common/toolbar_commands.hpp"
#include "common/toolbar_model.hpp"

namespace bramble {

class FormServices : public PageAccess,
                     public ProjectState,
                     public StatusFeedback,
                     public FormPorts,
                     public MenuCommands,
                     public ToolbarCommands {
 public:
  virtual void UpdateInsertPanel() = 0;

 protected:
  ~FormServices() = default;
};

}  // namespace bramble
