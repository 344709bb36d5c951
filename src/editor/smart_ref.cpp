#include "editor/smart_ref.hpp"

#include <utility>

#include "editor/word_at_caret.hpp"

namespace bramble::editor {
namespace {

constexpr std::string_view kKeywordMark = "*";
constexpr std::string_view kIsKeyword = " is a keyword";
constexpr std::string_view kIsNotKeyword = " is not a keyword";

// The word at the caret. The caret line is the line of the selection
// start; the column is counted on the line of the selection end, as the
// caret panel counts it.
std::string_view WordAtSourceCaret(const TextPage& page) {
  const int64_t caret = page.SelStart() + page.SelLength();
  const int line = page.LineFromPosition(page.SelStart());
  const int64_t line_start = page.LineStart(line);
  const int64_t line_length = page.LineLength(line);
  const int caret_line = page.LineFromPosition(caret);
  // On its own line the caret's byte offset is its column in bytes. Over
  // several lines the column counts characters on another line and is
  // found again among this line's characters.
  int64_t column = caret - line_start + 1;
  LineCharacters characters = LineCharacters::kBytes;
  if (caret_line != line) {
    column = page.CharacterCount(page.LineStart(caret_line), caret) + 1;
    if (page.CharacterCount(line_start, line_start + line_length) != line_length) {
      characters = LineCharacters::kUtf8;
    }
  }
  // Asked for last: the view holds only while nothing else reaches into
  // the editor's text.
  const std::string_view text = page.RangeView(line_start, line_start + line_length);
  return WordAtCaret(text, column, characters);
}

}  // namespace

SmartRefResult LookUpWord(const ReferenceLists& lists, std::string_view word, bool keyword_check) {
  const std::string key = AsciiUpper(word);
  SmartRefResult result;
  result.reference = lists.Reference(key);
  result.keyword = keyword_check && lists.IsKeyword(key);
  result.keyword_hint = AsciiLower(key);
  result.keyword_hint += result.keyword ? kIsKeyword : kIsNotKeyword;
  return result;
}

void SmartRef::Initialize() {
  SmartRefPanels start;
  start.panels_shown = start.keyword_box_enabled =
      settings_.AutoSmartRefState() != kAutoSmartRefUnchecked;
  start.keyword_shown = settings_.KeywordCheckOn();
  panels_ = std::move(start);
}

void SmartRef::LoadLists(std::string_view executable_path) { lists_.Load(executable_path); }

void SmartRef::SmartRefLookup() {
  const SmartRefResult result = LookUpWord(lists_, WordAtSourceCaret(pages_.Page(PageId::kSource)),
                                           settings_.KeywordCheckOn());
  SmartRefPanels next = panels_;
  next.reference = result.reference;
  next.keyword_mark = result.keyword ? kKeywordMark : "";
  next.keyword_hint = result.keyword_hint;
  Show(std::move(next));
}

void SmartRef::CaretMoved() {
  if (settings_.AutoSmartRefChecked()) SmartRefLookup();
}

void SmartRef::SmartRefSettingsChanged() {
  // Off hides the whole line and leaves the keyword box nothing to do;
  // automatic and manual both show it.
  SmartRefPanels next = panels_;
  next.panels_shown = next.keyword_box_enabled =
      settings_.AutoSmartRefState() != kAutoSmartRefUnchecked;
  next.keyword_shown = settings_.KeywordCheckOn();
  Show(std::move(next));
  SmartRefLookup();
}

void SmartRef::Show(SmartRefPanels next) {
  if (next == panels_) return;
  SmartRefPanels hint_only = panels_;
  hint_only.keyword_hint = next.keyword_hint;
  const bool shown_parts_same = next == hint_only;
  panels_ = std::move(next);
  feedback_.Notify(shown_parts_same ? view::kSmartRefHint : view::kSmartRef);
}

}  // namespace bramble::editor
