#pragma once
// The plain edit commands of the Edit menu and the pages' context menu.
// Each acts on the active page's editor only, on the pages the command
// applies to; elsewhere it does nothing.
#include "common/commands.hpp"
#include "common/form_services.hpp"

namespace bramble::editor {

class EditCommands {
 public:
  explicit EditCommands(FormServices& form) : form_(form) {}

  CommandRows Commands();
  // The Logbook starts wrapped as "&Word Wrap" is built checked.
  void Initialize();

  void Undo1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Delete1Click();
  void SelectAll1Click();
  void WordWrap1Click();

 private:
  FormServices& form_;
};

}  // namespace bramble::editor
