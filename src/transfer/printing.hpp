#pragma once
// Print and Printer Setup. The window's printer does the printing; the
// logic decides whether and what: the active text page, under the title
// of its row, and nothing from the Project Settings page.
#include <array>
#include <optional>
#include <string>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"

namespace bramble::transfer {

// The print dialog on the window's printer; nullopt when cancelled.
struct PrintDialogResult {};
struct PrintDialogRequest {
  using Result = PrintDialogResult;
};

// Prints the whole text of page as one job named title, page after page
// over the printable area, in the page's font and in black; the page shows
// its own colours throughout. Throws when the job cannot be printed.
struct PrintPageResult {};
struct PrintPageRequest {
  using Result = PrintPageResult;
  TextPage* page = nullptr;
  std::string title;
};

// The printer setup dialog; its choice stays with the printer for later jobs.
struct PrinterSetupResult {};
struct PrinterSetupRequest {
  using Result = PrinterSetupResult;
};

// The job's title by active page; nullopt: that page is not printed.
std::optional<std::string> PrintTitle(PageId page);

class Printing {
 public:
  Printing(PageAccess& pages, FormPorts& ports) : pages_(pages), ports_(ports) {}

  CommandRows Commands();

  void Print1Click();
  void PrinterSetup1Click();

 private:
  PageAccess& pages_;
  FormPorts& ports_;
};

}  // namespace bramble::transfer
