/*
 * Commands binds four menu rows to handlers that each scan the source page's text, with a pump
 * built from the host. Three of them turn the result straight into text for an info box. The
 * summary instead opens a form and moves the caret to the line picked there.
 */
#include "tools/source_tools.hpp"

#include <utility>

namespace bramble::tools {

CommandRows SourceTools::Commands() {
  return {
      Row("SourceSummary1", this, &SourceTools::SourceSummary1Click),
      Row("BracketCount1", this, &SourceTools::BracketCount1Click),
      Row("LineCount1", this, &SourceTools::LineCount1Click),
      Row("CodeChecksum1", this, &SourceTools::CodeChecksum1Click),
  };
}

void SourceTools::SourceSummary1Click() {
  TextPage& page = pages_.Page(PageId::kSource);
  SummaryRequest request{SummaryEntries(page.TextView(), scanner::ScanPump(ports_.Host()))};
  const auto chosen = ports_.CommandForms().Show(std::move(request));
  if (!chosen || chosen->chosen_line < 1) return;
  // LineStart of a line beyond the last is the end of the text.
  page.SetSelection(page.LineStart(chosen->chosen_line - 1), 0);
  page.ScrollCaretIntoView();
  feedback_.CaretMoved();
}

void SourceTools::BracketCount1Click() {
  const TextPage& page = pages_.Page(PageId::kSource);
  ports_.Boxes().Info(
      BracketReport(CountBrackets(page.TextView(), scanner::ScanPump(ports_.Host()))));
}

void SourceTools::LineCount1Click() {
  const TextPage& page = pages_.Page(PageId::kSource);
  ports_.Boxes().Info(LineReport(CountLines(page.TextView(), scanner::ScanPump(ports_.Host()))));
}

void SourceTools::CodeChecksum1Click() {
  const TextPage& page = pages_.Page(PageId::kSource);
  ports_.Boxes().Info(
      ChecksumReport(CodeChecksum(page.TextView(), scanner::ScanPump(ports_.Host()))));
}

}  // namespace bramble::tools
