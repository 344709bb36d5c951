// The reading side of an INI file: one pass over its bytes finds every
// section, and each read is a lookup in an index of its section's keys.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/ascii.hpp"
#include "common/file_io.hpp"
#include "common/ini_file.hpp"
#include "common/ini_lines.hpp"
#include "common/paths.hpp"

namespace bramble {
namespace {

using ini_lines::LineCursor;
using ini_lines::ParsedLine;
using ini_lines::ParseLine;

// A seed of the process's own, so that no file can be made whose names all
// land in one slot of the table.
uint64_t HashSeed() {
  static const uint64_t seed = [] {
    std::random_device device;
    return (uint64_t{device()} << 32) ^ device() ^ 0xcbf29ce484222325u;
  }();
  return seed;
}

// FNV-1a over the upper-cased bytes, so names that differ only in ASCII case
// hash alike.
uint64_t FoldedHash(std::string_view text, uint64_t hash) {
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(ToAsciiUpper(c));
    hash *= 0x100000001b3u;
  }
  return hash;
}

uint64_t KeyHash(uint64_t section_hash, std::string_view key) {
  // The section's hash goes through one more step first, so "AB" + "C"
  // and "A" + "BC" do not meet.
  return FoldedHash(key, (section_hash ^ 0xffu) * 0x100000001b3u);
}

}  // namespace

// The file's bytes with the place of every section line, found in one pass
// that only stops at a "[" (memchr), so the pass costs about what reading
// the file costs. The keys of a section are indexed when a read first asks
// for that section, so a start that reads five sections of a large file
// parses only their lines. Reads are on one thread; the lazily built
// tables are the index's own business, so they change under const.
struct IniSnapshot::Index {
  // A section line.
  struct Header {
    size_t line;    // where the line starts
    uint64_t hash;  // of the section's name, folded
  };
  // A key line: its name and its value as a read gives it, by offset into
  // bytes.
  struct Entry {
    size_t key_offset;
    size_t value_offset;
    size_t value_length;
    uint32_t key_length;
    uint32_t section;  // the header of the name's first section line
    uint64_t hash;
  };
  // A section name whose keys are in the table.
  struct Indexed {
    uint64_t hash;
    std::string name;
  };

  FileBuffer buffer;
  std::string_view bytes;       // the buffer's
  std::vector<Header> headers;  // in file order
  mutable std::vector<Indexed> indexed;
  mutable std::vector<Entry> entries;  // the first key of each name in each section name
  // Open addressing: entry number + 1, 0 for a free slot; a power of two
  // at most half full.
  mutable std::vector<uint32_t> slots = std::vector<uint32_t>(16);

  explicit Index(FileBuffer text) : buffer(std::move(text)), bytes(buffer.View()) {
    const std::string_view all = bytes;
    const uint64_t seed = HashSeed();
    for (size_t at = all.find('['); at != std::string_view::npos; at = all.find('[', at + 1)) {
      // A section line is one whose first byte but blanks is the "[".
      size_t start = at;
      while (start > 0 && ini_lines::IsBlank(all[start - 1])) --start;
      if (start > 0 && all[start - 1] != '\n' && all[start - 1] != '\r') continue;
      // Its name runs to the closing bracket or the line's end, blanks at
      // either end trimmed, as ParseLine reads it; a later "[" of the line
      // starts no section, as the name or the bracket stands before it.
      // One walk over the name finds its end and hashes it.
      size_t stop = at + 1;
      while (stop < all.size() && ini_lines::IsBlank(all[stop])) ++stop;
      uint64_t hash = seed, trimmed_hash = seed;  // trimmed: up to the last non-blank
      for (; stop < all.size(); ++stop) {
        const char c = all[stop];
        if (c == ']' || c == '\n' || c == '\r') break;
        hash = FoldedHash(std::string_view(&c, 1), hash);
        if (!ini_lines::IsBlank(c)) trimmed_hash = hash;
      }
      headers.push_back({start, trimmed_hash});
      at = stop - 1;
    }
  }

  // The end of the line that holds at: where its CR or LF is. Read a byte
  // at a time, as the lines looked at are the short ones of sections.
  size_t LineEndAfter(size_t at) const {
    while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r') ++at;
    return at;
  }
  std::string_view SectionName(uint32_t header) const {
    const size_t line = headers[header].line;
    return ParseLine(bytes.substr(line, LineEndAfter(line) - line)).name;
  }
  std::string_view KeyName(const Entry& entry) const {
    return bytes.substr(entry.key_offset, entry.key_length);
  }

