// A source in Shift-JIS against the same text in UTF-8, side by side:
//   open project  Shift-JIS (detected, checked byte for byte, decoded)
//                 vs  the same text as a UTF-8 file
//   save project  Shift-JIS (encoded on the way)  vs  the UTF-8 save
// Both sources are 10 MB of statements with Japanese comments.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench_form.hpp"
#include "common/file_io.hpp"
#include "common/text_encoding.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"
#include "side_by_side.hpp"

namespace {

// Every file the benchmarks here make, removed with it when the run ends.
bench::ScratchFolder scratch("bramble-encoding-bench");

// About size bytes of statements, every one with a comment in Japanese.
std::string JapaneseSource(size_t size) {
  std::string text = "public class Clock {\n";
  for (int i = 0; text.size() < size; ++i) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "  int v%07d = compute(%07d) + 1; // 時計の針を一秒ずつ進めます\n", i, i);
    text += line;
  }
  return text + "}\n";
}

struct EncodedProject {
  std::string folder;
  std::string source_path;
};

// The project of one encoding ("" for UTF-8), made once for the run.
const EncodedProject& ProjectIn(const char* encoding) {
  static std::map<std::string, EncodedProject> projects;
  auto it = projects.find(encoding);
  if (it != projects.end()) return it->second;
  static const std::string text = JapaneseSource(10 << 20);
  EncodedProject project;
  project.folder = scratch.NewFolder();
  project.source_path = project.folder + "Clock.java";
  const bramble::TextEncoding* in = bramble::EncodingNamed(encoding);
  bramble::WriteFileAtomic(project.source_path, in ? bramble::EncodeText(*in, text) : text);
  for (const char* ext : {".err", ".html", ".log"}) {
    bramble::WriteFileAtomic(project.folder + "Clock" + ext, "one line\n");
  }
  return projects.emplace(encoding, std::move(project)).first->second;
}

// Open and save of each source, in rounds, each round each encoding in
// turn (see side_by_side.hpp); "on" is the Shift-JIS source.
struct EncodingFigures {
  bench::SideBySide open, save;
};

const EncodingFigures& Figures() {
  static const EncodingFigures figures = [] {
    constexpr int kRounds = 7;
    EncodingFigures measured;
    bench::BenchForm<> f;
    auto path = [](bool shift_jis) { return ProjectIn(shift_jis ? "Shift_JIS" : "").source_path; };
    measured.open = bench::MedianSeconds(kRounds, [&](bool shift_jis) {
      return bench::Seconds([&] {
        f.form.Project().LoadProject(path(shift_jis), bramble::project::Reporting::kCollected);
      });
    });
    measured.save = bench::MedianSeconds(kRounds, [&](bool shift_jis) {
      f.form.Project().LoadProject(path(shift_jis), bramble::project::Reporting::kCollected);
      f.form.SetModified(false);
      return bench::Seconds([&] { f.form.Project().Save1Click(); });
    });
    return measured;
  }();
  return figures;
}

void BM_OpenEncodedSource(benchmark::State& state, bool shift_jis) {
  bench::Report(state, Figures().open, shift_jis);
}
void BM_SaveEncodedSource(benchmark::State& state, bool shift_jis) {
  bench::Report(state, Figures().save, shift_jis);
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpenEncodedSource, utf8, false)->Apply(bench::SideBySideRuns);
BENCHMARK_CAPTURE(BM_OpenEncodedSource, shift_jis, true)->Apply(bench::SideBySideRuns);
BENCHMARK_CAPTURE(BM_SaveEncodedSource, utf8, false)->Apply(bench::SideBySideRuns);
BENCHMARK_CAPTURE(BM_SaveEncodedSource, shift_jis, true)->Apply(bench::SideBySideRuns);

namespace {
const bool kEncodingRatios = AddRatioRows({
    {"open Shift-JIS source / the same text as UTF-8 (10 MB):",
     "BM_OpenEncodedSource/shift_jis/iterations:1/manual_time",
     "BM_OpenEncodedSource/utf8/iterations:1/manual_time", AtMost(1.5)},
    {"save Shift-JIS source / the same text as UTF-8 (10 MB):",
     "BM_SaveEncodedSource/shift_jis/iterations:1/manual_time",
     "BM_SaveEncodedSource/utf8/iterations:1/manual_time", AtMost(1.5)},
});
}  // namespace
