#include "editor/page_events.hpp"

namespace bramble::editor {

using E = PageEvents;

// In tab order: Source Code, Error Messages, HyperText Markup, Logbook.
// clang-format off
const PageEvents::EditorHandlers PageEvents::kEditorHandlers[kTextPageCount] = {
    {&E::SourceCodeRichEditKeyDown,    &E::SourceCodeRichEditKeyUp,    &E::SourceCodeRichEditMouseDown},
    {&E::ErrorMessagesRichEditKeyDown, &E::ErrorMessagesRichEditKeyUp, &E::ErrorMessagesRichEditMouseDown},
    {&E::HTMLRichEditKeyDown,          &E::HTMLRichEditKeyUp,          &E::HTMLRichEditMouseDown},
    {&E::LogbookRichEditKeyDown,       &E::LogbookRichEditKeyUp,       &E::LogbookRichEditMouseDown},
};
// clang-format on

void PageEvents::PageTextChanged(PageId page) {
  // Any change of a page's text, by a person or by the program, marks the
  // project modified; only a change of the source makes it uncompiled.
  const bool source = page == PageId::kSource;
  project_.SetModified(source);
  if (source) {
    feedback_.CaretMoved();
  } else {
    feedback_.UpdateCaretPanel();
  }
}

void PageEvents::PageSelectionChanged(PageId page) { availability_.UpdateSelectionCommands(page); }

void PageEvents::EditorKeyDown(PageId page, KeyStroke stroke) {
  if (IsTextPage(page)) (this->*kEditorHandlers[PageIndex(page)].key_down)(stroke);
}

void PageEvents::EditorKeyUp(PageId page, KeyStroke stroke) {
  if (IsTextPage(page)) (this->*kEditorHandlers[PageIndex(page)].key_up)(stroke);
}

void PageEvents::EditorMouseDown(PageId page) {
  if (IsTextPage(page)) (this->*kEditorHandlers[PageIndex(page)].mouse_down)();
}

// ---- Source Code ----

void PageEvents::SourceCodeRichEditKeyDown(KeyStroke) {
  // Before the key acts: lines added or removed since the previous key
  // press move the bookmarks below them.
  bookmarks_.TrackLines();
}

void PageEvents::SourceCodeRichEditKeyUp(KeyStroke stroke) {
  bindings_.KeyReleased(PageId::kSource, stroke);
  // Every released key, bound or not, since any key may have moved the
  // caret onto another word.
  feedback_.CaretMoved();
}

void PageEvents::SourceCodeRichEditMouseDown() { feedback_.CaretMoved(); }

// ---- the other editors ----

void PageEvents::ErrorMessagesRichEditKeyDown(KeyStroke) { feedback_.UpdateCaretPanel(); }

void PageEvents::ErrorMessagesRichEditKeyUp(KeyStroke stroke) {
  feedback_.UpdateCaretPanel();
  bindings_.KeyReleased(PageId::kErrors, stroke);
}

void PageEvents::ErrorMessagesRichEditMouseDown() { feedback_.UpdateCaretPanel(); }

void PageEvents::HTMLRichEditKeyDown(KeyStroke) { feedback_.UpdateCaretPanel(); }

void PageEvents::HTMLRichEditKeyUp(KeyStroke stroke) {
  bindings_.KeyReleased(PageId::kHtml, stroke);
  feedback_.UpdateCaretPanel();
}

void PageEvents::HTMLRichEditMouseDown() { feedback_.UpdateCaretPanel(); }

void PageEvents::LogbookRichEditKeyDown(KeyStroke) { feedback_.UpdateCaretPanel(); }

void PageEvents::LogbookRichEditKeyUp(KeyStroke stroke) {
  bindings_.KeyReleased(PageId::kLogbook, stroke);
  feedback_.UpdateCaretPanel();
}

void PageEvents::LogbookRichEditMouseDown() { feedback_.UpdateCaretPanel(); }

}  // namespace bramble::editor
