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
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    return OpenWith(std::move(args), PortOverrides{&dialogs, forms.get()});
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

// A word of pdftotext's -bbox listing, in points from the sheet's top left.
struct PrintedWord {
  std::string text;
  double left, top, right, bottom;
};
struct PrintedSheet {
  double width = 0, height = 0;
  std::vector<PrintedWord> words;  // in reading order
};

std::vector<PrintedSheet> Sheets(const std::string& bbox) {
  static const QRegularExpression kPage(
      QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
  static const QRegularExpression kWord(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<PrintedSheet> sheets;
  const QString text = QString::fromStdString(bbox);
  for (const QString& part : text.split(QStringLiteral("</page>"))) {
    const auto page = kPage.match(part);
    if (!page.hasMatch()) continue;
    PrintedSheet sheet{page.captured(1).toDouble(), page.captured(2).toDouble(), {}};
    for (auto it = kWord.globalMatch(part); it.hasNext();) {
      const auto word = it.next();
      sheet.words.push_back({word.captured(5).toStdString(), word.captured(1).toDouble(),
                             word.captured(2).toDouble(), word.captured(3).toDouble(),
                             word.captured(4).toDouble()});
    }
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

TEST_F(PrintWindowTest, EverySheetKeepsItsMarginsUnderAHeadingOfTitleAndPageNumber) {
  std::string text;
  for (int line = 1; line <= 150; ++line) {
    // Every tenth line is long enough to wrap at the right margin.
    text += "int line" + std::to_string(line) + " = 0;" +
            (line % 10 == 0 ? " // " + std::string(200, 'x') : "") + "\r\n";
  }
  const std::string java = MakeProject("Demo");
  WriteFile(java, text);
  MainWindow& w = OpenWithPdfPrinter({java});
  w.Form().MenuClick("Print1");
  const std::vector<PrintedSheet> sheets =
      Sheets(RunTool("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"}));
  ASSERT_GT(sheets.size(), 1u);

  constexpr double kMargin = 15 / 25.4 * 72;  // 15 mm in points
  constexpr double kSlack = 0.5;              // the listing's rounding
  for (size_t i = 0; i < sheets.size(); ++i) {
    const PrintedSheet& sheet = sheets[i];
    SCOPED_TRACE("sheet " + std::to_string(i + 1));
    ASSERT_GE(sheet.words.size(), 6u);
    for (const PrintedWord& word : sheet.words) {
      EXPECT_GE(word.left, kMargin - kSlack) << word.text;
      EXPECT_GE(word.top, kMargin - kSlack) << word.text;
      EXPECT_LE(word.right, sheet.width - kMargin + kSlack) << word.text;
      EXPECT_LE(word.bottom, sheet.height - kMargin + kSlack) << word.text;
    }
    // The heading: the title at the left margin, the page's number at the
    // right one, above every line of the text.
    const std::vector<std::string> heading = {
        "Bramble", "-", "Java", "Source", "Code", "Page", std::to_string(i + 1)};
    for (size_t k = 0; k < heading.size(); ++k) EXPECT_EQ(sheet.words[k].text, heading[k]);
    EXPECT_NEAR(sheet.words.front().left, kMargin, 2);
    EXPECT_NEAR(sheet.words[heading.size() - 1].right, sheet.width - kMargin, 2);
    const double heading_bottom = sheet.words.front().bottom;
    for (size_t k = heading.size(); k < sheet.words.size(); ++k) {
      EXPECT_GT(sheet.words[k].top, heading_bottom) << sheet.words[k].text;
    }
  }
  // The text itself is all there, from the first line to the last.
  EXPECT_EQ(sheets.front().words[7].text, "int");
  EXPECT_EQ(sheets.front().words[8].text, "line1");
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
