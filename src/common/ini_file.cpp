#include "common/ini_file.hpp"

#include <errno.h>
#include <sys/stat.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "common/paths.hpp"

namespace bramble {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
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

// Calls visit(content, line_break) for each line; a line ends at CR LF, LF
// or a lone CR, and the last line may have no line break. visit returns
// false to stop.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  size_t start = 0;
  const size_t n = bytes.size();
  while (start < n) {
    size_t end = start;
    while (end < n && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    size_t next = end;
    if (next < n) next += (bytes[next] == '\r' && next + 1 < n && bytes[next + 1] == '\n') ? 2 : 1;
    if (!visit(bytes.substr(start, end - start), bytes.substr(end, next - end))) return;
    start = next;
  }
}

bool IsEnclosedInQuotes(std::string_view text) {
  return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
         text.back() == text.front();
}

// The value a read sees before the length cut: blanks trimmed, then one
// pair of enclosing double or single quotes removed.
std::string_view Unwrap(std::string_view raw) {
  std::string_view value = Trim(raw);
  if (IsEnclosedInQuotes(value)) value = value.substr(1, value.size() - 2);
  return value;
}

// The value as a read returns it: unwrapped, then cut to kMaxValueLength.
// The cut comes after the quotes are stripped, so a long quoted value still
// loses both quotes and its quotes never cost it content; blanks that the
// cut leaves at the end are kept.
std::string CleanValue(std::string_view raw) {
  std::string_view value = Unwrap(raw);
  if (value.size() > IniFile::kMaxValueLength) value = value.substr(0, IniFile::kMaxValueLength);
  return std::string(value);
}

// The text a write puts after "=". People and other programs read these
// files too, so a value goes in as it is whenever a read gives it back
// unchanged. One that a read would change (blanks at either end, or a
// matching pair of quotes around it) is wrapped in double quotes: the read
// trims nothing from the quotes and strips exactly them, whatever is inside.
// The test is the reader's own unwrapping, so the two cannot drift apart.
// Length plays no part: the write keeps the whole value, and a read of any
// value gives its first kMaxValueLength characters.
std::string FileValue(std::string_view value) {
  if (Unwrap(value) == value) return std::string(value);
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted += '"';
  quoted.append(value);
  quoted += '"';
  return quoted;
}

// The cleaned value of the first matching key in any section of that
// name; nullopt for a missing section or key.
std::optional<std::string> FindValue(std::string_view bytes, std::string_view section,
                                     std::string_view key) {
  std::optional<std::string> found;
  bool in_section = false;  // keys before the first section belong to none
  ForEachLine(bytes, [&](std::string_view line, std::string_view) {
    const ParsedLine parsed = ParseLine(line);
    if (parsed.kind == ParsedLine::kSection) {
      in_section = SameTextAscii(parsed.name, section);
    } else if (parsed.kind == ParsedLine::kKey && in_section && SameTextAscii(parsed.name, key)) {
      found = CleanValue(parsed.raw_value);
      return false;
    }
    return true;
  });
  return found;
}

const char* LineBreakText(LineBreak style) {
  switch (style) {
    case LineBreak::kCrLf:
      return "\r\n";
    case LineBreak::kCr:
      return "\r";
    case LineBreak::kLf:
      break;
  }
  return "\n";
}

// The file as a list of lines for writing; every line not written to keeps
// its bytes, line break included.
class IniDocument {
 public:
  explicit IniDocument(std::string_view bytes)
      : line_break_(LineBreakText(DetectLineBreak(bytes))) {
    ForEachLine(bytes, [&](std::string_view text, std::string_view line_break) {
      lines_.push_back({std::string(text), std::string(line_break)});
      return true;
    });
  }

  void Write(std::string_view section, std::string_view key, std::string_view value) {
    bool in_section = false;          // inside any section of that name
    bool in_first = false;            // inside the first one, which gets new keys
    std::optional<size_t> insert_at;  // behind the first section's last key
    for (size_t i = 0; i < lines_.size(); ++i) {
      const ParsedLine parsed = ParseLine(lines_[i].text);
      if (parsed.kind == ParsedLine::kSection) {
        in_section = SameTextAscii(parsed.name, section);
        in_first = in_section && !insert_at;
        if (in_first) insert_at = i + 1;
      } else if (parsed.kind == ParsedLine::kKey && in_section) {
        if (SameTextAscii(parsed.name, key)) {
          // In place: the key and the blanks around "=" stay as they were.
          std::string& text = lines_[i].text;
          size_t value_start = parsed.value_offset;
          while (value_start < text.size() && IsBlank(text[value_start])) ++value_start;
          text.resize(value_start);
          text.append(FileValue(value));
          return;
        }
        // Comments and blank lines behind the last key stay behind the new one.
        if (in_first) insert_at = i + 1;
      }
    }
    std::string line(key);
    line += '=';
    line.append(FileValue(value));
    if (insert_at) {
      Insert(*insert_at, std::move(line));
      return;
    }
    std::string header = "[";
    header.append(section);
    header += ']';
    Insert(lines_.size(), std::move(header));
    Insert(lines_.size(), std::move(line));
  }

