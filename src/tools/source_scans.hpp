#pragma once
// The source tools' scans, as functions on a page's text (CR LF line
// breaks): the declaration summary, the bracket and line counts and the
// code checksum, with the report texts the editor shows. The same scans run
// over a file's bytes as they are read, for the console program: they count
// each CR LF, LF and CR as the page's CR LF after loading, so the editor and
// the console program cannot disagree, and a file is never held whole.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scanner/scanner_api.hpp"

namespace bramble::tools {

// One line of the summary: the source line with each tab widened to six
// spaces, and its 1-based line number.
struct SummaryEntry {
  std::string text;
  int32_t line = 0;
  friend bool operator==(const SummaryEntry&, const SummaryEntry&) = default;
};

// Every line that holds a declaration in code, in source order.
std::vector<SummaryEntry> SummaryEntries(std::string_view text, const scanner::Pulse& pulse = {});

// How often each bracket occurs in code, in the order of kBracketCharacters.
inline constexpr std::array<char, 6> kBracketCharacters = {'{', '}', '(', ')', '[', ']'};
using BracketCounts = std::array<int64_t, kBracketCharacters.size()>;
BracketCounts CountBrackets(std::string_view text, const scanner::Pulse& pulse = {});

struct LineCounts {
  int64_t lines = 0;       // as the page counts them: no empty last line
  int64_t code_lines = 0;  // lines with a letter or digit in code
  friend bool operator==(const LineCounts&, const LineCounts&) = default;
};
LineCounts CountLines(std::string_view text, const scanner::Pulse& pulse = {});

// The CRC-32 of the code: everything outside comments, except spaces
// outside strings; no line break.
uint32_t CodeChecksum(std::string_view text, const scanner::Pulse& pulse = {});

// A file's bytes, piece by piece: each call gives the next piece, valid
// until the next call, and an empty one at the end. It may throw; the scan
// then passes the exception on.
using Pieces = std::function<std::string_view()>;

// The scans above over a file's bytes, with the results they have on the
// page the file loads into.
BracketCounts CountBracketsOfFile(const Pieces& pieces);
LineCounts CountLinesOfFile(const Pieces& pieces);
uint32_t CodeChecksumOfFile(const Pieces& pieces);
// Calls entry with each summary entry as soon as its line has been read.
void SummaryEntriesOfFile(const Pieces& pieces,
                          const std::function<void(const SummaryEntry&)>& entry);

// The report texts; their lines are separated by carriage returns.
std::string BracketReport(const BracketCounts& counts);
std::string LineReport(const LineCounts& counts);
std::string ChecksumReport(uint32_t checksum);

}  // namespace bramble::tools
