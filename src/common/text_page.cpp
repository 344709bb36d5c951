#include "common/text_page.hpp"

#include <algorithm>

namespace bramble {

void TextPage::RewriteRange(int64_t from, int64_t to, const Rewriter& rewrite) {
  from = std::clamp<int64_t>(from, 0, Length());
  to = std::clamp<int64_t>(to, from, Length());
  if (from == to) return;
  // From the end back, so that the bytes still to be read stand where they
  // stood, whatever the steps so far replaced them with.
  RunAsOneEdit([&](const StepReplacer& replace) -> std::optional<int64_t> {
    std::string out;
    bool replaced = false;
    int64_t growth = 0;  // how much longer the replaced parts made the text
    for (int64_t end = to; end > from;) {
      const std::string_view old =
          RangeView(std::max<int64_t>(from, end - static_cast<int64_t>(kRewriteWindow)), end);
      out.clear();
      const RewriteStep step = rewrite(old, out);
      const auto part = std::clamp<int64_t>(static_cast<int64_t>(step.length), 1, end - from);
      end -= part;
      if (step.keep) continue;
      replace(end, part, out);
      replaced = true;
      growth += static_cast<int64_t>(out.size()) - part;
    }
    if (!replaced) return std::nullopt;
    return to + growth;
  });
}

}  // namespace bramble
