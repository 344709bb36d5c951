#pragma once
// Where the compiler's report points: the lines of its output that name a
// place in a source file ("/home/a b/Hello.java:12: error: ';' expected"),
// and what each line is: an error, a warning or a note.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bramble::toolchain {

// What a report line says. A modern compiler prints warnings and notes on
// builds that succeed, so only errors are for jumping to.
enum class ReportKind { kError, kWarning, kNote };

struct ErrorLocation {
  std::string_view path;  // within the line read
  int32_t line = 0;       // 1-based, as the compiler counts
  // The word after the place ("error:", "warning:", "note:"); a place
  // without one is an error, as older compilers wrote them.
  ReportKind kind = ReportKind::kError;
  friend bool operator==(const ErrorLocation&, const ErrorLocation&) = default;
};

// A report line's file, line number and kind: the file is everything
// before the first ":<digits>:" whose text up to there ends in ".java", so
// a path may hold blanks and colons (even ":3:") of its own. nullopt for
// other lines (notes, the source excerpt, the caret line, counts) and for a
// number beyond 32 bits.
std::optional<ErrorLocation> ParseErrorLine(std::string_view line);

// The kind of any line that states something: a place's kind, or a line
// that starts with "error:", "warning:" or "note:" (any case) and names no
// place ("warning: [options] ...", "Note: Recompile with ..."). nullopt for
// the source excerpts, caret lines and counts between them.
std::optional<ReportKind> ReportLineKind(std::string_view line);

// How many lines of each kind a report holds.
struct ReportCounts {
  int errors = 0;
  int warnings = 0;
  int notes = 0;
  friend bool operator==(const ReportCounts&, const ReportCounts&) = default;
};
ReportCounts CountReportLines(std::string_view report);

// The status-bar text for a good compile: "Compiled: 1 warning", "Compiled:
// 3 warnings", "Compiled: 2 notes" when there are notes only, "Compiled"
// for other output (a verbose build), "" for an empty report.
std::string GoodCompileNote(const ReportCounts& counts, bool report_empty);

// The jump's own reading of the report's first line: skips the source
// path's length plus the colon behind it without comparing them, then reads
// the digits that follow. nullopt when there are none or the number does
// not fit 32 bits.
std::optional<int32_t> LineNumberAfterPath(std::string_view line, size_t path_length);

// A source line the report names, with the most serious kind it is named
// with and the message of the first place of that kind, as its mark is
// coloured.
struct ReportedLine {
  int32_t line = 0;  // 1-based
  ReportKind kind = ReportKind::kError;
  std::string message;  // what follows the place: "error: ';' expected"
  friend bool operator==(const ReportedLine&, const ReportedLine&) = default;
};

// The distinct 1-based source lines that the report names for source_path,
// in ascending order, each with its most serious kind and its message; one
// walk of the report, which may be large, keeping only the source's places.
std::vector<ReportedLine> ReportedLines(std::string_view report, std::string_view source_path);

// A place line of the report with what it says, for stepping through the
// report and for the message of a marked line.
struct ReportPlace {
  int report_line = 0;  // 0-based line of the report
  std::string path;
  int32_t line = 0;  // 1-based
  // 1-based, in characters: from the place ("Hello.java:3:14:") or else
  // from javac's caret line under the excerpt; 0 when the report gives none.
  int32_t column = 0;
  ReportKind kind = ReportKind::kError;
  std::string message;  // what follows the place: "error: ';' expected"
  friend bool operator==(const ReportPlace&, const ReportPlace&) = default;
};

// Every place line of the report, in its order.
std::vector<ReportPlace> ReportPlaces(std::string_view report);

// The places Next Error and Previous Error stop at: errors and warnings, in
// the report's order; a note only explains the line above it.
std::vector<ReportPlace> ReportStops(std::vector<ReportPlace> places);

// The first line of the report that places an error in source_path;
// nullopt when there is none.
std::optional<int32_t> FirstErrorLine(std::string_view report, std::string_view source_path);

// Calls visit(line) for each line of text, split at CR LF, LF or CR; a
// visitor that returns bool stops the walk by returning false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    if constexpr (std::is_same_v<std::invoke_result_t<Visit, std::string_view>, bool>) {
      if (!visit(text.substr(0, end))) return;
    } else {
      visit(text.substr(0, end));
    }
    if (end == std::string_view::npos) break;
    const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
}

}  // namespace bramble::toolchain
