/*
 * Prints a page of the editor and answers the logic's print requests. The dialogs and the jobs
 * share one printer, made by Headed at first use, so what is chosen in a dialog holds for the next
 * job. A job sets the heading, changes the page's print settings for as long as the printing
 * lasts, and lets the printer call formatPage for each page. A failed job ends in an exception, a
 * cancelled dialog in an empty result.
 */
#include "ui/page_printer.hpp"

#include <Qsci/qsciscintillabase.h>

#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/errors.hpp"
#include "transfer/printing.hpp"
#include "ui/file_names.hpp"
#include "ui/scintilla_page.hpp"

namespace {

// Paper a person can hold and file without covering text.
constexpr qreal kMarginMillimetres = 15;

// Scintilla prints a line-number margin beside the text; the printout is
// the page's plain text, so such margins are set aside for the job.
class MarginsSetAside {
 public:
  // Saves what the destructor needs to put back. A hidden margin keeps its old width in widths_
  // and an untouched one gets -1: a number margin of 40 and a symbol margin of 16 are stored as 40
  // and -1, so only the first is restored.
  explicit MarginsSetAside(ScintillaPage& page) : page_(page) {
    for (unsigned long margin = 0; margin < widths_.size(); ++margin) {
      widths_[margin] = page_.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, margin);
      const long type = page_.SendScintilla(QsciScintillaBase::SCI_GETMARGINTYPEN, margin);
      if (type == QsciScintillaBase::SC_MARGIN_NUMBER && widths_[margin] > 0) {
        page_.SendScintilla(QsciScintillaBase::SCI_SETMARGINWIDTHN, margin, 0L);
      } else {
        widths_[margin] = -1;  // left alone
      }
    }
    // The old mode has to be read before the next call replaces it.
    colour_mode_ = page_.SendScintilla(QsciScintillaBase::SCI_GETPRINTCOLOURMODE);
    // Black text on white paper, whatever the page shows: the page itself
    // is never recoloured, so it shows its own colours throughout.
    page_.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                        static_cast<unsigned long>(QsciScintillaBase::SC_PRINT_BLACKONWHITE));
  }
  // Runs on every way out of the scope, so the page gets its settings back even when printing
  // throws.
  ~MarginsSetAside() {
    page_.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                        static_cast<unsigned long>(colour_mode_));
    for (unsigned long margin = 0; margin < widths_.size(); ++margin) {
      if (widths_[margin] >= 0) {
        page_.SendScintilla(QsciScintillaBase::SCI_SETMARGINWIDTHN, margin, widths_[margin]);
      }
    }
  }
  // A copy would restore the page a second time, perhaps in the middle of a job.
  MarginsSetAside(const MarginsSetAside&) = delete;
  MarginsSetAside& operator=(const MarginsSetAside&) = delete;

 private:
  ScintillaPage& page_;
  std::array<long, 5> widths_{};  // Scintilla's five margins
  long colour_mode_ = 0;
};

}  // namespace

// Also called with drawing false, when a page is only measured. The area must shrink by the same
// amount then, or the page breaks would differ from those of the drawn pages.
void HeadedPrinter::formatPage(QPainter& painter, bool drawing, QRect& area, int page_number) {
  // Measured for the printer's device, because its resolution is far above the screen's.
  const QFontMetrics metrics(font_, painter.device());
  const int line = metrics.lineSpacing();
  if (drawing) {
    const QString number = QStringLiteral("Page %1").arg(page_number);
    const int number_width = metrics.horizontalAdvance(number);
    const QRect heading(area.left(), area.top(), area.width(), line);
    // A title too long for the line gives way to the number.
    const QString title =
        metrics.elidedText(title_, Qt::ElideRight, std::max(0, area.width() - number_width - line));
    // The saved state keeps the heading's font and pen from leaking into the text drawn after it.
    painter.save();
    painter.setFont(font_);
    painter.setPen(Qt::black);
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, number);
    // With a line height of 200 the rule lies 250 below the top of the area.
    const int rule = area.top() + line + line / 4;
    painter.setPen(QPen(Qt::black, painter.device()->logicalDpiY() / 144.0));  // half a point
    painter.drawLine(area.left(), rule, area.right(), rule);
    painter.restore();
  }
  // The text starts half a line below the heading's rule.
  area.setTop(area.top() + 2 * line);
}

// The defaults are set only when the printer is made. Setting them on each call would undo the
// margins chosen in the page setup dialog.
HeadedPrinter& PagePrinter::Headed() {
  if (printer_) return *printer_;
  printer_ = std::make_unique<HeadedPrinter>(QPrinter::HighResolution);
  // Long lines continue on the next printed line rather than being cut.
  printer_->setWrapMode(QsciScintilla::WrapWord);
  const qreal m = kMarginMillimetres;
  printer_->setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
  return *printer_;
}

bool PagePrinter::ShowPrintDialog(QWidget* parent) {
  // The dialog works on the shared printer itself, so its choices need no copying back.
  QPrintDialog dialog(&Headed(), parent);
  return dialog.exec() == QDialog::Accepted;
}

bool PagePrinter::ShowPageSetup(QWidget* parent) {
  QPageSetupDialog dialog(&Headed(), parent);
  return dialog.exec() == QDialog::Accepted;
}

void PagePrinter::Print(ScintillaPage& page, const QString& title) {
  HeadedPrinter& printer = Headed();
  printer.setDocName(title);
  printer.SetHeading(title, page.font());
  bool printed = false;
  {
    // The inner block ends before the result is checked, so the page is already restored when an
    // error is thrown. Without a line range, printRange prints the whole text.
    const MarginsSetAside set_aside(page);
    printed = printer.printRange(&page) != 0;
  }
  // Both signs of failure count: the result of printRange and the state the printer is left in.
  if (printed && printer.printerState() != QPrinter::Error) return;
  const QString file = printer.outputFileName();
  // A file name means the job went to a file, so the error names that file. Otherwise it names the
  // job.
  if (!file.isEmpty()) throw bramble::CannotCreateFile(ChosenPathBytes(file));
  throw bramble::BrambleError("The printer could not print " + title.toStdString());
}

void RegisterPrintForms(bramble::FormRegistry& forms, QWidget* parent,
                        std::shared_ptr<PagePrinter> printer) {
  using bramble::transfer::PrintDialogRequest;
  using bramble::transfer::PrinterSetupRequest;
  using bramble::transfer::PrintPageRequest;
  // Each handler holds a share of the printer, which therefore lives as long as the handlers do.
  // The parent is a plain pointer and must outlive them.
  forms.Register<PrintDialogRequest>(
      [parent, printer](const PrintDialogRequest&) -> std::optional<PrintDialogRequest::Result> {
        if (!printer->ShowPrintDialog(parent)) return std::nullopt;
        return PrintDialogRequest::Result{};
      });
  forms.Register<PrinterSetupRequest>(
      [parent, printer](const PrinterSetupRequest&) -> std::optional<PrinterSetupRequest::Result> {
        if (!printer->ShowPageSetup(parent)) return std::nullopt;
        return PrinterSetupRequest::Result{};
      });
  forms.Register<PrintPageRequest>(
      [printer](const PrintPageRequest& request) -> std::optional<PrintPageRequest::Result> {
        // The cast gives null for a null page and for one that is not a ScintillaPage, and both
        // are refused as errors of the caller.
        auto* page = dynamic_cast<ScintillaPage*>(request.page);
        if (!page) throw std::logic_error("Only a page of the window can be printed");
        printer->Print(*page, QString::fromStdString(request.title));
        return PrintPageRequest::Result{};
      });
}
