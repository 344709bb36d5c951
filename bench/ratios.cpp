/*
 * Gathers ratio rows and extra summary lines in two process-wide lists, and turns rows plus
 * measured run times into an aligned text table with a count of missed targets. MakeRatioTable
 * reads neither list: it works only on the rows and runs passed to it. A row must therefore be
 * added before its caller hands the list over.
 */
#include "ratios.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::vector<RatioRow>& RatioRows() {
  // Built on the first call, so static initialisers in other files can add rows whatever order
  // they run in.
  static std::vector<RatioRow> rows;
  return rows;
}

bool AddRatioRows(std::vector<RatioRow> rows) {
  RatioRows().insert(RatioRows().end(), rows.begin(), rows.end());
  return true;
}

std::vector<std::string>& SummaryLines() {
  static std::vector<std::string> lines;
  return lines;
}

void AddSummaryLine(std::string line) { SummaryLines().push_back(std::move(line)); }

namespace {

std::string Number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string TargetText(const Target& target) {
  switch (target.kind) {
    case Target::Kind::kAtMost:
      return "at most " + Number("%g", target.value);
    case Target::Kind::kAbout:
      return "about " + Number("%g", target.value);
    case Target::Kind::kWatch:
      break;
  }
  return "";
}

// kAbout bounds the ratio only from above, so one far below its target still passes.
bool Meets(const Target& target, double ratio) {
  switch (target.kind) {
    case Target::Kind::kAtMost:
      return ratio <= target.value;
    case Target::Kind::kAbout:
      return ratio <= target.value * kAboutSlack;
    case Target::Kind::kWatch:
      break;
  }
  return true;
}

// Why a run gave no time: "" when it gave one.
std::string Missing(const std::map<std::string, RunTime>& runs, const char* name) {
  const auto run = runs.find(name);
  if (run == runs.end()) return std::string("not run: ") + name + " filtered out";
  if (!run->second.skipped.empty()) {
    return std::string("not run: ") + name + " skipped (" + run->second.skipped + ")";
  }
  // Negated so that NaN is caught along with zero and negative times, which keeps them out of the
  // division.
  if (!(run->second.time > 0)) return std::string("not run: ") + name + " took no time";
  return "";
}

struct Cells {
  std::string text, ratio, target, verdict;
};

}  // namespace

RatioTable MakeRatioTable(const std::vector<RatioRow>& rows,
                          const std::map<std::string, RunTime>& runs) {
  RatioTable table;
  std::vector<Cells> cells = {{"ratio", "value", "target", "verdict"}};
  for (const RatioRow& row : rows) {
    Cells line{row.text, "-", TargetText(row.target), Missing(runs, row.measured)};
    // The measured run's reason wins when both runs lack a time.
    if (line.verdict.empty()) line.verdict = Missing(runs, row.against);
    if (line.verdict.empty()) {
      // Judged as printed, so that "1.20" is never a FAIL of "at most 1.2".
      const double ratio =
          std::round(runs.at(row.measured).time / runs.at(row.against).time * 100) / 100;
      line.ratio = Number("%.2f", ratio);
      // With "at most 1.2", 1.204 rounds to 1.20 and passes, while 1.206 rounds to 1.21 and fails.
      const bool met = Meets(row.target, ratio);
      line.verdict = row.target.kind == Target::Kind::kWatch ? "watch" : met ? "PASS" : "FAIL";
      // Rows without a time never get here, so they don't count as failed.
      if (!met) ++table.failed;
    }
    cells.push_back(std::move(line));
  }
  size_t text_width = 0, ratio_width = 0, target_width = 0;
  for (const Cells& line : cells) {
    text_width = std::max(text_width, line.text.size());
    ratio_width = std::max(ratio_width, line.ratio.size());
    target_width = std::max(target_width, line.target.size());
  }
  for (const Cells& line : cells) {
    // Ratios are right-aligned: under "value", "1.20" gets one leading space.
    table.text += line.text + std::string(text_width - line.text.size() + 2, ' ') +
                  std::string(ratio_width - line.ratio.size(), ' ') + line.ratio + "  " +
                  line.target + std::string(target_width - line.target.size() + 2, ' ') +
                  line.verdict + "\n";
  }
  return table;
}
