#pragma once
// What the text pages report: text and selection changes, keys and mouse.
// Each of the four editors has its own key and mouse handlers; the window
// reports a page's events by page, and EditorKeyDown, EditorKeyUp and
// EditorMouseDown pass them on to that editor's handler.
#include "common/keys.hpp"
#include "common/project_state.hpp"
#include "common/status_feedback.hpp"
#include "editor/availability.hpp"
#include "editor/bookmarks.hpp"
#include "editor/key_bindings.hpp"
#include "editor/page_status.hpp"

namespace bramble::editor {

class PageEvents {
 public:
  PageEvents(ProjectState& project, StatusFeedback& feedback, Availability& availability,
             Bookmarks& bookmarks, KeyBindings& bindings)
      : project_(project),
        feedback_(feedback),
        availability_(availability),
        bookmarks_(bookmarks),
        bindings_(bindings) {}

  void PageTextChanged(PageId page);
  void PageSelectionChanged(PageId page);
  void EditorKeyDown(PageId page, KeyStroke stroke);
  void EditorKeyUp(PageId page, KeyStroke stroke);
  void EditorMouseDown(PageId page);

  void SourceCodeRichEditKeyDown(KeyStroke stroke);
  void SourceCodeRichEditKeyUp(KeyStroke stroke);
  void SourceCodeRichEditMouseDown();
  void ErrorMessagesRichEditKeyDown(KeyStroke stroke);
  void ErrorMessagesRichEditKeyUp(KeyStroke stroke);
  void ErrorMessagesRichEditMouseDown();
  void HTMLRichEditKeyDown(KeyStroke stroke);
  void HTMLRichEditKeyUp(KeyStroke stroke);
  void HTMLRichEditMouseDown();
  void LogbookRichEditKeyDown(KeyStroke stroke);
  void LogbookRichEditKeyUp(KeyStroke stroke);
  void LogbookRichEditMouseDown();

 private:
  // The handlers of one editor.
  struct EditorHandlers {
    void (PageEvents::*key_down)(KeyStroke);
    void (PageEvents::*key_up)(KeyStroke);
    void (PageEvents::*mouse_down)();
  };
  static const EditorHandlers kEditorHandlers[kTextPageCount];

  ProjectState& project_;
  StatusFeedback& feedback_;
  Availability& availability_;
  Bookmarks& bookmarks_;
  KeyBindings& bindings_;
};

}  // namespace bramble::editor
