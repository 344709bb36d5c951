#pragma once
// The ratios the benchmark run prints at its end, each measured time held
// against the bare cost it is judged by. Every benchmark file adds its own
// rows, so the summary needs no list of them.
#include <string>
#include <vector>

struct RatioRow {
  const char* text;      // what is compared, as printed
  const char* measured;  // the benchmark run names ("BM_OpenProject/10")
  const char* against;
  const char* target;  // "(at most 1.5)", or "" for a figure to watch
};

std::vector<RatioRow>& RatioRows();

// At namespace scope: static const bool kRows = AddRatioRows({...});
bool AddRatioRows(std::vector<RatioRow> rows);

// A line printed after the ratios, for a figure that is no time ratio (a
// memory peak against a size).
void AddSummaryLine(std::string line);
std::vector<std::string>& SummaryLines();
