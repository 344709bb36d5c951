#pragma once
// The window's printer: the print and printer setup dialogs on one
// printer that keeps the person's choices for later jobs, and a page
// printed on it as one job.
#include <Qsci/qsciprinter.h>

#include <QFont>
#include <QString>
#include <memory>

#include "common/forms.hpp"

class QWidget;
class ScintillaPage;

// A printer that heads each printed page with a title and the page's
// number, above the text, inside the page's margins.
class HeadedPrinter : public QsciPrinter {
 public:
  using QsciPrinter::QsciPrinter;
  void SetHeading(const QString& title, const QFont& font) {
    title_ = title;
    font_ = font;
  }

 protected:
  void formatPage(QPainter& painter, bool drawing, QRect& area, int page_number) override;

 private:
  QString title_;
  QFont font_;
};

// The printer itself is made on first use: making one loads the print
// system's plugin and asks its server for the printers, which the start of
// the editor need not wait for.
class PagePrinter {
 public:
  // What a job prints on; tests point it at a PDF file.
  QsciPrinter& Printer() { return Headed(); }

  // The print dialog; false when cancelled.
  bool ShowPrintDialog(QWidget* parent);
  // The page setup dialog; false when cancelled. The choice stays with the
  // printer.
  bool ShowPageSetup(QWidget* parent);
  // The page's whole text as one job named title, filling each page of
  // the printable area from the top, in the page's font, black on white,
  // under a heading of title and the page's number. The printable area
  // keeps a margin of 15 mm on each side unless Printer Setup chose others.
  // The page's shown colours and margins are as they were afterwards.
  // Throws bramble::BrambleError when the job fails.
  void Print(ScintillaPage& page, const QString& title);

 private:
  HeadedPrinter& Headed();

  std::unique_ptr<HeadedPrinter> printer_;
};

// The three print forms of the logic, answered by printer. The dialogs are
// modal to parent.
void RegisterPrintForms(bramble::FormRegistry& forms, QWidget* parent,
                        std::shared_ptr<PagePrinter> printer);
