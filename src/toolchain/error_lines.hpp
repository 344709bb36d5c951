#pragma once
// Where the compiler's report points: the lines of its output that name a
// place in a source file ("/home/a b/Hello.java:12: error: ';' expected").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramble::toolchain {

struct ErrorLocation {
  std::string_view path;  // within the line read
  int32_t line = 0;       // 1-based, as the compiler counts
  friend bool operator==(const ErrorLocation&, const ErrorLocation&) = default;
};

// A report line's file and line number: the file is everything before the
// first ":<digits>:" whose text up to there ends in ".java", so a path may
// hold blanks and colons (even ":3:") of its own. nullopt for other lines
// (notes, the source excerpt, the caret line, counts) and for a number
// beyond 32 bits.
std::optional<ErrorLocation> ParseErrorLine(std::string_view line);

// The jump's own reading of the report's first line: skips the source
// path's length plus the colon behind it without comparing them, then reads
// the digits that follow. nullopt when there are none or the number does
// not fit 32 bits.
std::optional<int32_t> LineNumberAfterPath(std::string_view line, size_t path_length);

// The distinct 1-based source lines that the report names for source_path,
// in ascending order.
std::vector<int32_t> ReportedLines(std::string_view report, std::string_view source_path);

}  // namespace bramble::toolchain
