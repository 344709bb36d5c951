#include "common/insert_line.hpp"

#include <string>

namespace bramble {

void InsertLineAboveCaret(TextPage& page, std::string_view line) {
  const int64_t line_start = page.LineStart(page.LineFromPosition(page.SelStart()));
  page.SetSelection(line_start, 0);
  std::string text;
  text.reserve(line.size() + 2);
  text.append(line).append("\r\n");
  page.ReplaceSelection(text);
}

}  // namespace bramble
