#pragma once
// Replace All in one pass and one page edit.
//
// Searching forward from a replacement's end only ever reads text after
// it, which the replacements so far have not touched: the next match of
// the repeated find-and-replace is the next match in the original text,
// searched from the end of the one before. So every match is found on the
// original text in a single scan, and the stretch from the first match to
// the end of the last is replaced at once. The page ends as the repeated
// replacing leaves it (caret behind the last replacement, nothing
// selected), and one Undo takes the whole step back.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text_page.hpp"
#include "search/find_text.hpp"

namespace bramble::search {

struct ReplaceAllPlan {
  int64_t count = 0;         // matches replaced; 0: the text stays as it is
  int64_t from = 0, to = 0;  // first match's start, last match's end
  std::string replacement;   // what takes the place of [from, to)
};

// The matches of find after the selection, searched forward with
// match_case and whole_word as FindInText does (the options' direction is
// ignored: replacing always runs forward).
ReplaceAllPlan PlanReplaceAll(std::string_view text, int64_t sel_start, int64_t sel_length,
                              std::string_view find, std::string_view replace,
                              const FindOptions& options, const ScanPump& pump = nullptr);

// Replaces every match after the page's selection by replace in one edit;
// returns how many. With none the page is left as it was.
int64_t ReplaceAllInPage(TextPage& page, std::string_view find, std::string_view replace,
                         const FindOptions& options, const ScanPump& pump = nullptr);

}  // namespace bramble::search
