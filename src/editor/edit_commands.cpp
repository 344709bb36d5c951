/*
 * Binds the item names of the Edit and context menus to handlers that act on the active page.
 * Commands that change text ask IsEditable first, while copying and selecting ask only IsTextPage,
 * so they also work on a text page that is read only. Word wrap stands apart: its state is the
 * menu item's check mark, and it applies to the Logbook whichever page is active.
 */
#include "editor/edit_commands.hpp"

namespace bramble::editor {
namespace {

constexpr const char* kWordWrapItem = "WordWrap1";

}  // namespace

CommandRows EditCommands::Commands() {
  // The context menu's entries (Undo2, Cut2, ...) run the Edit menu's commands.
  return {
      Row("Undo1", this, &EditCommands::Undo1Click),
      Row("Undo2", this, &EditCommands::Undo1Click),
      Row("Cut1", this, &EditCommands::Cut1Click),
      Row("Cut2", this, &EditCommands::Cut1Click),
      Row("Copy1", this, &EditCommands::Copy1Click),
      Row("Copy2", this, &EditCommands::Copy1Click),
      Row("Paste1", this, &EditCommands::Paste1Click),
      Row("Paste2", this, &EditCommands::Paste1Click),
      Row("Delete1", this, &EditCommands::Delete1Click),
      Row("Delete2", this, &EditCommands::Delete1Click),
      Row("SelectAll1", this, &EditCommands::SelectAll1Click),
      Row("SelectAll2", this, &EditCommands::SelectAll1Click),
      Row(kWordWrapItem, this, &EditCommands::WordWrap1Click),
  };
}

// The check mark is read here, so the menu must already hold its starting state.
void EditCommands::Initialize() {
  pages_.Page(PageId::kLogbook).SetWordWrap(menus_.Checked(kWordWrapItem));
}

void EditCommands::Undo1Click() {
  if (!IsEditable(pages_.ActivePage())) return;
  TextPage& page = pages_.Page(pages_.ActivePage());
  if (page.CanUndo()) page.Undo();
}

void EditCommands::Cut1Click() {
  if (IsEditable(pages_.ActivePage())) pages_.Page(pages_.ActivePage()).CutToClipboard();
}

void EditCommands::Copy1Click() {
  if (IsTextPage(pages_.ActivePage())) pages_.Page(pages_.ActivePage()).CopyToClipboard();
}

void EditCommands::Paste1Click() {
  if (IsEditable(pages_.ActivePage())) pages_.Page(pages_.ActivePage()).PasteFromClipboard();
}

void EditCommands::Delete1Click() {
  if (IsEditable(pages_.ActivePage())) pages_.Page(pages_.ActivePage()).ClearSelection();
}

void EditCommands::SelectAll1Click() {
  if (!IsTextPage(pages_.ActivePage())) return;
  TextPage& page = pages_.Page(pages_.ActivePage());
  // The arguments are a start and a length, so an empty page gets an empty selection at 0.
  page.SetSelection(0, page.Length());
}

void EditCommands::WordWrap1Click() {
  const bool wrapped = !menus_.Checked(kWordWrapItem);
  // Both the check mark and the Logbook are changed before the notice goes out, so a view that
  // reads them then finds the new state.
  menus_.SetChecked(kWordWrapItem, wrapped);
  pages_.Page(PageId::kLogbook).SetWordWrap(wrapped);
  feedback_.Notify(view::kMenus);
}

}  // namespace bramble::editor
