// Print and Printer Setup as the logic asks for them: the print dialog
// first, then the active page under its job title; nothing from the
// Project Settings page.
#include "transfer/printing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using transfer::PrintDialogRequest;
using transfer::PrintDialogResult;
using transfer::PrinterSetupRequest;
using transfer::PrinterSetupResult;
using transfer::PrintPageRequest;
using transfer::PrintPageResult;

// Follows a print command from the click to the job. The form first asks for the print dialog and,
// once that is answered, sends a page request with title and page, which the scripted dialogs
// record. A test queues one answer for each form it expects, in that order, before the click.
class PrintingTest : public FormFixture {};

TEST_F(PrintingTest, PrintSendsTheActivePageUnderItsTitle) {
  struct Case {
    PageId page;
    const char* title;
  };
  const Case cases[] = {
      {PageId::kSource, "Bramble - Java Source Code"},
      {PageId::kErrors, "Bramble - Compiler Error Messages"},
      {PageId::kHtml, "Bramble - HyperText Markup"},
      {PageId::kLogbook, "Bramble - Developer's Logbook"},
  };
  TMainForm& f = Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    f.PageControlChange(c.page);
    // Starting afresh leaves exactly one job to find for this page.
    dialogs = ScriptedDialogs();
    dialogs.ExpectForm<PrintDialogRequest>(PrintDialogResult{})
        .ExpectForm<PrintPageRequest>(PrintPageResult{});
    f.MenuClick("Print1");
    const auto jobs = dialogs.FormRequests<PrintPageRequest>();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, c.title);
    // Comparing addresses shows that the job refers to the form's own page object.
    EXPECT_EQ(jobs[0].page, &PageOf(c.page));
    EXPECT_TRUE(dialogs.AllAnswered());
  }
}

TEST_F(PrintingTest, ACancelledPrintDialogPrintsNothing) {
  TMainForm& f = Create();
  // An empty answer means the dialog was cancelled. This test goes through the tool button, the
  // one above through the menu.
  dialogs.ExpectForm<PrintDialogRequest>(std::nullopt);
  f.ToolButtonClick("PrintButton");
  EXPECT_TRUE(dialogs.FormRequests<PrintPageRequest>().empty());
  EXPECT_EQ(dialogs.FormRequests<PrintDialogRequest>().size(), 1u);
}

TEST_F(PrintingTest, TheSettingsPageHasNoPrintTitle) {
  // A page without a title is one that cannot be printed, so the command below ends before its
  // first dialog.
  EXPECT_EQ(transfer::PrintTitle(PageId::kSettings), std::nullopt);
  TMainForm& f = Create();
  f.PageControlChange(PageId::kSettings);
  // Nothing is asked: an unexpected form would fail the test.
  f.MenuClick("Print1");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(PrintingTest, PrinterSetupShowsItsDialog) {
  TMainForm& f = Create();
  // The command needs no result here; that the dialog was asked for once is enough.
  dialogs.ExpectForm<PrinterSetupRequest>(std::nullopt);
  f.MenuClick("PrinterSetup1");
  EXPECT_EQ(dialogs.FormRequests<PrinterSetupRequest>().size(), 1u);
}

}  // namespace
}  // namespace bramble::testing
