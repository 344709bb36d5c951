#include "ui/forms/qt_forms.hpp"

#include "editor/bookmarks.hpp"
#include "ui/forms/bookmark_form.hpp"

QtForms::QtForms(QWidget* parent) : parent_(parent) {
  // One line per form: the request type and the window that answers it,
  // built modal to the main window for one use.
  Register<bramble::editor::BookmarkHelpRequest>(
      [this](const bramble::editor::BookmarkHelpRequest&) {
        ShowBookmarkForm(parent_);
        return std::optional<bramble::editor::BookmarkHelpResult>(
            bramble::editor::BookmarkHelpResult{});
      });
}
