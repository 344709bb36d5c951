/*
 * Turns the dialog's choice into the lines of an applet page and inserts them into the HTML page.
 * The click handler shows the form, takes the package from the source text and passes both, with
 * the project path, to HtmlPageLines, which touches no page itself. A complete listing is the same
 * APPLET line set between two fixed tables.
 */
#include "toolchain/html_page.hpp"

#include "common/insert_line.hpp"
#include "common/paths.hpp"
#include "scanner/java_entry_api.hpp"
#include "toolchain/program_run.hpp"

namespace bramble::toolchain {
namespace {

// The loose definition of the HTML 4.0 recommendation, at its published
// address.
constexpr const char* kDocumentType =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"http://www.w3.org/TR/REC-html40/loose.dtd\">";

// The complete listing around the APPLET line; "%s" marks the title.
constexpr const char* kListingHead[] = {
    kDocumentType,
    "",
    "<HTML>",
    "<HEAD>",
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=utf-8\">",
    nullptr,  // the title line
    "</HEAD>",
    "<MAIN>",
};
constexpr const char* kListingTail[] = {"</MAIN>", "</HTML>"};

}  // namespace

std::vector<std::string> HtmlPageLines(const GenerateHtmlResult& choice,
                                       std::string_view project_path, std::string_view package) {
  const std::string name = ExtractFileName(project_path);
  std::string class_file = ChangeFileExt(name, ".class");
  std::string code_base;
  if (!package.empty()) {
    class_file = PackageFolders(package) + "/" + class_file;
    code_base = " CODEBASE=\"..";
    // A package has one folder more than it has dots, so the opening ".." climbs the first and
    // each dot adds another: x.y.z gives "../../..".
    for (const char c : package) {
      if (c == '.') code_base += "/..";
    }
    code_base += "\"";
  }
  const bool complete = choice.kind == HtmlKind::kCompleteListing;
  std::vector<std::string> lines;
  if (complete) {
    for (const char* line : kListingHead) {
      // The null entry is the title's slot; it must be tested first, as a std::string cannot be
      // built from a null pointer.
      lines.push_back(line ? std::string(line) : "<TITLE>" + name + "</TITLE>");
    }
  }
  lines.push_back("<APPLET CODE=\"" + class_file + "\"" + code_base +
                  " WIDTH=" + std::to_string(choice.width) +
                  " HEIGHT=" + std::to_string(choice.height) + "></APPLET>");
  if (complete) lines.insert(lines.end(), std::begin(kListingTail), std::end(kListingTail));
  return lines;
}

CommandRows HtmlPage::Commands() {
  return {Row("GenerateHTMLCode1", this, &HtmlPage::GenerateHTMLCode1Click)};
}

void HtmlPage::GenerateHTMLCode1Click() {
  const auto choice = ports_.CommandForms().Show(GenerateHtmlRequest{});
  if (!choice) return;
  // Read from the Source page at the click, so a package line not yet saved counts too.
  const std::string package =
      scanner::ScanJavaEntry(pages_.Page(PageId::kSource).TextView()).package;
  InsertLinesAboveCaret(pages_.Page(PageId::kHtml),
                        HtmlPageLines(*choice, project_.ProjectPath(), package));
}

}  // namespace bramble::toolchain
