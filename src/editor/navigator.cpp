/*
 * Runs the navigation commands on the Source Code page, whichever page is active. Each command
 * works out a target from the selection or the line form and hands it to JumpTo, the one place
 * that moves the caret. A search without a result, or a dismissed form, leaves the caret where it
 * was. The editor counts lines from 0, the form from 1.
 */
#include "editor/navigator.hpp"

#include <algorithm>

#include "editor/navigation.hpp"

namespace bramble::editor {

CommandRows Navigator::Commands() {
  return {
      Row("GotoLineNumber1", this, &Navigator::GotoLineNumber1Click),
      Row("MatchBracket1", this, &Navigator::MatchBracket1Click),
      Row("GotoNextMethod1", this, &Navigator::GotoNextMethod1Click),
      Row("GotoPreviousMethod1", this, &Navigator::GotoPreviousMethod1Click),
  };
}

void Navigator::JumpTo(int64_t position) {
  TextPage& page = pages_.Page(PageId::kSource);
  page.SetFocus();
  // The upper bound is the length itself, so the end of the text is a valid target. The selection
  // is set before scrolling and before CaretMoved, as both depend on the new caret.
  page.SetSelection(std::clamp<int64_t>(position, 0, page.Length()), 0);
  page.ScrollCaretIntoView();
  feedback_.CaretMoved();
}

void Navigator::GotoLineNumber1Click() {
  const TextPage& page = pages_.Page(PageId::kSource);
  const int32_t line_count = page.LineCount();
  const auto chosen = ports_.CommandForms().Show(GotoLineRequest{line_count});
  if (!chosen) return;
  // The form keeps to its range; a value from elsewhere is held to it too.
  const int32_t line = std::clamp<int32_t>(chosen->line, 1, line_count + 1);
  // With 20 lines the form allows 1 to 21, which become the indexes 0 to 20.
  JumpTo(page.LineStart(line - 1));
}

void Navigator::MatchBracket1Click() {
  const TextPage& page = pages_.Page(PageId::kSource);
  // The bracket is the character just after the caret on the caret's line
  // (the line of the selection's start).
  const int line = page.LineFromPosition(page.SelStart());
  const int64_t line_start = page.LineStart(line);
  // Measured from the start of the selection's first line to the selection's end: a line at 100
  // with 3 characters selected from 104 gives 7, so the character at 107 is tested.
  const int64_t offset = page.SelStart() + page.SelLength() - line_start;
  const std::string_view text = page.TextView();
  // The bounds are tested first, so the text is indexed only within the line.
  if (offset < 0 || offset >= page.LineLength(line) ||
      !ClosingPartner(text[static_cast<size_t>(line_start + offset)])) {
    ports_.Boxes().Stop(kNoStartingBracket);
    return;
  }
  const auto match =
      MatchingBracketPosition(text, line_start + offset, scanner::ScanPump(ports_.Host()));
  if (match) JumpTo(*match);
}

void Navigator::GotoNextMethod1Click() {
  const TextPage& page = pages_.Page(PageId::kSource);
  const int line = page.LineFromPosition(page.SelStart());
  // The search starts on the line below, so a declaration on the caret's own line is not found
  // again; the last line has none below it.
  if (line + 1 >= page.LineCount()) return;
  const auto target = NextDeclarationLine(page.TextView(), page.LineStart(line + 1),
                                          scanner::ScanPump(ports_.Host()));
  if (target) JumpTo(*target);
}

void Navigator::GotoPreviousMethod1Click() {
  const TextPage& page = pages_.Page(PageId::kSource);
  const int line = page.LineFromPosition(page.SelStart());
  if (line <= 0) return;
  const auto target = PreviousDeclarationLine(page.TextView(), page.LineStart(line),
                                              scanner::ScanPump(ports_.Host()));
  if (target) JumpTo(*target);
}

}  // namespace bramble::editor
