#pragma once
// The line rules of an INI file, shared by the reading index (ini_snapshot.cpp)
// and the writer (ini_file.cpp), so that what one writes the other reads the
// same way. Internal to common/: the rest of the editor uses ini_file.hpp.
#include <cstddef>
#include <string>
#include <string_view>

namespace bramble::ini_lines {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// What one line of the file is. Lines that are neither a section nor a key
// (comments starting with ";", text without "=", blank lines) are skipped by
// reads and kept as they are by writes.
struct ParsedLine {
  enum Kind { kOther, kSection, kKey } kind = kOther;
  std::string_view name;       // section or key name, trimmed
  size_t value_offset = 0;     // key lines: where the raw value starts
  std::string_view raw_value;  // key lines: all text after the first "="
};

ParsedLine ParseLine(std::string_view line);

// Where a line ends and where the next one starts: a line ends at CR LF,
// LF or a lone CR, and the last line may have no line break.
struct LineEnd {
  size_t end, next;
};

// Finds line ends for positions that only grow. Each kind of line-break
// byte is found with one memchr that is remembered until it is passed, so a
// walk over a whole text costs one pass over it, whatever its style.
class LineEnds {
 public:
  explicit LineEnds(std::string_view bytes) : bytes_(bytes) {}
  // The end of the line that holds pos; pos is never below the last call's.
  LineEnd At(size_t pos);

 private:
  size_t NextOf(char c, size_t pos, size_t& cached);

  static constexpr size_t kNotSearched = std::string_view::npos;
  std::string_view bytes_;
  size_t next_lf_ = kNotSearched, next_cr_ = kNotSearched;  // size() when there is none
};

// Walks the lines of a text, first to last.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : bytes_(bytes), ends_(bytes) {}
  // The next line's content and its line break; false at the end.
  bool Next(std::string_view* content, std::string_view* line_break);

 private:
  std::string_view bytes_;
  LineEnds ends_;
  size_t start_ = 0;
};

// Calls visit(content, line_break) for each line. visit returns false to
// stop.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  LineCursor lines(bytes);
  std::string_view content, line_break;
  while (lines.Next(&content, &line_break)) {
    if (!visit(content, line_break)) return;
  }
}

// The value a read gives: blanks trimmed, then one pair of enclosing double
// or single quotes removed.
std::string_view Unwrap(std::string_view raw);

// The text a write puts after "=", which Unwrap gives back as value.
std::string FileValue(std::string_view value);

}  // namespace bramble::ini_lines
