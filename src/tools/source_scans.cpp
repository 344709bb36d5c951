#include "tools/source_scans.hpp"

#include <cstdio>

#include "common/crc32.hpp"

namespace bramble::tools {
namespace {

using scanner::ScanState;

constexpr size_t kTabWidth = 6;

std::string WidenTabs(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (const char c : line) {
    if (c == '\t') {
      text.append(kTabWidth, ' ');
    } else {
      text.push_back(c);
    }
  }
  return text;
}

struct DeclarationFinder : scanner::IgnoreStrings {
  bool Code(std::string_view line, size_t begin, size_t end) {
    return scanner::HasDeclarationIn(line, begin, end);
  }
};

// Which bracket a byte is: its index in kBracketCharacters, or -1.
constexpr std::array<int8_t, 256> MakeBracketIndex() {
  std::array<int8_t, 256> index{};
  for (auto& slot : index) slot = -1;
  for (size_t i = 0; i < kBracketCharacters.size(); ++i) {
    index[static_cast<unsigned char>(kBracketCharacters[i])] = static_cast<int8_t>(i);
  }
  return index;
}
constexpr std::array<int8_t, 256> kBracketIndex = MakeBracketIndex();

struct BracketCounter : scanner::IgnoreStrings {
  BracketCounts counts{};
  bool Code(std::string_view line, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      const int8_t which = kBracketIndex[static_cast<unsigned char>(line[i])];
      if (which >= 0) ++counts[which];
    }
    return false;
  }
};

constexpr bool IsAsciiAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What a byte is to the line count's quick look at a line's start.
enum class LeadByte : uint8_t { kOther, kAlphanumeric, kSpecial };
constexpr std::array<LeadByte, 256> MakeLeadBytes() {
  std::array<LeadByte, 256> kinds{};
  for (int c = 0; c < 256; ++c) {
    if (IsAsciiAlphanumeric(static_cast<char>(c))) kinds[c] = LeadByte::kAlphanumeric;
  }
  kinds['"'] = kinds['/'] = LeadByte::kSpecial;
  return kinds;
}
constexpr std::array<LeadByte, 256> kLeadBytes = MakeLeadBytes();

// A line holds code once a letter or digit is examined; its scan ends there.
struct CodeLineFinder : scanner::IgnoreStrings {
  bool Code(std::string_view line, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      if (IsAsciiAlphanumeric(line[i])) return true;
    }
    return false;
  }
};

// Feeds the CRC with code except its spaces, and with strings whole.
struct ChecksumFeeder {
  Crc32 crc;
  bool Code(std::string_view line, size_t begin, size_t end) {
    size_t piece = begin;
    for (size_t i = begin; i < end; ++i) {
      if (line[i] != ' ') continue;
      if (i > piece) crc.Feed(line.substr(piece, i - piece));
      piece = i + 1;
    }
    if (end > piece) crc.Feed(line.substr(piece, end - piece));
    return false;
  }
  void Text(std::string_view line, size_t begin, size_t end) {
    crc.Feed(line.substr(begin, end - begin));
  }
};

// Runs visitor over every line of text with one scanner state.
template <typename Visitor, typename OnLine>
void ScanAllLines(std::string_view text, const scanner::Pulse& pulse, Visitor& visitor,
                  OnLine&& on_line) {
  ScanState state;
  scanner::ForEachLine(text, 0, pulse, [&](std::string_view line, size_t) {
    on_line(line, scanner::ScanLine(state, line, 0, visitor));
    return true;
  });
}

}  // namespace

std::vector<SummaryEntry> SummaryEntries(std::string_view text, const scanner::Pulse& pulse) {
  std::vector<SummaryEntry> entries;
  DeclarationFinder finder;
  int32_t number = 0;
  ScanAllLines(text, pulse, finder, [&](std::string_view line, bool declaration) {
    ++number;
    if (declaration) entries.push_back({WidenTabs(line), number});
  });
  return entries;
}

BracketCounts CountBrackets(std::string_view text, const scanner::Pulse& pulse) {
  BracketCounter counter;
  ScanAllLines(text, pulse, counter, [](std::string_view, bool) {});
  return counter.counts;
}

LineCounts CountLines(std::string_view text, const scanner::Pulse& pulse) {
  LineCounts counts;
  CodeLineFinder finder;
  ScanState state;
  scanner::ForEachLine(text, 0, pulse, [&](std::string_view line, size_t) {
    ++counts.lines;
    // A line's scan ends at its first letter or digit in code. In code, one
    // that comes before any quote or slash is found without the scanner: no
    // character before it could have changed the state.
    if (!state.in_string && !state.in_comment) {
      for (const char c : line) {
        const LeadByte kind = kLeadBytes[static_cast<unsigned char>(c)];
        if (kind == LeadByte::kOther) continue;
        if (kind == LeadByte::kSpecial) break;
        ++counts.code_lines;
        return true;
      }
    }
    if (scanner::ScanLine(state, line, 0, finder)) ++counts.code_lines;
    return true;
  });
  return counts;
}

uint32_t CodeChecksum(std::string_view text, const scanner::Pulse& pulse) {
  ChecksumFeeder feeder;
  ScanAllLines(text, pulse, feeder, [](std::string_view, bool) {});
  return feeder.crc.Value();
}

std::string BracketReport(const BracketCounts& counts) {
  std::string report;
  for (size_t pair = 0; pair < counts.size(); pair += 2) {
    if (!report.empty()) report += '\r';
    report += std::string(1, kBracketCharacters[pair]) + " = " + std::to_string(counts[pair]) +
              "    " + kBracketCharacters[pair + 1] + " = " + std::to_string(counts[pair + 1]);
  }
  return report;
}

std::string LineReport(const LineCounts& counts) {
  return "I have counted " + std::to_string(counts.lines) +
         " lines of plain text\r\rit contained " + std::to_string(counts.code_lines) +
         " lines of Java Source Code!";
}

std::string ChecksumReport(uint32_t checksum) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", checksum);
  return std::string("Your source code has the following checksum: 0") + hex + "h";
}

}  // namespace bramble::tools
