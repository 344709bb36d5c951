/*
 * Registers one command per table row, all bound to the same handler, and tells them apart by the
 * row's index. A click looks the row up again, asks for a name if needed, and inserts the finished
 * lines.
 */
#include "insertion/snippets.hpp"

#include <optional>
#include <string>

#include "common/insert_line.hpp"
#include "common/paths.hpp"
#include "insertion/snippet_table.hpp"

namespace bramble::insertion {

CommandRows Snippets::Commands() {
  CommandRows rows;
  const auto table = SnippetTable();
  for (size_t i = 0; i < table.size(); ++i) {
    // The index stays right because the table is built once and does not change.
    rows.push_back(Row(table[i].item, this, &Snippets::SnippetClick, static_cast<int>(i)));
  }
  return rows;
}

void Snippets::SnippetClick(int index) {
  const Snippet& snippet = SnippetTable()[static_cast<size_t>(index)];
  std::string name;
  if (snippet.prompt != NamePrompt::kNone) {
    const NamePromptText text = PromptText(snippet.prompt);
    const std::string initial = snippet.prompt == NamePrompt::kAppletName
                                    ? FileNameWithoutExt(project_.ProjectPath())
                                    : std::string(kDefaultMethodName);
    std::optional<std::string> answer =
        ports_.Boxes().InputQuery(std::string(text.caption), std::string(text.prompt), initial);
    // Leaves before the page is fetched, so a refused name changes nothing.
    if (!answer || answer->empty()) return;
    name = std::move(*answer);
  }
  TextPage& page = pages_.Page(PageId::kSource);
  InsertLinesAboveCaret(page, SnippetLines(snippet, name));
  if (snippet.repaint) page.Repaint();
}

}  // namespace bramble::insertion
