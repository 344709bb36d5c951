/*
 * Splits a key file into a flat list of lines, each with its text, its group and its own line
 * break, and joins them again on output. Lookups scan the list from the top and work out each
 * line's key afresh, so there is no index to keep in step with edits. An edit replaces one line's
 * text, inserts lines or erases them, and the other lines keep their text.
 */
#include "desktop/key_file.hpp"

namespace bramble::desktop {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

KeyFile::KeyFile(std::string_view bytes) {
  if (const size_t first = bytes.find('\n');
      first != std::string_view::npos && first > 0 && bytes[first - 1] == '\r') {
    line_break_ = "\r\n";
  }
  std::string group;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    // "a\nb" gives "a" with a break and "b" without one. A file that ends in a break gets no extra
    // empty line, since the loop stops at the end of the bytes.
    std::string line_break = end < bytes.size() ? "\n" : "";
    if (!line_break.empty() && !text.empty() && text.back() == '\r') {
      text.remove_suffix(1);
      line_break = "\r\n";
    }
    Line line{std::string(text), group, false, line_break};
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      // Later lines belong to this group until the next header. The name is taken exactly as it
      // stands between the brackets, inner blanks included.
      group = std::string(trimmed.substr(1, trimmed.size() - 2));
      line.group = group;
      line.is_group = true;
    }
    lines_.push_back(std::move(line));
    start = end + 1;
  }
}

std::string KeyFile::KeyOf(const Line& line) {
  if (line.is_group) return "";
  const std::string_view text = line.text;
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty() || trimmed.front() == '#') return "";
  // The first "=" ends the key, so "Exec=a=b" sets Exec; a line without one sets nothing.
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) return "";
  return std::string(TrimBlanks(text.substr(0, equals)));
}

// The key must not be empty: KeyOf returns "" for comments and blank lines, so an empty key would
// match those.
std::optional<size_t> KeyFile::Find(std::string_view group, std::string_view key) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].group == group && !lines_[i].is_group && KeyOf(lines_[i]) == key) return i;
  }
  return std::nullopt;
}

std::optional<std::string> KeyFile::Value(std::string_view group, std::string_view key) const {
  const auto index = Find(group, key);
  if (!index) return std::nullopt;
  const std::string& text = lines_[*index].text;
  return std::string(TrimBlanks(std::string_view(text).substr(text.find('=') + 1)));
}

void KeyFile::SetValue(std::string_view group, std::string_view key, std::string_view value) {
  const std::string text = std::string(key) + "=" + std::string(value);
  if (const auto index = Find(group, key)) {
    // The line keeps its place and its break. Later duplicates of the key stay, but Value reads
    // the first line too and so sees the new value.
    lines_[*index].text = text;
    return;
  }
  // After the group's last key, so blank lines and comments that lead into
  // the next group stay with it.
  std::optional<size_t> header, last_key;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].group != group) continue;
    if (lines_[i].is_group && !header) header = i;
    // Where a group's header occurs more than once, this ends at the last key under any of them.
    if (header && !KeyOf(lines_[i]).empty()) last_key = i;
  }
  const std::string name(group);
  if (header) {
    // With "[A]", "x=1", a blank line and "[B]" at 0 to 3, a new key of A goes in at 2, before the
    // blank line. A group without keys gets it right below its header.
    const size_t at = (last_key ? *last_key : *header) + 1;
    InsertLine(at, Line{text, name, false, line_break_});
    return;
  }
  // Sets the new group off with a blank line, unless the file is empty or already ends in one.
  if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty()) {
    InsertLine(lines_.size(), Line{"", lines_.back().group, false, line_break_});
  }
  InsertLine(lines_.size(), Line{"[" + name + "]", name, true, line_break_});
  InsertLine(lines_.size(), Line{text, name, false, line_break_});
}

void KeyFile::InsertLine(size_t at, Line line) {
  if (at > 0 && lines_[at - 1].line_break.empty()) lines_[at - 1].line_break = line_break_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool KeyFile::Remove(std::string_view group, std::string_view key) {
  bool removed = false;
  // Each erase shifts the lines behind it, so the search starts anew instead of reusing an index.
  while (const auto index = Find(group, key)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    removed = true;
  }
  return removed;
}

std::string KeyFile::Bytes() const {
  std::string bytes;
  for (const Line& line : lines_) bytes += line.text + line.line_break;
  return bytes;
}

}  // namespace bramble::desktop
