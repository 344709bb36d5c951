/*
 * Turns the two printer commands into requests to the command forms. A print click goes through
 * the dialog, then the active page, then the title table, and a cancelled dialog or a page without
 * a title ends it before a job is requested.
 */
#include "transfer/printing.hpp"

#include <string_view>

namespace bramble::transfer {
namespace {

struct PrintTitleRow {
  PageId page;
  const char* title;  // nullptr: nothing is printed
};
constexpr std::array<PrintTitleRow, kPageCount> kPrintTitles = {{
    {PageId::kSource, "Bramble - Java Source Code"},
    {PageId::kErrors, "Bramble - Compiler Error Messages"},
    {PageId::kHtml, "Bramble - HyperText Markup"},
    {PageId::kLogbook, "Bramble - Developer's Logbook"},
    {PageId::kSettings, nullptr},
}};

}  // namespace

// A row with a null title and a page without a row both end in nullopt: kSettings gives no title,
// kHtml gives "Bramble - HyperText Markup".
std::optional<std::string> PrintTitle(PageId page) {
  for (const PrintTitleRow& row : kPrintTitles) {
    if (row.page == page && row.title) return std::string(row.title);
  }
  return std::nullopt;
}

CommandRows Printing::Commands() {
  return {Row("Print1", this, &Printing::Print1Click),
          Row("PrinterSetup1", this, &Printing::PrinterSetup1Click)};
}

void Printing::Print1Click() {
  if (!ports_.CommandForms().Show(PrintDialogRequest{})) return;
  // Asked after the dialog: the dialog comes first whatever page is shown.
  const PageId page = pages_.ActivePage();
  const std::optional<std::string> title = PrintTitle(page);
  if (!title) return;
  ports_.CommandForms().Show(PrintPageRequest{&pages_.Page(page), *title});
}

void Printing::PrinterSetup1Click() { ports_.CommandForms().Show(PrinterSetupRequest{}); }

}  // namespace bramble::transfer
