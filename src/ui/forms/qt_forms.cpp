/*
 * Connects each request type to the window that answers it. The constructor registers the handlers
 * with the FormRegistry base, and ShowForm hands an incoming request on to that base while
 * guarding the focus. The handlers open their form over parent_ and pass its result back as an
 * optional, empty where the person cancelled. They capture this, so they can be used only while
 * this object lives.
 */
#include "ui/forms/qt_forms.hpp"

#include "editor/bookmarks.hpp"
#include "toolchain/html_page.hpp"
#include "toolchain/jar_maker.hpp"
#include "ui/focus_return.hpp"
#include "ui/forms/about_form.hpp"
#include "ui/forms/bookmark_form.hpp"
#include "ui/forms/color_form.hpp"
#include "ui/forms/encoding_form.hpp"
#include "ui/forms/file_name_form.hpp"
#include "ui/forms/generate_form.hpp"
#include "ui/forms/line_form.hpp"
#include "ui/forms/maker_form.hpp"
#include "ui/forms/summary_form.hpp"
#include "ui/page_printer.hpp"

QtForms::QtForms(QWidget* parent) : parent_(parent) {
  // Print, Printer Setup and the job share one printer for the window's life.
  RegisterPrintForms(*this, parent_, std::make_shared<PagePrinter>());
  // One line per form: the request type and the window that answers it,
  // built modal to the main window for one use.
  Register<bramble::editor::BookmarkHelpRequest>(
      [this](const bramble::editor::BookmarkHelpRequest&) {
        ShowBookmarkForm(parent_);
        // The form has nothing to report, so a filled optional holding an empty result tells this
        // apart from a cancelled form.
        return std::optional<bramble::editor::BookmarkHelpResult>(
            bramble::editor::BookmarkHelpResult{});
      });
  Register<bramble::toolchain::GenerateHtmlRequest>(
      [this](const bramble::toolchain::GenerateHtmlRequest&) { return ShowGenerateForm(parent_); });
  Register<bramble::toolchain::JarMakerRequest>(
      [this](const bramble::toolchain::JarMakerRequest& request) {
        // The form works on the caller's own session by reference, so the request must carry one
        // that is not null and outlives the form.
        return std::optional(ShowMakerForm(parent_, *request.session));
      });
  Register<bramble::insertion::ColorRequest>(
      [this](const bramble::insertion::ColorRequest& request) {
        return ShowColorForm(parent_, request);
      });
  Register<bramble::insertion::FileNameRequest>(
      [this](const bramble::insertion::FileNameRequest& request) {
        return ShowFileNameForm(parent_, request);
      });
  Register<bramble::project::EncodingChoiceRequest>(
      [this](const bramble::project::EncodingChoiceRequest& request) {
        return ShowEncodingForm(parent_, request);
      });
  Register<bramble::editor::GotoLineRequest>(
      [this](const bramble::editor::GotoLineRequest& request) {
        return ShowLineForm(parent_, request);
      });
  Register<bramble::tools::SummaryRequest>([this](const bramble::tools::SummaryRequest& request) {
    return ShowSummaryForm(parent_, request);
  });
  Register<bramble::tools::AboutRequest>([this](const bramble::tools::AboutRequest& request) {
    // The box is read through a pointer as well, so the request must have it set.
    ShowAboutForm(parent_, *request.box);
    return std::optional(bramble::tools::AboutResult{});
  });
}

std::any QtForms::ShowForm(const std::any& request) {
  // Constructed before the form opens and destroyed after the base call has returned, so it spans
  // the form's whole showing, even when a handler throws.
  const FocusReturn focus;
  return FormRegistry::ShowForm(request);
}
