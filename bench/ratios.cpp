#include "ratios.hpp"

std::vector<RatioRow>& RatioRows() {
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
