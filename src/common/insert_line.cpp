#include "common/insert_line.hpp"

namespace bramble {
namespace {

template <typename Line>
void InsertBlock(TextPage& page, std::span<const Line> lines) {
  if (lines.empty()) return;
  std::string block;
  size_t size = 0;
  for (const Line& line : lines) size += line.size() + 2;
  block.reserve(size);
  for (const Line& line : lines) block.append(line).append("\r\n");
  // One replacement, so that the page records one step to undo rather
  // than one per line.
  page.SetSelection(page.LineStart(page.LineFromPosition(page.SelStart())), 0);
  page.ReplaceSelection(block);
}

}  // namespace

void InsertLinesAboveCaret(TextPage& page, std::span<const std::string> lines) {
  InsertBlock(page, lines);
}

void InsertLinesAboveCaret(TextPage& page, std::span<const std::string_view> lines) {
  InsertBlock(page, lines);
}

}  // namespace bramble
