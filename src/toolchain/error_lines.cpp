#include "toolchain/error_lines.hpp"

#include <algorithm>
#include <limits>

namespace bramble::toolchain {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits at the start of text as a number; nullopt for none or for more
// than a 32-bit signed number holds.
std::optional<int32_t> LeadingNumber(std::string_view text, size_t* digit_count = nullptr) {
  int64_t value = 0;
  size_t i = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  if (i == 0) return std::nullopt;
  if (digit_count) *digit_count = i;
  return static_cast<int32_t>(value);
}

constexpr std::string_view kSourceExtension = ".java";

}  // namespace

std::optional<ErrorLocation> ParseErrorLine(std::string_view line) {
  for (size_t colon = line.find(':'); colon != std::string_view::npos;
       colon = line.find(':', colon + 1)) {
    const std::string_view path = line.substr(0, colon);
    if (!path.ends_with(kSourceExtension)) continue;
    size_t digits = 0;
    const auto number = LeadingNumber(line.substr(colon + 1), &digits);
    const size_t after = colon + 1 + digits;
    if (number && after < line.size() && line[after] == ':') {
      return ErrorLocation{path, *number};
    }
  }
  return std::nullopt;
}

std::optional<int32_t> LineNumberAfterPath(std::string_view line, size_t path_length) {
  if (path_length + 1 > line.size()) return std::nullopt;
  return LeadingNumber(line.substr(path_length + 1));
}

std::vector<int32_t> ReportedLines(std::string_view report, std::string_view source_path) {
  std::vector<int32_t> lines;
  while (!report.empty()) {
    const size_t end = report.find_first_of("\r\n");
    const std::string_view line = report.substr(0, end);
    if (const auto location = ParseErrorLine(line); location && location->path == source_path) {
      lines.push_back(location->line);
    }
    if (end == std::string_view::npos) break;
    report.remove_prefix(end + 1);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

}  // namespace bramble::toolchain
