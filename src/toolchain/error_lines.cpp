#include "toolchain/error_lines.hpp"

#include <algorithm>

#include "common/number_text.hpp"
#include "common/paths.hpp"

namespace bramble::toolchain {
namespace {

constexpr std::string_view kSourceExtension = ".java";

// The words a compiler puts before what it says, by kind.
struct KindWord {
  std::string_view word;
  ReportKind kind;
};
constexpr KindWord kKindWords[] = {
    {"error:", ReportKind::kError},
    {"warning:", ReportKind::kWarning},
    {"note:", ReportKind::kNote},
};

std::optional<ReportKind> KindOfWord(std::string_view text) {
  for (const KindWord& row : kKindWords) {
    if (SameTextAscii(text.substr(0, row.word.size()), row.word)) return row.kind;
  }
  return std::nullopt;
}

// A more serious kind has a smaller number.
bool MoreSerious(ReportKind a, ReportKind b) { return static_cast<int>(a) < static_cast<int>(b); }

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::optional<ErrorLocation> ParseErrorLine(std::string_view line) {
  for (size_t colon = line.find(':'); colon != std::string_view::npos;
       colon = line.find(':', colon + 1)) {
    const std::string_view path = line.substr(0, colon);
    if (!path.ends_with(kSourceExtension)) continue;
    size_t digits = 0;
    const auto number = LeadingDigits(line.substr(colon + 1), &digits);
    const size_t after = colon + 1 + digits;
    if (number && after < line.size() && line[after] == ':') {
      std::string_view said = line.substr(after + 1);
      while (!said.empty() && said.front() == ' ') said.remove_prefix(1);
      return ErrorLocation{path, *number, KindOfWord(said).value_or(ReportKind::kError)};
    }
  }
  return std::nullopt;
}

std::optional<int32_t> LineNumberAfterPath(std::string_view line, size_t path_length) {
  if (path_length + 1 > line.size()) return std::nullopt;
  return LeadingDigits(line.substr(path_length + 1));
}

std::optional<ReportKind> ReportLineKind(std::string_view line) {
  if (const auto location = ParseErrorLine(line)) return location->kind;
  return KindOfWord(line);
}

ReportCounts CountReportLines(std::string_view report) {
  ReportCounts counts;
  int ReportCounts::*const counters[] = {&ReportCounts::errors, &ReportCounts::warnings,
                                         &ReportCounts::notes};
  ForEachLine(report, [&](std::string_view line) {
    if (const auto kind = ReportLineKind(line)) ++(counts.*counters[static_cast<int>(*kind)]);
  });
  return counts;
}

std::string GoodCompileNote(const ReportCounts& counts, bool report_empty) {
  if (report_empty) return "";
  if (counts.warnings > 0) return "Compiled: " + Counted(counts.warnings, "warning", "warnings");
  if (counts.notes > 0) return "Compiled: " + Counted(counts.notes, "note", "notes");
  return "Compiled";
}

std::vector<ReportedLine> ReportedLines(std::string_view report, std::string_view source_path) {
  std::vector<ReportedLine> lines;
  ForEachLine(report, [&](std::string_view line) {
    if (const auto location = ParseErrorLine(line); location && location->path == source_path) {
      lines.push_back({location->line, location->kind});
    }
  });
  // By line, the most serious kind first; then one entry per line.
  std::sort(lines.begin(), lines.end(), [](const ReportedLine& a, const ReportedLine& b) {
    return a.line != b.line ? a.line < b.line : MoreSerious(a.kind, b.kind);
  });
  lines.erase(
      std::unique(lines.begin(), lines.end(),
                  [](const ReportedLine& a, const ReportedLine& b) { return a.line == b.line; }),
      lines.end());
  return lines;
}

std::optional<int32_t> FirstErrorLine(std::string_view report, std::string_view source_path) {
  std::optional<int32_t> first;
  ForEachLine(report, [&](std::string_view line) {
    const auto location = ParseErrorLine(line);
    if (location && location->kind == ReportKind::kError && location->path == source_path) {
      first = location->line;
    }
    return !first;
  });
  return first;
}

}  // namespace bramble::toolchain
