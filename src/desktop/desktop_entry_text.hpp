#pragma once
// The text rules of freedesktop desktop entries and mimeapps.list: the
// escapes of string values, and the quoting of the Exec key's arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramble::desktop {

// A string value as the file holds it: backslash as "\\", line feed,
// tab and carriage return as "\n", "\t" and "\r", and a blank at the start
// as "\s", so every value reads back unchanged.
std::string EscapeValue(std::string_view value);
// The value a reader sees; an unknown escape keeps its backslash, as
// readers of these files do.
std::string UnescapeValue(std::string_view text);

// One Exec argument for a program to be run as it is: always in double
// quotes, with backslash before '"', '`', '$' and '\', and '%' doubled so
// that it is no field code. The result is the unescaped value text; pass the
// whole Exec line through EscapeValue before writing it.
std::string QuoteExecArgument(std::string_view argument);

// The arguments of an (unescaped) Exec value: words between blanks, a word
// in double quotes taking its four escapes, "%%" a literal percent sign in
// every word; a field code ("%f") stays as written. nullopt for a line no
// reader could run: an unterminated quote, or a quote that starts or ends
// inside a word.
std::optional<std::vector<std::string>> SplitExecLine(std::string_view exec);

// True when text may stand in a desktop entry at all: valid UTF-8 without
// control characters other than the three the escapes carry.
bool IsEntryText(std::string_view text);

}  // namespace bramble::desktop
