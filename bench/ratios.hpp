#pragma once
// The ratios the benchmark run prints at its end, each measured time held
// against the bare cost it is judged by and against its target. Every
// benchmark file adds its own rows, so the summary needs no list of them.
#include <map>
#include <string>
#include <vector>

// What a ratio is held to. kAbout is for a cost that must not grow (a
// larger input against a smaller one): a ratio below the value is no
// fault, and up to kAboutSlack times it is the noise of a busy machine.
struct Target {
  enum class Kind { kWatch, kAtMost, kAbout };
  Kind kind = Kind::kWatch;
  double value = 0;
};
inline constexpr double kAboutSlack = 1.2;
constexpr Target AtMost(double bound) { return {Target::Kind::kAtMost, bound}; }
constexpr Target About(double value) { return {Target::Kind::kAbout, value}; }

struct RatioRow {
  const char* text;      // what is compared, as printed
  const char* measured;  // the benchmark run names ("BM_OpenProject/10")
  const char* against;
  Target target = {};  // none: a figure to watch
};

std::vector<RatioRow>& RatioRows();

// At namespace scope: static const bool kRows = AddRatioRows({...});
bool AddRatioRows(std::vector<RatioRow> rows);

// A line printed after the ratios, for a figure that is no time ratio (a
// memory peak against a size).
void AddSummaryLine(std::string line);
std::vector<std::string>& SummaryLines();

// What a benchmark run left for the table: its time per iteration, or why
// it has none.
struct RunTime {
  double time = 0;
  std::string skipped;  // the benchmark's own message when it skipped
};

struct RatioTable {
  std::string text;  // aligned, a line a row, under a heading
  int failed = 0;    // rows whose ratio missed its target
};

// The table of rows, each run looked up by name in runs: a row one of
// whose runs is missing (filtered out) or skipped says so.
RatioTable MakeRatioTable(const std::vector<RatioRow>& rows,
                          const std::map<std::string, RunTime>& runs);
