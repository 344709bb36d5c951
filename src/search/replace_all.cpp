#include "search/replace_all.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "search/text_search.hpp"

namespace bramble::search {

std::vector<int64_t> ReplaceAllMatches(std::string_view text, int64_t sel_start,
                                       int64_t sel_length, std::string_view find,
                                       const FindOptions& options, const ScanPump& pump) {
  FindOptions forward = options;
  forward.down = true;
  const auto length = static_cast<int64_t>(find.size());
  std::vector<int64_t> matches;
  if (text.empty() || length == 0) return matches;
  const TextSearch search(text, find, forward, pump);
  // Each search starts where the repeated replacing would: behind the
  // match before, as if it were selected.
  for (auto match = search.Find(sel_start, sel_length); match;
       match = search.Find(*match, length)) {
    matches.push_back(*match);
  }
  return matches;
}

namespace {

// Bytes between two matches that are kept where they are rather than
// copied into the step that rewrites the matches around them: each page
// edit has a cost of its own, about that of copying this many bytes.
constexpr int64_t kKeptStretch = 1024;

// The rewriter's state between steps, in the old text's positions.
struct MatchRewriting {
  std::vector<int64_t> matches;
  int64_t length;
  std::string replace;
  size_t next = 0;  // the first match not yet rewritten
  int64_t at = 0;   // the first old byte not yet rewritten

  TextPage::RewriteStep Step(std::string_view old, std::string& out) {
    const int64_t start = at;
    const auto done = [&](bool keep) {
      return TextPage::RewriteStep{static_cast<size_t>(at - start), keep};
    };
    const auto replace_next = [&] {
      out += replace;
      at = matches[next++] + length;
    };
    if (next == 0) {
      replace_next();  // the stretch starts with the first match
      return done(false);
    }
    if (matches[next] - at >= kKeptStretch) {
      at = matches[next];
      return done(true);
    }
    // Every whole match in the window, and the bytes between them, up to a
    // stretch worth keeping.
    const int64_t window_end = at + static_cast<int64_t>(old.size());
    while (next < matches.size() && matches[next] + length <= window_end &&
           matches[next] - at < kKeptStretch) {
      out.append(old.substr(static_cast<size_t>(at - start), static_cast<size_t>(matches[next] - at)));
      replace_next();
    }
    if (at == start) {
      // No whole match in the window: the bytes up to the next match, or a
      // match longer than the window.
      if (matches[next] == at) {
        replace_next();
      } else {
        at = std::min(matches[next], window_end);
        return done(true);
      }
    }
    return done(false);
  }
};

}  // namespace

TextPage::Rewriter MatchRewriter(std::vector<int64_t> matches, size_t find_length,
                                 std::string replace) {
  auto state = std::make_shared<MatchRewriting>();
  state->at = matches.empty() ? 0 : matches.front();
  state->matches = std::move(matches);
  state->length = static_cast<int64_t>(find_length);
  state->replace = std::move(replace);
  return [state](std::string_view old, std::string& out) { return state->Step(old, out); };
}

int64_t ReplaceAllInPage(TextPage& page, std::string_view find, std::string_view replace,
                         const FindOptions& options, const ScanPump& pump) {
  if (find.empty()) return 0;
  std::vector<int64_t> matches =
      ReplaceAllMatches(page.TextView(), page.SelStart(), page.SelLength(), find, options, pump);
  if (matches.empty()) return 0;
  const auto count = static_cast<int64_t>(matches.size());
  const int64_t from = matches.front();
  const int64_t to = matches.back() + static_cast<int64_t>(find.size());
  page.RewriteRange(from, to, MatchRewriter(std::move(matches), find.size(), std::string(replace)));
  return count;
}

}  // namespace bramble::search
