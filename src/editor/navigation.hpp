#pragma once
// The scans behind the navigation commands, as functions on a page's text
// (CR LF line breaks, byte positions). Each starts with a fresh scanner
// state, as the commands do.
#include <cstdint>
#include <optional>
#include <string_view>

#include "scanner/scanner_api.hpp"

namespace bramble::editor {

// The partner of an opening bracket: ')' for '(', ']' for '[', '}' for
// '{'; nullopt for any other character.
std::optional<char> ClosingPartner(char opening);

// The position of the bracket that closes the opening one at
// bracket_position, counting only its own kind in code (not in strings or
// comments) from the next character to the end of the text; nullopt when
// the text ends first.
std::optional<int64_t> MatchingBracketPosition(std::string_view text, int64_t bracket_position,
                                               const scanner::Pulse& pulse = {});

// The start of the first line at or after the line start `from` that holds
// a declaration in code; nullopt when there is none.
std::optional<int64_t> NextDeclarationLine(std::string_view text, int64_t from,
                                           const scanner::Pulse& pulse = {});

// The start of the nearest line above the line start `before` that holds a
// declaration, scanning each line from its end with the mirrored step and
// leaving out everything from its first "//"; nullopt when there is none.
std::optional<int64_t> PreviousDeclarationLine(std::string_view text, int64_t before,
                                               const scanner::Pulse& pulse = {});

}  // namespace bramble::editor
