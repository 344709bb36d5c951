/*
 * Searches a page's text line by line for a closing bracket or a declaration. Each search pairs a
 * ScanState, carried from line to line, with a finder whose Code returns true on a hit. The line
 * callback then turns the hit into a position in the whole text and returns false to end the walk;
 * a walk that runs out leaves the result empty.
 */
#include "editor/navigation.hpp"

#include <array>
#include <utility>

namespace bramble::editor {
namespace {

using scanner::ScanState;

constexpr std::array<std::pair<char, char>, 3> kBracketPairs = {{
    {'(', ')'},
    {'[', ']'},
    {'{', '}'},
}};

// Counts the starting bracket's kind in code until the partner closes it.
struct BracketCounter : scanner::IgnoreStrings {
  char opening;
  char closing;
  int64_t opened = 1;  // the starting bracket
  int64_t closed = 0;
  size_t match = 0;  // index in the line, once found

  // The counts last from one call to the next, so a pair may span lines. In "(a(b)c)", scanned
  // from index 1, the bracket at 2 raises opened to 2, the one at 4 raises closed to 1, and the
  // one at 6 makes both 2, which is the match.
  bool Code(std::string_view line, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      if (line[i] == opening) {
        ++opened;
      } else if (line[i] == closing && ++closed == opened) {
        match = i;
        return true;
      }
    }
    return false;
  }
};

struct DeclarationFinder : scanner::IgnoreStrings {
  // No position is kept, since both declaration searches report the start of the line.
  bool Code(std::string_view line, size_t begin, size_t end) {
    return scanner::HasDeclarationIn(line, begin, end);
  }
};

}  // namespace

std::optional<char> ClosingPartner(char opening) {
  for (const auto& [open, close] : kBracketPairs) {
    if (open == opening) return close;
  }
  return std::nullopt;
}

std::optional<int64_t> MatchingBracketPosition(std::string_view text, int64_t bracket_position,
                                               const scanner::Pulse& pulse) {
  // Checked before the text is indexed; an empty text fails here for every position.
  if (bracket_position < 0 || bracket_position >= static_cast<int64_t>(text.size())) {
    return std::nullopt;
  }
  const char opening = text[bracket_position];
  const auto closing = ClosingPartner(opening);
  if (!closing) return std::nullopt;
  BracketCounter counter;
  counter.opening = opening;
  counter.closing = *closing;
  ScanState state;
  std::optional<int64_t> found;
  // The bracket's own line is scanned from the bracket on, so that the
  // bracket is the context of the first character after it.
  bool first = true;
  scanner::ForEachLine(text, static_cast<size_t>(bracket_position), pulse,
                       [&](std::string_view line, size_t start) {
                         // Index 0 of the first line is the starting bracket, which opened already
                         // counts. Scanning it again would make opened 2, and the partner in "()"
                         // would no longer match.
                         if (scanner::ScanLine(state, line, first ? 1 : 0, counter)) {
                           // The match is an index within the line view, so the view's start is
                           // added: a view starting at 10 with a match at 6 gives 16.
                           found = static_cast<int64_t>(start + counter.match);
                           return false;
                         }
                         first = false;
                         return true;
                       });
  return found;
}

std::optional<int64_t> NextDeclarationLine(std::string_view text, int64_t from,
                                           const scanner::Pulse& pulse) {
  // A negative start would become a huge value in the cast to size_t below.
  if (from < 0) from = 0;
  DeclarationFinder finder;
  ScanState state;
  std::optional<int64_t> found;
  scanner::ForEachLine(text, static_cast<size_t>(from), pulse,
                       [&](std::string_view line, size_t start) {
                         if (!scanner::ScanLine(state, line, 0, finder)) return true;
                         found = static_cast<int64_t>(start);
                         return false;
                       });
  return found;
}

std::optional<int64_t> PreviousDeclarationLine(std::string_view text, int64_t before,
                                               const scanner::Pulse& pulse) {
  if (before <= 0) return std::nullopt;
  DeclarationFinder finder;
  ScanState state;
  std::optional<int64_t> found;
  scanner::ForEachLineBackward(text, static_cast<size_t>(before), pulse,
                               [&](std::string_view line, size_t start) {
                                 // Read from its end, a line would show the words of its comment
                                 // before the "//" that marks them, so the tail is cut first. The
                                 // line's start, which is the result, is unaffected.
                                 const size_t cut = line.find("//");
                                 if (cut != std::string_view::npos) line = line.substr(0, cut);
                                 if (!scanner::ScanLineMirrored(state, line, finder)) return true;
                                 found = static_cast<int64_t>(start);
                                 return false;
                               });
  return found;
}

}  // namespace bramble::editor
