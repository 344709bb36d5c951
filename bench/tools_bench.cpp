// bramble-tools against the console tool that makes the same single pass,
// each run as a child process on the same generated Java source of 10 and
// 100 MB, side by side in rounds:
//   lines     vs  wc -l
//   brackets  vs  grep -c '{'
//   checksum  vs  cksum
//   summary   vs  grep -c -i -E of the declaration patterns (a watch)
// The figure is the processor time of the child (user and system, from
// wait4), so other work of a busy machine weighs on neither side. Beside
// the ratios, the peak resident memory of each bramble-tools command on the
// 100 MB file, which must not grow with the file.
//
// BRAMBLE_TOOLS_PROGRAM, when set, names another bramble-tools to time (an
// earlier build, for figures before and after a change).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "java_source.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"
#include "side_by_side.hpp"

extern char** environ;

namespace {

bench::ScratchFolder scratch("bramble-tools-bench");

const std::string& ToolsProgram() {
  static const std::string program = [] {
    const char* chosen = getenv("BRAMBLE_TOOLS_PROGRAM");
    return std::string(chosen && *chosen ? chosen : BRAMBLE_TOOLS);
  }();
  return program;
}

struct ChildRun {
  bool ok = false;
  double seconds = 0;  // processor time, user and system
};

// Runs arguments with the file appended, its output into a file of the
// scratch folder (not /dev/null: grep then stops at the first match).
ChildRun Run(std::vector<std::string> arguments, const std::string& file) {
  arguments.push_back(file);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string output = scratch.Path() + "/tool.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ChildRun run;
  if (error != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  // grep -c exits with 1 when it counts nothing; that is a run too.
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  run.seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return run;
}

// The peak resident memory of one run, as time(1) reports it: the peak that
// wait4 gives a child of posix_spawn counts the benchmark's own memory,
// which the child shared until it started the program. -1 when unknown.
int64_t PeakKilobytes(std::vector<std::string> arguments, const std::string& file) {
  const std::string report = scratch.Path() + "/peak.txt";
  arguments.insert(arguments.begin(), {"/usr/bin/time", "-f", "%M", "-o", report});
  if (!Run(arguments, file).ok) return -1;
  std::ifstream in(report);
  int64_t kilobytes = -1;
  in >> kilobytes;
  return kilobytes;
}

// The generated source of megabytes, made once; "" when it cannot be made.
const std::string& SourceOf(int megabytes) {
  static std::map<int, std::string> made;
  auto [at, fresh] = made.try_emplace(megabytes);
  if (!fresh) return at->second;
  if (scratch.Path().empty()) return at->second;
  const std::string path = scratch.Path() + "/Big" + std::to_string(megabytes) + ".java";
  try {
    bramble::WriteFileAtomic(path, bench::JavaSource(static_cast<size_t>(megabytes) << 20));
    at->second = path;
  } catch (const std::exception&) {
    // Left as "": the benchmark says it could not run.
  }
  return at->second;
}

struct Pair {
  const char* name;
  std::vector<std::string> ours;  // the arguments after the program
  std::vector<std::string> peer;
  const char* peer_text;
  Target target = {};  // none: a figure to watch
};

const std::vector<Pair>& Pairs() {
  static const std::vector<Pair> pairs = {
      {"lines", {"lines"}, {"wc", "-l"}, "wc -l", AtMost(1.5)},
      {"brackets", {"brackets"}, {"grep", "-c", "{"}, "grep -c '{'", AtMost(1.5)},
      {"checksum", {"checksum"}, {"cksum"}, "cksum", AtMost(1.5)},
      {"summary",
       {"summary"},
       {"grep", "-c", "-i", "-E", "(^|[ \t])(class|public|private|protected|package) "},
       "grep -c declarations"},
  };
  return pairs;
}

struct Figures {
  bool ok = true;
  bench::SideBySide seconds;  // off: the peer, on: bramble-tools
  int64_t peak_kilobytes = 0;
};

const Figures& FiguresOf(const Pair& pair, int megabytes) {
  static std::map<std::pair<std::string, int>, Figures> figures;
  auto [at, fresh] = figures.try_emplace({pair.name, megabytes});
  if (!fresh) return at->second;
  Figures& made = at->second;
  const std::string& file = SourceOf(megabytes);
  if (file.empty()) {
    made.ok = false;
    return made;
  }
  std::vector<std::string> ours = pair.ours;
  ours.insert(ours.begin(), ToolsProgram());
  made.seconds = bench::MedianSeconds(megabytes >= 100 ? 7 : 15, [&](bool on) {
    const ChildRun run = Run(on ? ours : pair.peer, file);
    made.ok = made.ok && run.ok;
    return run.seconds;
  });
  made.peak_kilobytes = PeakKilobytes(ours, file);
  if (megabytes >= 100) {
    char line[128];
    std::snprintf(
        line, sizeof line, "%-52s %6.1f %s",
        ("peak memory, bramble-tools " + std::string(pair.name) + " (100 MB), MB:").c_str(),
        static_cast<double>(made.peak_kilobytes) / 1024, "(under 16)");
    AddSummaryLine(line);
  }
  return made;
}

void BM_Tool(benchmark::State& state, const Pair* pair, int megabytes, bool ours) {
  const Figures& figures = FiguresOf(*pair, megabytes);
  if (!figures.ok) {
    state.SkipWithError("a run failed, or the source could not be made");
    return;
  }
  bench::Report(state, figures.seconds, ours);
  state.counters["peak_mb"] = static_cast<double>(figures.peak_kilobytes) / 1024;
}

// The names the runs get, kept for the ratio rows, which hold pointers.
std::deque<std::string>& Names() {
  static std::deque<std::string> names;
  return names;
}

const bool kToolRows = [] {
  std::vector<RatioRow> rows;
  for (const int megabytes : {10, 100}) {
    for (const Pair& pair : Pairs()) {
      const std::string base =
          "BM_Tools/" + std::string(pair.name) + "_" + std::to_string(megabytes) + "MB/";
      for (const bool ours : {false, true}) {
        benchmark::RegisterBenchmark((base + (ours ? "ours" : "peer")).c_str(), BM_Tool, &pair,
                                     megabytes, ours)
            ->Apply(bench::SideBySideRuns);
      }
      Names().push_back("bramble-tools " + std::string(pair.name) + " / " + pair.peer_text + " (" +
                        std::to_string(megabytes) + " MB):");
      const char* text = Names().back().c_str();
      Names().push_back(base + "ours/iterations:1/manual_time");
      const char* measured = Names().back().c_str();
      Names().push_back(base + "peer/iterations:1/manual_time");
      rows.push_back({text, measured, Names().back().c_str(), pair.target});
    }
  }
  return AddRatioRows(rows);
}();

}  // namespace
