#include "tools/source_scans.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/crc32.hpp"
#include "common/line_breaks.hpp"
#include "scanner/block_scan_api.hpp"
#include "tools/kept_bytes.hpp"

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

// Counts the brackets of the code runs; a block's bracket masks are made
// once, before its first run.
struct BracketCounter {
  BracketCounts counts{};
  std::array<uint64_t, kBracketCharacters.size()> masks{};
  uint64_t any = 0;  // every bracket of the block

  void Begin(const scanner::Block& block) {
    any = 0;
    for (size_t k = 0; k < masks.size(); ++k) {
      masks[k] = scanner::MaskOf(block.bytes, kBracketCharacters[k]);
      any |= masks[k];
    }
  }
  bool Run(const scanner::Block&, scanner::Kind kind, uint64_t run) {
    if (kind != scanner::Kind::kCode || (any & run) == 0) return false;
    for (size_t k = 0; k < masks.size(); ++k) {
      counts[k] += scanner::SparseBitCount(masks[k] & run);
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

// Feeds the CRC with code except its spaces, and with strings whole; line
// breaks never. The runs of a block only mark its kept bytes; once the
// block's last run is in, they are gathered at once (kept_bytes.hpp) into a
// buffer, which goes to the CRC in large pieces, as the CRC goes fastest on
// long runs.
class ChecksumFeeder {
 public:
  void Begin(const scanner::Block& block) {
    spaces_ = scanner::MaskOf(block.bytes, ' ');
    kept_ = 0;
  }
  bool Run(const scanner::Block& block, scanner::Kind kind, uint64_t run) {
    if (kind == scanner::Kind::kComment) return false;
    uint64_t kept = run & ~block.breaks;
    if (kind == scanner::Kind::kCode) kept &= ~spaces_;
    kept_ |= kept;
    return false;
  }
  void End(const scanner::Block& block) {
    if (kept_ == 0) return;
    if (used_ + scanner::kBlockBytes > kBufferBytes) Flush();
    used_ += copy_(block.bytes, kept_, buffer_ + used_);
  }
  uint32_t Value() {
    Flush();
    return crc_.Value();
  }

 private:
  static constexpr size_t kBufferBytes = 16 * 1024;

  void Flush() {
    crc_.Feed(std::string_view(buffer_, used_));
    used_ = 0;
  }
  KeptCopy copy_ = ChosenKeptCopy();
  Crc32 crc_;
  uint64_t spaces_ = 0;
  uint64_t kept_ = 0;  // of the block being scanned
  char buffer_[kBufferBytes + kKeptSlack];
  size_t used_ = 0;
};

// The summary's lines, one after another, numbered from 1.
class SummaryFinder {
 public:
  template <typename Entry>
  void Line(std::string_view line, Entry&& entry) {
    ++number_;
    if (scanner::ScanLine(state_, line, 0, finder_)) entry(SummaryEntry{WidenTabs(line), number_});
  }

 private:
  DeclarationFinder finder_;
  ScanState state_;
  int32_t number_ = 0;
};

// Cuts a file's bytes, handed over piece by piece, into the lines the page
// gets: CR LF, LF and CR each end one. A line cut by a piece's end is kept
// until the rest of it comes.
class FileLines {
 public:
  template <typename OnLine>
  void Feed(std::string_view piece, OnLine&& on_line) {
    const char* p = piece.data();
    const char* const end = p + piece.size();
    if (cr_at_end_ && p < end) {
      cr_at_end_ = false;
      if (*p == '\n') ++p;  // the LF of a CR LF that the piece's edge cut
    }
    const char* next_cr = FindByte(p, end, '\r');
    const char* next_lf = FindByte(p, end, '\n');
    while (true) {
      const char* at = std::min(next_cr, next_lf);
      if (at == end) {
        held_.append(p, end);
        return;
      }
      if (held_.empty()) {
        on_line(std::string_view(p, static_cast<size_t>(at - p)));
      } else {
        held_.append(p, at);
        on_line(std::string_view(held_));
        held_.clear();
      }
      p = at + 1;
      if (*at == '\r') {
        if (p == end) cr_at_end_ = true;
        if (p < end && *p == '\n') {
          ++p;
          next_lf = FindByte(p, end, '\n');
        }
        next_cr = FindByte(p, end, '\r');
      } else {
        next_lf = FindByte(p, end, '\n');
      }
    }
  }
  // A last line without a line break is a line too.
  template <typename OnLine>
  void Finish(OnLine&& on_line) {
    if (!held_.empty()) on_line(std::string_view(held_));
  }

 private:
  std::string held_;
  bool cr_at_end_ = false;
};

// Runs a block scan visitor over a page's text or a file's pieces.
template <typename Visitor>
scanner::BlockScan<Visitor> ScanPage(std::string_view text, const scanner::Pulse& pulse,
                                     Visitor& visitor) {
  return scanner::ScanBlocks(text, pulse, visitor, scanner::Breaks::kPage);
}
template <typename Visitor>
scanner::BlockScan<Visitor> ScanFile(const Pieces& pieces, Visitor& visitor) {
  scanner::BlockScan<Visitor> scan(scanner::Breaks::kFile, visitor);
  for (std::string_view piece = pieces(); !piece.empty(); piece = pieces()) scan.Feed(piece);
  scan.Finish();
  return scan;
}

// A last line without a line break is a line too; after a final break
// there is none.
LineCounts CountedLines(const LineCounter& counter, uint64_t size, bool ends_with_line_end) {
  LineCounts counts = counter.counts;
  if (size > 0 && !ends_with_line_end) {
    ++counts.lines;
    counts.code_lines += counter.line_has_code;
  }
  return counts;
}

}  // namespace

std::vector<SummaryEntry> SummaryEntries(std::string_view text, const scanner::Pulse& pulse) {
  std::vector<SummaryEntry> entries;
  SummaryFinder finder;
  scanner::ForEachLine(text, 0, pulse, [&](std::string_view line, size_t) {
    finder.Line(line, [&](SummaryEntry entry) { entries.push_back(std::move(entry)); });
    return true;
  });
  return entries;
}

void SummaryEntriesOfFile(const Pieces& pieces,
                          const std::function<void(const SummaryEntry&)>& entry) {
  SummaryFinder finder;
  FileLines lines;
  const auto on_line = [&](std::string_view line) { finder.Line(line, entry); };
  for (std::string_view piece = pieces(); !piece.empty(); piece = pieces()) {
    lines.Feed(piece, on_line);
  }
  lines.Finish(on_line);
}

BracketCounts CountBrackets(std::string_view text, const scanner::Pulse& pulse) {
  BracketCounter counter;
  ScanPage(text, pulse, counter);
  return counter.counts;
}

BracketCounts CountBracketsOfFile(const Pieces& pieces) {
  BracketCounter counter;
  ScanFile(pieces, counter);
  return counter.counts;
}

LineCounts CountLines(std::string_view text, const scanner::Pulse& pulse) {
  LineCounter counter;
  const auto scan = ScanPage(text, pulse, counter);
  return CountedLines(counter, scan.Size(), scan.EndsWithLineEnd());
}

LineCounts CountLinesOfFile(const Pieces& pieces) {
  LineCounter counter;
  const auto scan = ScanFile(pieces, counter);
  return CountedLines(counter, scan.Size(), scan.EndsWithLineEnd());
}

uint32_t CodeChecksum(std::string_view text, const scanner::Pulse& pulse) {
  ChecksumFeeder feeder;
  ScanPage(text, pulse, feeder);
  return feeder.Value();
}

uint32_t CodeChecksumOfFile(const Pieces& pieces) {
  ChecksumFeeder feeder;
  ScanFile(pieces, feeder);
  return feeder.Value();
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
