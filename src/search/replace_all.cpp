#include "search/replace_all.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "search/text_search.hpp"

namespace bramble::search {

std::vector<int64_t> ReplaceAllMatches(std::string_view text, int64_t sel_start, int64_t sel_length,
                                       std::string_view find, const FindOptions& options,
                                       const ScanPump& pump) {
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

// The rewriter's state between steps, in the old text's positions. The
// page's steps run backwards, so it works from the last match to the first.
struct MatchRewriting {
  std::vector<int64_t> matches;
  int64_t length;
  std::string replace;
  size_t left = 0;  // the matches not yet rewritten: matches[0, left)
  int64_t end = 0;  // the end of the old bytes not yet rewritten

  int64_t EndOf(size_t match) const { return matches[match] + length; }

  TextPage::RewriteStep Step(std::string_view old, std::string& out) {
    const int64_t step_end = end;
    const int64_t window_start = end - static_cast<int64_t>(old.size());
    const auto done = [&](bool keep) {
      return TextPage::RewriteStep{static_cast<size_t>(step_end - end), keep};
    };
    if (left == matches.size()) {
      // The stretch ends with the last match, which goes alone.
      out += replace;
      end = matches[--left];
      return done(false);
    }
    if (end - EndOf(left - 1) >= kKeptStretch) {
      end = EndOf(left - 1);
      return done(true);
    }
    // Every whole match the window holds, from the last back, and the bytes
    // between them, up to a stretch worth keeping.
    size_t first = left;
    for (int64_t after = end;
         first > 0 && matches[first - 1] >= window_start && after - EndOf(first - 1) < kKeptStretch;
         after = matches[--first]) {
    }
    if (first == left) {
      // No whole match in the window: the bytes after the match before, or
      // a match longer than the window.
      if (EndOf(left - 1) == end) {
        out += replace;
        end = matches[--left];
        return done(false);
      }
      end = std::max(EndOf(left - 1), window_start);
      return done(true);
    }
    for (size_t match = first; match < left; ++match) {
      const int64_t next = match + 1 < left ? matches[match + 1] : step_end;
      out += replace;
      out.append(old.substr(static_cast<size_t>(EndOf(match) - window_start),
                            static_cast<size_t>(next - EndOf(match))));
    }
    end = matches[first];
    left = first;
    return done(false);
  }
};

}  // namespace

TextPage::Rewriter MatchRewriter(std::vector<int64_t> matches, size_t find_length,
                                 std::string replace) {
  auto state = std::make_shared<MatchRewriting>();
  state->length = static_cast<int64_t>(find_length);
  state->end = matches.empty() ? 0 : matches.back() + state->length;
  state->left = matches.size();
  state->matches = std::move(matches);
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
