#include "common/ini_lines.hpp"

#include <cstring>

namespace bramble::ini_lines {

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  const std::string_view text = Trim(line);
  if (text.empty() || text.front() == ';') return parsed;
  if (text.front() == '[') {
    // A section name runs to the closing bracket, or to the line's end
    // when the bracket is missing.
    const size_t close = text.find(']');
    parsed.kind = ParsedLine::kSection;
    parsed.name = Trim(text.substr(1, close == std::string_view::npos ? close : close - 1));
    return parsed;
  }
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return parsed;
  parsed.name = Trim(line.substr(0, equals));
  if (parsed.name.empty()) return parsed;
  parsed.kind = ParsedLine::kKey;
  parsed.value_offset = equals + 1;
  parsed.raw_value = line.substr(equals + 1);
  return parsed;
}

size_t LineEnds::NextOf(char c, size_t pos, size_t& cached) {
  if (cached == kNotSearched || cached < pos) {
    const void* found = std::memchr(bytes_.data() + pos, c, bytes_.size() - pos);
    cached = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes_.data())
                   : bytes_.size();
  }
  return cached;
}

LineEnd LineEnds::At(size_t pos) {
  const size_t lf = NextOf('\n', pos, next_lf_);
  const size_t cr = NextOf('\r', pos, next_cr_);
  const size_t end = lf < cr ? lf : cr;
  size_t next = end;
  if (next < bytes_.size())
    next += (bytes_[next] == '\r' && next + 1 < bytes_.size() && bytes_[next + 1] == '\n') ? 2 : 1;
  return {end, next};
}

bool LineCursor::Next(std::string_view* content, std::string_view* line_break) {
  if (start_ >= bytes_.size()) return false;
  const LineEnd line = ends_.At(start_);
  *content = bytes_.substr(start_, line.end - start_);
  *line_break = bytes_.substr(line.end, line.next - line.end);
  start_ = line.next;
  return true;
}

namespace {

bool IsEnclosedInQuotes(std::string_view text) {
  return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
         text.back() == text.front();
}

}  // namespace

std::string_view Unwrap(std::string_view raw) {
  std::string_view value = Trim(raw);
  if (IsEnclosedInQuotes(value)) value = value.substr(1, value.size() - 2);
  return value;
}

// People and other programs read these files too, so a value goes in as it
// is whenever a read gives it back unchanged. One that a read would change
// (blanks at either end, or a matching pair of quotes around it) is wrapped
// in double quotes: the read trims nothing from the quotes and strips
// exactly them, whatever is inside. The test is the reader's own
// unwrapping, so the two cannot drift apart.
std::string FileValue(std::string_view value) {
  if (Unwrap(value) == value) return std::string(value);
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted += '"';
  quoted.append(value);
  quoted += '"';
  return quoted;
}

}  // namespace bramble::ini_lines
