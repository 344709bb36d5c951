#pragma once
// The styles that let a text page show very long lines without freezing.
//
// Scintilla measures the text of a line in segments that break where the
// style changes. A long line of one style is measured by Qt's text layout
// a hundred bytes at a time, about a microsecond a character, and a line is
// always laid out whole: ten seconds for a 10 MB line, again after every
// keystroke on it. Long lines therefore get two styles that look the same,
// switching at every ASCII character, so that nearly every segment is one
// character and comes from Scintilla's position cache. Other bytes stay
// with the character before them, which keeps accents on their letters and
// joined scripts joined. Shorter lines keep the plain style.
#include <cstdint>
#include <string_view>

class QsciScintillaBase;

namespace long_line_layout {

// Lines longer than this, with their line break, are laid out one character
// at a time. Qt lays out a line this long in about 15 ms; past it, the cost
// of each keystroke on the line would be felt.
constexpr int64_t kLongLineBytes = 16 * 1024;
// Entries of Scintilla's cache of measured segments: room for every
// one-character segment of several scripts in all three styles, and for
// the pairs and triples of characters far along a very long line.
constexpr unsigned long kPositionCacheEntries = 16384;

// Whether bytes (which start a line) hold a line longer than kLongLineBytes.
bool HasLongLine(std::string_view bytes);

// Styles [from, to) of the editor's text: long lines character-wise, the
// rest plain. just_loaded: the text is all in the plain style, as a load
// leaves it, so nothing needs to be read back.
void StyleText(QsciScintillaBase& editor, int64_t from, int64_t to, bool just_loaded);

}  // namespace long_line_layout
