/*
 * Each search starts from a page's current selection, runs over the page's own bytes and ends by
 * selecting the match, which makes that match the origin of the next call.
 */
#include "search/find_text.hpp"

#include "search/text_search.hpp"

namespace bramble::search {

std::optional<int64_t> FindInText(std::string_view text, int64_t sel_start, int64_t sel_length,
                                  std::string_view find, const FindOptions& options,
                                  const ScanPump& pump) {
  if (text.empty() || find.empty()) return std::nullopt;
  return TextSearch(text, find, options, pump).Find(sel_start, sel_length);
}

bool FindInPage(TextPage& page, std::string_view find, const FindOptions& options,
                const ScanPump& pump) {
  if (find.empty()) return false;
  const std::string_view text = page.TextView();
  if (text.empty()) return false;
  const auto match = FindInText(text, page.SelStart(), page.SelLength(), find, options, pump);
  if (!match) return false;
  // A 3-byte find text matched at 10 selects [10, 13), so the next forward search has its origin
  // at 13.
  page.SetSelection(*match, static_cast<int64_t>(find.size()));
  return true;
}

}  // namespace bramble::search