  // The slot holding the entry for the names, or the free slot where it
  // would go.
  size_t SlotOf(uint64_t hash, std::string_view section, std::string_view key) const {
    const size_t mask = slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      if (slots[slot] == 0) return slot;
      const Entry& entry = entries[slots[slot] - 1];
      if (entry.hash == hash && SameTextAscii(KeyName(entry), key) &&
          SameTextAscii(SectionName(entry.section), section))
        return slot;
    }
  }

  void Grow() const {
    std::vector<uint32_t> old = std::exchange(slots, std::vector<uint32_t>(slots.size() * 2));
    const size_t mask = slots.size() - 1;
    for (const uint32_t number : old) {
      if (number == 0) continue;
      size_t slot = entries[number - 1].hash & mask;
      while (slots[slot] != 0) slot = (slot + 1) & mask;
      slots[slot] = number;
    }
  }

  // Indexes the key unless an earlier one of the same names holds its place.
  void Add(const Entry& entry, std::string_view section) const {
    if ((entries.size() + 1) * 2 > slots.size()) Grow();
    const size_t slot = SlotOf(entry.hash, section, KeyName(entry));
    if (slots[slot] != 0) return;
    if (entries.size() >= UINT32_MAX - 1) throw std::length_error("too many keys");
    entries.push_back(entry);
    slots[slot] = static_cast<uint32_t>(entries.size());
  }

  // Puts the keys of every part of the section name into the table, in file
  // order, once per name.
  void IndexSection(std::string_view section, uint64_t section_hash) const {
    for (const Indexed& done : indexed) {
      if (done.hash == section_hash && SameTextAscii(done.name, section)) return;
    }
    indexed.push_back({section_hash, std::string(section)});
    const std::string_view all = bytes;
    std::optional<uint32_t> first;
    for (uint32_t header = 0; header < headers.size(); ++header) {
      if (headers[header].hash != section_hash || !SameTextAscii(SectionName(header), section))
        continue;
      if (!first) first = header;
      const size_t line_end = LineEndAfter(headers[header].line);
      const size_t begin = NextLineStart(line_end);
      const size_t end = header + 1 < headers.size() ? headers[header + 1].line : all.size();
      LineCursor lines(all.substr(begin, end - begin));
      std::string_view content, line_break;
      while (lines.Next(&content, &line_break)) {
        const ParsedLine parsed = ParseLine(content);
        if (parsed.kind != ParsedLine::kKey || parsed.name.size() >= UINT32_MAX) continue;
        const std::string_view value = ini_lines::Unwrap(parsed.raw_value);
        Add({static_cast<size_t>(parsed.name.data() - all.data()),
             static_cast<size_t>(value.data() - all.data()), value.size(),
             static_cast<uint32_t>(parsed.name.size()), *first, KeyHash(section_hash, parsed.name)},
            section);
      }
    }
  }

  // Where the line after the line break at line_end starts.
  size_t NextLineStart(size_t line_end) const {
    if (line_end >= bytes.size()) return bytes.size();
    return line_end +
           (bytes[line_end] == '\r' && line_end + 1 < bytes.size() && bytes[line_end + 1] == '\n'
                ? 2
                : 1);
  }

  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const {
    // Without sections there is nothing to index (and the one empty index
    // all empty snapshots share stays untouched).
    if (headers.empty()) return std::nullopt;
    const uint64_t section_hash = FoldedHash(section, HashSeed());
    IndexSection(section, section_hash);
    const uint32_t number = slots[SlotOf(KeyHash(section_hash, key), section, key)];
    if (number == 0) return std::nullopt;
    const Entry& entry = entries[number - 1];
    return bytes.substr(entry.value_offset, entry.value_length);
  }
};

IniSnapshot::IniSnapshot() {
  static const std::shared_ptr<const Index> empty = std::make_shared<const Index>(FileBuffer());
  index_ = empty;
}

IniSnapshot::IniSnapshot(std::string_view bytes) : IniSnapshot(FileBuffer::Copy(bytes)) {}

IniSnapshot::IniSnapshot(FileBuffer bytes)
    : index_(std::make_shared<const Index>(std::move(bytes))) {}

IniSnapshot IniSnapshot::OfTooLargeFile() {
  IniSnapshot snapshot;
  snapshot.too_large_ = true;
  return snapshot;
}

std::optional<std::string_view> IniSnapshot::Find(std::string_view section,
                                                  std::string_view key) const {
  return index_->Find(section, key);
}

std::string IniSnapshot::ReadString(std::string_view section, std::string_view key,
                                    std::string_view default_value) const {
  return std::string(Find(section, key).value_or(default_value));
}

int32_t IniSnapshot::ReadInteger(std::string_view section, std::string_view key,
                                 int32_t default_value) const {
  const std::optional<std::string_view> value = Find(section, key);
  int32_t number;
  return value && ParseIniInteger(*value, &number) ? number : default_value;
}

bool IniSnapshot::ReadBool(std::string_view section, std::string_view key,
                           bool default_value) const {
  const std::optional<std::string_view> value = Find(section, key);
  int32_t number;
  return value && ParseIniInteger(*value, &number) ? number != 0 : default_value;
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
