#pragma once
// The search on a page's bytes: FindInText on a buffer, FindInPage on a
// page's own text without a copy. A line break is two bytes, CR LF, and is
// searched like any other byte.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "common/ascii.hpp"
#include "common/text_page.hpp"

namespace bramble::search {

// The find options, as the find and replace dialogs set them.
struct FindOptions {
  bool down = true;  // forward; false: backward
  bool match_case = false;
  bool whole_word = false;
  friend bool operator==(const FindOptions&, const FindOptions&) = default;
};

// Whole words are runs of the ASCII letters and digits; every other byte
// (line breaks, the underscore, every byte above 127) delimits them.
constexpr bool IsWordDelimiter(unsigned char c) {
  return !IsAsciiAlphanumeric(static_cast<char>(c));
}

// Called now and then during a long scan (about every megabyte), so the
// caller can keep the window painted; nullptr: never.
using ScanPump = std::function<void()>;

// The match for find after (forward) or before (backward) the selection
// [sel_start, sel_start + sel_length) of text; nullopt when there is none
// or find is empty. Forward, a match starts at or after the selection's
// end; backward, it ends at or before the selection's start. Whole words,
// forward, pass over the word at the origin. Without match case, ASCII
// letters match either case; other bytes match only themselves (a page is
// often UTF-8, where folding single bytes above 127 would pair unrelated
// characters).
std::optional<int64_t> FindInText(std::string_view text, int64_t sel_start, int64_t sel_length,
                                  std::string_view find, const FindOptions& options,
                                  const ScanPump& pump = nullptr);

// Searches page from its selection and selects the match (its start, the
// find text's length); false when nothing was found, the find text is empty
// or the page is empty, the selection then unchanged. The page's text is
// searched in place, so walking from match to match reads it once in all.
bool FindInPage(TextPage& page, std::string_view find, const FindOptions& options,
                const ScanPump& pump = nullptr);

}  // namespace bramble::search
