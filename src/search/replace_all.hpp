#pragma once
// Replace All in one pass and one page edit.
//
// Searching forward from a replacement's end only ever reads text after
// it, which the replacements so far have not touched: the next match of
// the repeated find-and-replace is the next match in the original text,
// searched from the end of the one before. So every match is found on the
// original text in a single scan, and the stretch from the first match to
// the end of the last is rewritten in one page edit. The page ends as the
// repeated replacing leaves it (caret behind the last replacement, nothing
// selected), and one Undo takes the whole step back, leaving the caret
// behind the restored stretch.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_page.hpp"
#include "search/find_text.hpp"

namespace bramble::search {

// Where every match after the selection starts, in order, searched
// forward with match_case and whole_word as FindInText does (the options'
// direction is ignored: replacing always runs forward).
std::vector<int64_t> ReplaceAllMatches(std::string_view text, int64_t sel_start, int64_t sel_length,
                                       std::string_view find, const FindOptions& options,
                                       const ScanPump& pump = nullptr);

// The page's rewriter for the stretch from matches' first start to the end
// of the last: it puts replace for each match, and keeps the bytes between
// matches where they stand, or copies them into the step when the matches
// are close. The page's steps run from the stretch's end; the first is the
// last match alone, so that Undo leaves the caret behind the stretch.
TextPage::Rewriter MatchRewriter(std::vector<int64_t> matches, size_t find_length,
                                 std::string replace);

// Replaces every match after the page's selection by replace in one edit;
// returns how many. With none the page is left as it was.
int64_t ReplaceAllInPage(TextPage& page, std::string_view find, std::string_view replace,
                         const FindOptions& options, const ScanPump& pump = nullptr);

}  // namespace bramble::search
