#include "editor/page_events.hpp"

namespace bramble::editor {

void PageEvents::PageTextChanged(PageId page) {
  // Any change of a page's text, by a person or by the program, marks the
  // project modified; only a change of the source makes it uncompiled.
  const bool source = page == PageId::kSource;
  form_.SetModified(source);
  form_.UpdateCaretPanel();
  if (source && form_.AutoSmartRefChecked()) form_.SmartRefLookup();
}

void PageEvents::PageSelectionChanged(PageId page) { availability_.UpdateSelectionCommands(page); }

void PageEvents::EditorKeyDown(PageId page, KeyStroke stroke) { form_.UpdateCaretPanel(); }

void PageEvents::EditorKeyUp(PageId page, KeyStroke stroke) {
  // The editor itself switches between inserting and overwriting on the
  // Insert key; the flag mirrors it for the status bar.
  const bool plain = !stroke.shift && !stroke.ctrl && !stroke.alt;
  if (stroke.key == Key::kInsert && plain) status_.ToggleInsertMode(page);
  if (page == PageId::kSource && form_.AutoSmartRefChecked()) form_.SmartRefLookup();
  form_.UpdateCaretPanel();
}

void PageEvents::EditorMouseDown(PageId page) { form_.UpdateCaretPanel(); }

}  // namespace bramble::editor
