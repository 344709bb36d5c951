#pragma once
// The syntax colours on a text page: Scintilla's own lexers for the pages'
// languages, and which of each lexer's styles shows which role of the
// logic's palette (editor/syntax_palette.hpp). Adding a language is adding
// its lexer's row and its styles' rows.
//
// The lexers are chosen by name rather than through QScintilla's lexer
// classes: attaching one of those colours the whole text at once
// (SCI_COLOURISE over the document, seconds on a large source) and gives
// every style the class's own fonts and colours, while the page keeps its
// own font and derives its colours. The style numbers are the classes'.
#include <string>
#include <vector>

#include "common/pages.hpp"
#include "common/text_page.hpp"

class QsciScintillaBase;

namespace syntax_styles {

// A colour as Scintilla takes it: red in the low byte, then green, blue.
long Bgr(bramble::Rgb color);

// Lets language's lexer style the editor's text from now on, java_keywords
// (as JavaKeywordText makes them) its keywords for Java; kNone hands the
// styling back to the page (SCN_STYLENEEDED). The text is styled afresh
// from its start, as far as the next paint needs, not at once.
void UseLexer(QsciScintillaBase& editor, bramble::SyntaxLanguage language,
              const std::string& java_keywords);

// The keyword text of an active Java lexer changed.
void SetJavaKeywords(QsciScintillaBase& editor, const std::string& java_keywords);

// Every style of the editor: plain text in foreground on background, and
// each style of language's lexer in the look its role has on background.
void ApplyStyles(QsciScintillaBase& editor, bramble::SyntaxLanguage language,
                 bramble::Rgb foreground, bramble::Rgb background);

// The lexer's keyword text for the lines of a keyword list: each line that
// is one word, blank-separated. A line with a blank in it would read as
// several keywords, so it is left out.
std::string JavaKeywordText(const std::vector<std::string>& lines);

}  // namespace syntax_styles
