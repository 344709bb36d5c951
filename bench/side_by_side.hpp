#pragma once
// Two ways of doing the same thing (syntax colours off and on) timed
// against each other on a busy machine: in rounds, each round each way
// once, in turn, and each way's figure is the median of its rounds, so a
// burst of other work weighs on both alike. The figures reach the summary
// through manual-time benchmarks that report them.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

struct SideBySide {
  double off = 0;  // seconds
  double on = 0;
};

// The seconds of processor time the calling thread spends on work (the
// window's work all runs on it). Unlike the clock on the wall, it leaves
// out the time other programs of a busy machine held the processor.
inline double Seconds(const std::function<void()>& work) {
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  const double start = now();
  work();
  return now() - start;
}

// run(on) prepares what it needs untimed and returns the seconds of the
// one timed run of that way.
inline SideBySide MedianSeconds(int rounds, const std::function<double(bool on)>& run) {
  // First runs of each way, untimed, so neither figure holds one-off costs
  // (buffers grown, fonts loaded, caches filled).
  for (int warm_up = 0; warm_up < 3; ++warm_up) {
    run(false);
    run(true);
  }
  std::vector<double> off, on;
  for (int round = 0; round < rounds; ++round) {
    off.push_back(run(false));
    on.push_back(run(true));
  }
  auto median = [](std::vector<double>& seconds) {
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    return seconds[seconds.size() / 2];
  };
  return {median(off), median(on)};
}

// A benchmark's one iteration, reporting the figure of its way.
inline void Report(benchmark::State& state, const SideBySide& figure, bool on) {
  for (auto _ : state) state.SetIterationTime(on ? figure.on : figure.off);
}

inline void SideBySideRuns(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}

}  // namespace bench