  std::string Bytes() const {
    size_t size = 0;
    for (const Line& line : lines_) size += line.text.size() + line.line_break.size();
    std::string bytes;
    bytes.reserve(size);
    for (const Line& line : lines_) {
      bytes += line.text;
      bytes += line.line_break;
    }
    return bytes;
  }

 private:
  struct Line {
    std::string text;
    std::string line_break;
  };

  void Insert(size_t index, std::string text) {
    // The line before gains a line break when it was the file's unfinished
    // last line.
    if (index > 0 && lines_[index - 1].line_break.empty()) {
      lines_[index - 1].line_break = line_break_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                  Line{std::move(text), line_break_});
  }

  std::string line_break_;  // the file's style for new lines; LF for a new file
  std::vector<Line> lines_;
};

// The file's content for a read, which never fails: anything that is not a
// regular file, or a file whose bytes cannot all be read, reads as empty
// and so gives every default. ReadFileBytes opens only a regular file, and
// never waits on a named pipe, so a settings path that is one cannot hold
// up the editor's start.
std::string ContentToRead(const std::string& path) {
  try {
    std::optional<std::string> bytes = ReadFileBytes(path);
    return bytes ? std::move(*bytes) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// The content a write starts from. Only a path that is certainly not there
// starts empty. Anything else that cannot be read in full (no regular file,
// no permission, a read that breaks off) refuses the write: replacing the
// file with only the new keys would lose every other setting in it.
std::string ContentToRewrite(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    throw UnableToWrite(path);
  }
  if (!S_ISREG(st.st_mode)) throw UnableToWrite(path);
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const std::exception&) {
    throw UnableToWrite(path);
  }
  if (!bytes) throw UnableToWrite(path);
  return std::move(*bytes);
}

}  // namespace

std::string IniSnapshot::ReadString(std::string_view section, std::string_view key,
                                    std::string_view default_value) const {
  std::optional<std::string> value = FindValue(bytes_, section, key);
  return value ? std::move(*value) : std::string(default_value);
}

int32_t IniSnapshot::ReadInteger(std::string_view section, std::string_view key,
                                 int32_t default_value) const {
  const std::optional<std::string> value = FindValue(bytes_, section, key);
  int32_t number;
  return value && ParseIniInteger(*value, &number) ? number : default_value;
}

bool IniSnapshot::ReadBool(std::string_view section, std::string_view key,
                           bool default_value) const {
  const std::optional<std::string> value = FindValue(bytes_, section, key);
  int32_t number;
  return value && ParseIniInteger(*value, &number) ? number != 0 : default_value;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

IniSnapshot IniFile::Snapshot() const { return IniSnapshot(ContentToRead(path_)); }

// Each read looks at the file as it is at that moment.
std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  return Snapshot().ReadString(section, key, default_value);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                             int32_t default_value) const {
  return Snapshot().ReadInteger(section, key, default_value);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  return Snapshot().ReadBool(section, key, default_value);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const IniEntry entry{std::string(section), std::string(key), std::string(value)};
  WriteValues(std::span<const IniEntry>(&entry, 1));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteValues(std::span<const IniEntry> entries) {
  IniDocument document(ContentToRewrite(path_));
  for (const IniEntry& entry : entries) document.Write(entry.section, entry.key, entry.value);
  try {
    WriteFileAtomic(path_, document.Bytes());
  } catch (const BrambleError&) {
    throw UnableToWrite(path_);
  }
}

bool ParseIniInteger(std::string_view text, int32_t* out) {
  if (text.empty()) return false;
  // Hexadecimal after "$" or "0x"/"0X", within the same signed range as
  // decimal: $7FFFFFFF is the largest, and a bit pattern such as $FFFFFFFF
  // is out of range rather than -1, so a stray large number gives the
  // caller's default instead of a negative value (an opacity of 0, say).
  // A sign before the prefix is not accepted, so hexadecimal has no
  // negative spelling at all.
  constexpr uint64_t kLargestHex = 0x7FFFFFFF;
  size_t hex_start = 0;
  if (text.front() == '$') {
    hex_start = 1;
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    hex_start = 2;
  }
  if (hex_start > 0) {
    if (text.size() == hex_start) return false;
    uint64_t value = 0;
    for (size_t i = hex_start; i < text.size(); ++i) {
      const char c = text[i];
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        return false;
      }
      value = value * 16 + static_cast<uint64_t>(digit);
      if (value > kLargestHex) return false;
    }
    *out = static_cast<int32_t>(value);
    return true;
  }
  // Decimal with an optional sign, within the 32-bit signed range.
  size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') i = 1;
  if (i == text.size()) return false;
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return false;
  }
  *out = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace bramble
