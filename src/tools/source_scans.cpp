#include "tools/source_scans.hpp"

#include <bit>
#include <cstdio>

#include "common/crc32.hpp"
#include "scanner/block_scan_api.hpp"

namespace bramble::tools {
namespace {

using scanner::ScanState;

constexpr size_t kTabWidth = 6;

std::string WidenTabs(std::string_view line) {
  if (line.find('\t') == std::string_view::npos) return std::string(line);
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

// Counts lines, and those with a letter or digit in code, from the block
// scan's runs: a line holds code when one of its code runs holds a letter
// or digit, and its scan ends at the first one.
struct LineCounter {
  LineCounts counts;
  bool line_has_code = false;  // so far, on the line not yet ended

  bool Run(const scanner::Block& block, scanner::Kind kind, uint64_t run) {
    const uint64_t ends = block.line_ends & run;
    counts.lines += scanner::SparseBitCount(ends);
    if (kind != scanner::Kind::kCode) {
      // Nothing here is examined; a line end closes the open line, and the
      // lines after it in the run hold no code.
      if (ends != 0) {
        counts.code_lines += line_has_code;
        line_has_code = false;
      }
      return false;
    }
    const uint64_t letters = block.masks.alphanumeric & run;
    // Adding each letter's bit to the run's bits other than its line ends
    // carries it up to the end of its line: the line ends that receive a
    // carry close a line with code. The open line's own code comes in as a
    // carry at the run's first byte.
    const uint64_t first = run & (~run + 1);
    const uint64_t carried = (run & ~ends) + letters + (line_has_code ? first : 0);
    counts.code_lines += scanner::SparseBitCount(carried & ends);
    if (ends == 0) {
      line_has_code = line_has_code || letters != 0;
    } else {
      const uint64_t after_last_end = ~((std::bit_floor(ends) << 1) - 1);
      line_has_code = (letters & after_last_end) != 0;
    }
    return line_has_code;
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
  LineCounter counter;
  scanner::ScanBlocks(text, pulse, counter);
  LineCounts counts = counter.counts;
  // A last line without a line break is a line too; after a final break
  // there is none.
  if (!text.empty() && !text.ends_with("\r\n")) {
    ++counts.lines;
    counts.code_lines += counter.line_has_code;
  }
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
