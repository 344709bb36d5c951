#include "ui/forms/qt_forms.hpp"

#include "editor/bookmarks.hpp"
#include "toolchain/html_page.hpp"
#include "toolchain/jar_maker.hpp"
#include "ui/forms/bookmark_form.hpp"
#include "ui/forms/generate_form.hpp"
#include "ui/forms/maker_form.hpp"

QtForms::QtForms(QWidget* parent) : parent_(parent) {
  // One line per form: the request type and the window that answers it,
  // built modal to the main window for one use.
  Register<bramble::editor::BookmarkHelpRequest>(
      [this](const bramble::editor::BookmarkHelpRequest&) {
        ShowBookmarkForm(parent_);
        return std::optional<bramble::editor::BookmarkHelpResult>(
            bramble::editor::BookmarkHelpResult{});
      });
  Register<bramble::toolchain::GenerateHtmlRequest>(
      [this](const bramble::toolchain::GenerateHtmlRequest&) { return ShowGenerateForm(parent_); });
  Register<bramble::toolchain::JarMakerRequest>(
      [this](const bramble::toolchain::JarMakerRequest& request) {
        return std::optional(ShowMakerForm(parent_, *request.session));
      });
}
