// Printing from the real window: the active page printed into a PDF file
// and read back, the print and page setup dialogs shown by the window's
// own forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "transfer/printing.hpp"
#include "ui/forms/qt_forms.hpp"
#include "ui/page_printer.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;

// A program of poppler's: its standard output, or "" when it failed.
std::string RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return "";
  }
  return process.readAllStandardOutput().toStdString();
}

long StyleColour(ScintillaPage* page, unsigned int message) {
  return page->SendScintilla(message, static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT));
}

class PrintWindowTest : public WindowFixture {
 protected:
  // The window with the print forms of its own kind, its print dialog
  // answered by pointing the printer at a PDF file.
  MainWindow& OpenWithPdfPrinter(std::vector<std::string> args) {
    forms = std::make_unique<QtForms>(nullptr);
    printer = std::make_shared<PagePrinter>();
    RegisterPrintForms(*forms, nullptr, printer);
    forms->Register<transfer::PrintDialogRequest>([this](const transfer::PrintDialogRequest&) {
      printer->Printer().setOutputFormat(QPrinter::PdfFormat);
      printer->Printer().setOutputFileName(QString::fromStdString(pdf));
      return std::optional(transfer::PrintDialogResult{});
    });
    window = std::make_unique<MainWindow>(std::move(args), dir / "bramble",
                                          PortOverrides{&dialogs, forms.get()});
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::qWait(20);
    return *window;
  }

  std::string pdf = dir / "printed.pdf";
  std::unique_ptr<QtForms> forms;
  std::shared_ptr<PagePrinter> printer;
};

TEST_F(PrintWindowTest, TheSourcePrintsWholeInBlackAndKeepsItsColours) {
  std::string text;
  for (int line = 1; line <= 150; ++line) text += "int line" + std::to_string(line) + " = 0;\r\n";
  const std::string java =
      MakeProject("Demo", "[EditorSettings]\nForegroundIndex=15\nBackgroundIndex=0\n");
  WriteFile(java, text);
  MainWindow& w = OpenWithPdfPrinter({java});
  ScintillaPage* source = Source();
  ASSERT_EQ(source->Text(), text);
  ASSERT_EQ(StyleColour(source, QsciScintillaBase::SCI_STYLEGETFORE), 0xFFFFFF);
  const long number_margin = source->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL);

  w.Form().MenuClick("Print1");

  ASSERT_TRUE(fs::is_regular_file(pdf));
  const std::string printed = RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
  for (int line = 1; line <= 150; ++line) {
    const std::string wanted = "int line" + std::to_string(line) + " = 0;";
    EXPECT_NE(printed.find(wanted + "\n"), std::string::npos) << wanted;
  }
  const std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
  EXPECT_NE(info.find("Bramble - Java Source Code"), std::string::npos) << info;
  // 150 lines do not fit one sheet: the job goes on page after page.
  EXPECT_EQ(info.find("Pages:          1\n"), std::string::npos) << info;

  // Black text on white paper: a few dark pixels, most of the sheet light.
  RunTool("pdftoppm", {"-r", "30", "-gray", "-f", "1", "-singlefile", QString::fromStdString(pdf),
                       QString::fromStdString(dir / "sheet")});
  const QImage sheet(QString::fromStdString(dir / "sheet.pgm"));
  ASSERT_FALSE(sheet.isNull());
  qint64 dark = 0;
  for (int y = 0; y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) dark += qGray(sheet.pixel(x, y)) < 128 ? 1 : 0;
  }
  const double dark_share = static_cast<double>(dark) / (sheet.width() * sheet.height());
  EXPECT_GT(dark, 0);
  EXPECT_LT(dark_share, 0.2);

  // The page shows white on black again, with its line numbers.
  EXPECT_EQ(StyleColour(source, QsciScintillaBase::SCI_STYLEGETFORE), 0xFFFFFF);
  EXPECT_EQ(StyleColour(source, QsciScintillaBase::SCI_STYLEGETBACK), 0x000000);
  EXPECT_EQ(source->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL), number_margin);
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(PrintWindowTest, SyntaxColoursPrintBlackOnWhite) {
  // Light colours on navy: on paper, every keyword, string and comment
  // would be pale on white.
  const std::string text =
      "/** The greeting. */\r\npublic class Demo {\r\n  String s = \"hello\"; // said once\r\n"
      "  int n = 42;\r\n}\r\n";
  const std::string java =
      MakeProject("Demo", "[EditorSettings]\nForegroundIndex=15\nBackgroundIndex=4\n");
  WriteFile(java, text);
  MainWindow& w = OpenWithPdfPrinter({java});
  ASSERT_EQ(Source()->SendScintilla(QsciScintillaBase::SCI_GETLEXER), QsciScintillaBase::SCLEX_CPP);

  w.Form().MenuClick("Print1");

  ASSERT_TRUE(fs::is_regular_file(pdf));
  RunTool("pdftoppm", {"-r", "150", "-f", "1", "-singlefile", QString::fromStdString(pdf),
                       QString::fromStdString(dir / "sheet")});
  const QImage sheet(QString::fromStdString(dir / "sheet.ppm"));
  ASSERT_FALSE(sheet.isNull());
  qint64 dark = 0, coloured = 0;
  for (int y = 0; y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) {
      const QColor pixel = sheet.pixelColor(x, y);
      const int spread = std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                         std::min({pixel.red(), pixel.green(), pixel.blue()});
      coloured += spread > 24 ? 1 : 0;
      dark += qGray(pixel.rgb()) < 96 ? 1 : 0;
    }
  }
  EXPECT_EQ(coloured, 0);
  // Every glyph dark: about as much ink as the text's characters make.
  EXPECT_GT(dark, 2000);
  EXPECT_NE(RunTool("pdftotext", {QString::fromStdString(pdf), "-"}).find("String s = \"hello\";"),
            std::string::npos);
}

