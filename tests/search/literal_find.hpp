#pragma once
// The search and Replace All written step by step as the editor's rules
// state them, with no regard for speed: the yardstick the fast search and
// the one-pass Replace All are measured against on generated cases.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text_page.hpp"
#include "search/find_text.hpp"

namespace bramble::testing {

inline bool LiteralDelimiter(char c) {
  constexpr std::string_view kWordCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  return kWordCharacters.find(c) == std::string_view::npos;
}

// Upper case of the ASCII letters only.
inline char LiteralUpper(char c, bool match_case) {
  if (match_case) return c;
  constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
  constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const size_t at = kLower.find(c);
  return at == std::string_view::npos ? c : kUpper[at];
}

inline std::optional<int64_t> LiteralFind(std::string_view text, int64_t sel_start,
                                          int64_t sel_length, std::string_view find,
                                          const search::FindOptions& options) {
  const auto n = static_cast<int64_t>(text.size());
  const auto l = static_cast<int64_t>(find.size());
  if (n == 0 || l == 0) return std::nullopt;
  const auto equal_at = [&](int64_t p) {
    for (int64_t j = 0; j < l; ++j) {
      if (LiteralUpper(text[p + j], options.match_case) !=
          LiteralUpper(find[j], options.match_case)) {
        return false;
      }
    }
    return true;
  };
  const auto word_match_at = [&](int64_t q) {
    return equal_at(q) && (q + l == n || LiteralDelimiter(text[q + l]));
  };
  if (options.down) {
    const int64_t origin = sel_start + sel_length;
    if (origin + l > n) return std::nullopt;
    if (!options.whole_word) {
      for (int64_t p = origin; p <= n - l; ++p) {
        if (equal_at(p)) return p;
      }
      return std::nullopt;
    }
    // SkipToWordStart: past the letters and digits, then past the delimiters.
    const auto skip_to_word_start = [&](int64_t pos) {
      while (pos < n && !LiteralDelimiter(text[pos])) ++pos;
      while (pos < n && LiteralDelimiter(text[pos])) ++pos;
      return pos;
    };
    for (int64_t q = skip_to_word_start(origin); q <= n - l; q = skip_to_word_start(q + 1)) {
      if (word_match_at(q)) return q;
    }
    return std::nullopt;
  }
  const int64_t origin = sel_start - l;
  if (origin < 0) return std::nullopt;
  if (!options.whole_word) {
    for (int64_t p = origin; p >= 0; --p) {
      if (equal_at(p)) return p;
    }
    return std::nullopt;
  }
  // Back over delimiters, back over letters and digits, one step forward;
  // -1 when no word stands at or before pos.
  const auto word_start = [&](int64_t pos) -> int64_t {
    while (pos >= 0 && LiteralDelimiter(text[pos])) --pos;
    if (pos < 0) return -1;
    while (pos >= 0 && !LiteralDelimiter(text[pos])) --pos;
    return pos + 1;
  };
  for (int64_t q = word_start(origin); q >= 0; q = q == 0 ? -1 : word_start(q - 1)) {
    if (word_match_at(q)) return q;
  }
  return std::nullopt;
}

// Replace All as the repeated find-and-replace: search forward from the
// selection, replace the match, search on from behind the replacement.
inline void LiteralReplaceAll(TextPage& page, std::string_view find, std::string_view replace,
                              bool match_case, bool whole_word) {
  const search::FindOptions options{true, match_case, whole_word};
  while (true) {
    const std::string text = page.Text();
    const auto match = LiteralFind(text, page.SelStart(), page.SelLength(), find, options);
    if (!match) return;
    page.SetSelection(*match, static_cast<int64_t>(find.size()));
    page.ReplaceSelection(replace);
  }
}

}  // namespace bramble::testing
