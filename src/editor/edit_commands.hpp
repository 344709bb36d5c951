#pragma once
// The plain edit commands of the Edit menu and the pages' context menu.
// Each acts on the active page's editor only, on the pages the command
// applies to; elsewhere it does nothing.
#include "common/commands.hpp"
#include "common/menu_commands.hpp"
#include "common/page_access.hpp"
#include "common/status_feedback.hpp"

namespace bramble::editor {

class EditCommands {
 public:
  EditCommands(PageAccess& pages, StatusFeedback& feedback, MenuCommands& menus)
      : pages_(pages), feedback_(feedback), menus_(menus) {}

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
  PageAccess& pages_;
  StatusFeedback& feedback_;
  MenuCommands& menus_;
};

}  // namespace bramble::editor