TEST_F(PrintWindowTest, EachTextPagePrintsUnderItsOwnTitle) {
  const std::string java = MakeProject("Demo");
  WriteFile(dir / "Demo.log", "Dear diary\n");
  MainWindow& w = OpenWithPdfPrinter({java});
  w.Form().PageControlChange(PageId::kLogbook);
  w.Form().MenuClick("Print1");
  EXPECT_NE(RunTool("pdftotext", {QString::fromStdString(pdf), "-"}).find("Dear diary"),
            std::string::npos);
  EXPECT_NE(RunTool("pdfinfo", {QString::fromStdString(pdf)}).find("Bramble - Developer's Logbook"),
            std::string::npos);
}

TEST_F(PrintWindowTest, APdfThatCannotBeWrittenIsReported) {
  const std::string java = MakeProject("Demo");
  pdf = dir / "no such folder/printed.pdf";
  MainWindow& w = OpenWithPdfPrinter({java});
  dialogs.ExpectError();
  w.Form().MenuClick("Print1");
  EXPECT_EQ(dialogs.Texts(Box::kError),
            std::vector<std::string>{"Cannot create file " + pdf + "."});
}

// The window's own forms: the print and page setup dialogs come up modal
// over the window; cancelling them prints nothing.
TEST_F(PrintWindowTest, PrintAndPrinterSetupShowTheirDialogs) {
  struct Case {
    const char* item;
    bool print_dialog;
  };
  const Case cases[] = {{"Print1", true}, {"PrinterSetup1", false}};
  forms = std::make_unique<QtForms>(nullptr);
  window = std::make_unique<MainWindow>(std::vector<std::string>{}, dir / "bramble",
                                        PortOverrides{&dialogs, forms.get()});
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      seen = c.print_dialog ? qobject_cast<QPrintDialog*>(modal) != nullptr
                            : qobject_cast<QPageSetupDialog*>(modal) != nullptr;
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    window->Form().MenuClick(c.item);
    EXPECT_TRUE(seen);
  }
  EXPECT_TRUE(dialogs.Shown().empty());
}

}  // namespace
}  // namespace bramble::testing
