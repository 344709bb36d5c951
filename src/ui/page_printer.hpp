#pragma once
// The window's printer: the print and printer setup dialogs on one
// printer that keeps the person's choices for later jobs, and a page
// printed on it as one job.
#include <Qsci/qsciprinter.h>

#include <QString>
#include <memory>

#include "common/forms.hpp"

class QWidget;
class ScintillaPage;

class PagePrinter {
 public:
  PagePrinter();

  // What a job prints on; tests point it at a PDF file.
  QsciPrinter& Printer() { return printer_; }

  // The print dialog; false when cancelled.
  bool ShowPrintDialog(QWidget* parent);
  // The page setup dialog; false when cancelled. The choice stays with the
  // printer.
  bool ShowPageSetup(QWidget* parent);
  // The page's whole text as one job named title, filling each page of
  // the printable area from the top, in the page's font, black on white.
  // The page's shown colours and margins are as they were afterwards.
  // Throws bramble::BrambleError when the job fails.
  void Print(ScintillaPage& page, const QString& title);

 private:
  QsciPrinter printer_;
};

// The three print forms of the logic, answered by printer. The dialogs are
// modal to parent.
void RegisterPrintForms(bramble::FormRegistry& forms, QWidget* parent,
                        std::shared_ptr<PagePrinter> printer);
