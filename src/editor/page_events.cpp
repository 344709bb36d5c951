// What the text pages report: text and selection changes, keys and mouse.
#include "shell/main_form.hpp"

namespace bramble {

void TMainForm::PageTextChanged(PageId page) {
  // Any change of a page's text, by a person or by the program, marks the
  // project modified; only a change of the source makes it uncompiled.
  const bool source = page == PageId::kSource;
  SetModified(source);
  UpdateCaretPanel();
  if (source && AutoSmartRefChecked()) SmartRefLookup();
}

void TMainForm::PageSelectionChanged(PageId page) { UpdateSelectionCommands(page); }

void TMainForm::EditorKeyDown(PageId page, KeyStroke stroke) { UpdateCaretPanel(); }

void TMainForm::EditorKeyUp(PageId page, KeyStroke stroke) {
  // The editor itself switches between inserting and overwriting on the
  // Insert key; the flag mirrors it for the status bar.
  const bool plain = !stroke.shift && !stroke.ctrl && !stroke.alt;
  if (stroke.key == Key::kInsert && plain && page != PageId::kErrors &&
      page != PageId::kSettings) {
    bool& mode = insert_mode_[static_cast<int>(page)];
    mode = !mode;
    UpdateInsertPanel();
  }
  if (page == PageId::kSource && AutoSmartRefChecked()) SmartRefLookup();
  UpdateCaretPanel();
}

void TMainForm::EditorMouseDown(PageId page) { UpdateCaretPanel(); }

}  // namespace bramble
