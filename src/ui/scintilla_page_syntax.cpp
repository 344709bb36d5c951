// The colours of a page: its two colours, and the syntax colours of its
// language when they are on. Kept apart from the rest of the page, which is
// about text, keys and notifications; the lexers and their styles are in
// syntax_styles.cpp.
#include <algorithm>

#include "ui/long_line_layout.hpp"
#include "ui/scintilla_page.hpp"
#include "ui/syntax_styles.hpp"

void ScintillaPage::SetSyntaxColors(bool on) {
  if (on == syntax_colors_) return;
  syntax_colors_ = on;
  ShowColors();
}

void ScintillaPage::SetKeywords(const std::vector<std::string>& words) {
  keywords_ = syntax_styles::JavaKeywordText(words);
  if (lexer_ == bramble::SyntaxLanguage::kJava) syntax_styles::SetJavaKeywords(*this, keywords_);
}

bramble::SyntaxLanguage ScintillaPage::LanguageShown() const {
  // A lexer's styles change with the text, one per token; a long line
  // needs the page's own, which switch at every character (see
  // long_line_layout.hpp).
  if (!syntax_colors_ || long_lines_) return bramble::SyntaxLanguage::kNone;
  return behaviour_.syntax;
}

void ScintillaPage::ShowColors() {
  // Until the looks are made the page only keeps what it was told.
  if (!looks_built_) return;
  const bramble::SyntaxLanguage language = LanguageShown();
  if (language != lexer_) {
    syntax_styles::UseLexer(*this, language, keywords_);
    lexer_ = language;
    ChooseLayoutCache();
  }
  syntax_styles::ApplyStyles(*this, language, foreground_, background_);
  // A caret in the text colour stays visible on any background.
  Send(SCI_SETCARETFORE, static_cast<unsigned long>(syntax_styles::Bgr(foreground_)));
  ColorMargins(foreground_, background_);
}

void ScintillaPage::NoteInsertion(int64_t position, int64_t length) {
  // Only a lexer's page needs to know, and only an insertion longer than a
  // long line can bring one whole; a line that grows past the length a key
  // at a time keeps the lexer's styles, whose tokens keep its segments
  // short.
  if (lexer_ == bramble::SyntaxLanguage::kNone || length <= long_line_layout::kLongLineBytes) {
    return;
  }
  if (inserted_start_ < 0) {
    inserted_start_ = position;
    inserted_end_ = position + length;
    return;
  }
  // An earlier insertion of the same edit moves with this one.
  if (position <= inserted_start_) inserted_start_ += length;
  if (position <= inserted_end_) inserted_end_ += length;
  inserted_start_ = std::min(inserted_start_, position);
  inserted_end_ = std::max(inserted_end_, position + length);
}

void ScintillaPage::CheckInsertedLines() {
  if (inserted_start_ < 0) return;
  const int64_t from = LineStart(LineFromPosition(inserted_start_));
  const int64_t to = LineStart(LineFromPosition(inserted_end_) + 1);
  inserted_start_ = inserted_end_ = -1;
  if (!long_line_layout::HasLongLine(RangeView(from, to))) return;
  // As a load of the text would have it.
  long_lines_ = true;
  ShowColors();
}

void ScintillaPage::ChooseLayoutCache() {
  // With a long line, the layouts of all the lines in view are kept, not
  // only the caret's, so that the long line is not laid out again on each
  // paint while the caret is on another line. A lexer's line is laid out in
  // a piece per token, and an edit redraws the whole view: laying out every
  // line in view again made each keystroke and scroll cost a third more
  // than on plain text; kept, only the edited lines are laid out again.
  const bool keep_page = long_lines_ || lexer_ != bramble::SyntaxLanguage::kNone;
  Send(SCI_SETLAYOUTCACHE, keep_page ? SC_CACHE_PAGE : SC_CACHE_CARET);
}

void ScintillaPage::FitPositionCache() {
  // The large cache (a quarter of a megabyte a page, taken at once) serves
  // the segments of a long line; a text shorter than a long line can hold
  // none, and keeps Scintilla's own small cache until it grows past one.
  if (large_position_cache_ || Length() <= long_line_layout::kLongLineBytes) return;
  large_position_cache_ = true;
  Send(SCI_SETPOSITIONCACHE, long_line_layout::kPositionCacheEntries);
}
