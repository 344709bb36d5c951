// The benchmark program: every benchmark file's runs, then one table of
// every ratio against its target. A ratio that misses its target is a
// figure to read, so the run still ends with status 0, unless
// --fail-on-target asks for status 1 then.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ratios.hpp"

namespace {

constexpr const char* kFailOnTarget = "--fail-on-target";

// Keeps each run's time, or why it has none, for the table at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark.
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      RunTime& time = runs_[run.run_name.str()];
      time.time = run.GetAdjustedRealTime();
      time.skipped = run.error_occurred ? run.error_message : "";
      if (run.error_occurred && time.skipped.empty()) time.skipped = "no reason given";
    }
  }
  // The table and the other figures; the count of ratios that missed.
  // Nothing when no benchmark ran (--benchmark_list_tests, a filter that
  // matched none).
  int Summary() const {
    if (runs_.empty()) return 0;
    const RatioTable table = MakeRatioTable(RatioRows(), runs_);
    std::printf("\n%s", table.text.c_str());
    for (const std::string& line : SummaryLines()) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return table.failed;
  }

 private:
  std::map<std::string, RunTime> runs_;
};

// Takes our own option out of the arguments before the benchmark library
// sees them, as it rejects what it does not know.
bool TakeOption(int& argc, char** argv, const char* option) {
  bool found = false;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], option) == 0) {
      found = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  const bool fail_on_target = TakeOption(argc, argv, kFailOnTarget);
  // The allocator set up as the editor's own main sets it up, so that the
  // memory figures are the editor's.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const int failed = reporter.Summary();
  benchmark::Shutdown();
  return fail_on_target && failed > 0 ? 1 : 0;
}
