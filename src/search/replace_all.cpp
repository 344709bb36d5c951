#include "search/replace_all.hpp"

#include <vector>

#include "search/text_search.hpp"

namespace bramble::search {

ReplaceAllPlan PlanReplaceAll(std::string_view text, int64_t sel_start, int64_t sel_length,
                              std::string_view find, std::string_view replace,
                              const FindOptions& options, const ScanPump& pump) {
  FindOptions forward = options;
  forward.down = true;
  const auto length = static_cast<int64_t>(find.size());
  std::vector<int64_t> matches;
  if (!text.empty() && length > 0) {
    const TextSearch search(text, find, forward, pump);
    // Each search starts where the repeated replacing would: behind the
    // match before, as if it were selected.
    for (auto match = search.Find(sel_start, sel_length); match;
         match = search.Find(*match, length)) {
      matches.push_back(*match);
    }
  }
  ReplaceAllPlan plan;
  if (matches.empty()) return plan;
  plan.count = static_cast<int64_t>(matches.size());
  plan.from = matches.front();
  plan.to = matches.back() + length;
  // The exact size first, so the new stretch is built without regrowing.
  const auto size = static_cast<size_t>(plan.to - plan.from) + matches.size() * replace.size() -
                    matches.size() * find.size();
  plan.replacement.reserve(size);
  int64_t kept = plan.from;  // the next byte of the old text not yet copied
  for (const int64_t at : matches) {
    plan.replacement.append(text.substr(static_cast<size_t>(kept), static_cast<size_t>(at - kept)));
    plan.replacement.append(replace);
    kept = at + length;
  }
  return plan;
}

int64_t ReplaceAllInPage(TextPage& page, std::string_view find, std::string_view replace,
                         const FindOptions& options, const ScanPump& pump) {
  if (find.empty()) return 0;
  ReplaceAllPlan plan = PlanReplaceAll(page.TextView(), page.SelStart(), page.SelLength(), find,
                                       replace, options, pump);
  if (plan.count == 0) return 0;
  page.SetSelection(plan.from, plan.to - plan.from);
  page.ReplaceSelection(plan.replacement);
  return plan.count;
}

}  // namespace bramble::search
