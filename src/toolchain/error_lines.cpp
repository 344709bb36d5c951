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

// Reads "<digits>:" at the start of text: the number, and text moved past
// it; nullopt (text untouched) when text does not start so.
std::optional<int32_t> NumberAndColon(std::string_view& text) {
  size_t digits = 0;
  const auto number = LeadingDigits(text, &digits);
  if (!number || digits >= text.size() || text[digits] != ':') return std::nullopt;
  text.remove_prefix(digits + 1);
  return number;
}

// A place line split into its parts; said is what follows the place, from
// its first non-blank.
struct PlaceParts {
  ErrorLocation location;
  int32_t column = 0;
  std::string_view said;
};

std::optional<PlaceParts> ReadPlace(std::string_view line) {
  for (size_t colon = line.find(':'); colon != std::string_view::npos;
       colon = line.find(':', colon + 1)) {
    const std::string_view path = line.substr(0, colon);
    if (!path.ends_with(kSourceExtension)) continue;
    std::string_view said = line.substr(colon + 1);
    const auto number = NumberAndColon(said);
    if (!number) continue;
    // Some compilers give the column too ("Hello.java:3:14: error: ...").
    const int32_t column = NumberAndColon(said).value_or(0);
    while (!said.empty() && said.front() == ' ') said.remove_prefix(1);
    return PlaceParts{ErrorLocation{path, *number, KindOfWord(said).value_or(ReportKind::kError)},
                      column, said};
  }
  return std::nullopt;
}

// javac's line under the source excerpt: blanks and tabs, then "^".
std::optional<int32_t> CaretLineColumn(std::string_view line) {
  const size_t caret = line.find_first_not_of(" \t");
  if (caret == std::string_view::npos || line[caret] != '^') return std::nullopt;
  if (line.find_first_not_of(" \t", caret + 1) != std::string_view::npos) return std::nullopt;
  return static_cast<int32_t>(caret + 1);
}

}  // namespace

std::optional<ErrorLocation> ParseErrorLine(std::string_view line) {
  if (const auto parts = ReadPlace(line)) return parts->location;
  return std::nullopt;
}

std::vector<ReportPlace> ReportPlaces(std::string_view report) {
  std::vector<ReportPlace> places;
  int index = 0;
  // The place line last read, and how many lines have followed it.
  int since_place = -1;
  ForEachLine(report, [&](std::string_view line) {
    if (const auto parts = ReadPlace(line)) {
      places.push_back({index, std::string(parts->location.path), parts->location.line,
                        parts->column, parts->location.kind, std::string(parts->said)});
      since_place = 0;
    } else if (since_place >= 0 && ++since_place == 2 && places.back().column == 0) {
      // The caret line follows the excerpt, one character under each of the
      // excerpt's (a tab under a tab), so its "^" is the column.
      places.back().column = CaretLineColumn(line).value_or(0);
    }
    ++index;
  });
  return places;
}

std::vector<ReportPlace> ReportStops(std::vector<ReportPlace> places) {
  std::erase_if(places, [](const ReportPlace& place) { return place.kind == ReportKind::kNote; });
  return places;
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
    if (const auto parts = ReadPlace(line); parts && parts->location.path == source_path) {
      lines.push_back({parts->location.line, parts->location.kind, std::string(parts->said)});
    }
  });
  // By line, the most serious kind first, in the report's order within a
  // kind; then one entry per line, the first.
  std::stable_sort(lines.begin(), lines.end(), [](const ReportedLine& a, const ReportedLine& b) {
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
