/*
 * Keeps an insert or overwrite flag for each text page and writes the caret and insert panels for
 * the active page. UpdateInsertPanel reads the flag through InsertMode, so ToggleInsertMode flips
 * it before refreshing the panel. Initialize resets the flags and sends the notice but does not
 * write the panel.
 */
#include "editor/page_status.hpp"

#include <string>

namespace bramble::editor {

bool PageStatus::InsertMode(PageId page) const {
  // The page test comes first, as it guards the array index; other pages give false.
  return IsTextPage(page) && insert_mode_[PageIndex(page)];
}

void PageStatus::Initialize() {
  insert_mode_.fill(true);
  feedback_.Notify(view::kInsertModes);
}

void PageStatus::ToggleInsertMode(PageId page) {
  if (!IsEditable(page)) return;
  bool& mode = insert_mode_[PageIndex(page)];
  mode = !mode;
  feedback_.Notify(view::kInsertModes);
  UpdateInsertPanel();
}

void PageStatus::UpdateCaretPanel() {
  const PageId active = pages_.ActivePage();
  if (!IsTextPage(active)) {
    feedback_.SetStatusText(StatusPanel::kCaret, "- : -");
    return;
  }
  // Only the caret's own line is looked at, so the cost does not grow with
  // the size of the text.
  const TextPage& page = pages_.Page(active);
  const int64_t caret = page.SelStart() + page.SelLength();
  const int caret_line = page.LineFromPosition(caret);
  // Column and line are shown from 1: a caret after 4 characters on line index 9 reads "5 : 10".
  const int64_t column = page.CharacterCount(page.LineStart(caret_line), caret) + 1;
  const int line = page.LineFromPosition(page.SelStart()) + 1;
  feedback_.SetStatusText(StatusPanel::kCaret,
                          std::to_string(column) + " : " + std::to_string(line));
}

void PageStatus::UpdateInsertPanel() {
  const PageId active = pages_.ActivePage();
  std::string text;
  if (!IsTextPage(active)) {
    text = "";
  } else if (!IsEditable(active)) {
    text = "Read Only";
  } else {
    text = InsertMode(active) ? "Insert" : "Overwrite";
  }
  feedback_.SetStatusText(StatusPanel::kInsert, std::move(text));
}

}  // namespace bramble::editor
