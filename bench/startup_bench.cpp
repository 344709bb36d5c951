// The logic's start: the settings file, the language file and the SmartRef
// lists, as the window's creation and its first showing read them, on
// MemoryPages. Each settings and language file is read in one pass, so
// with the shipped language file and a 1 MB settings file the start costs
// about what it costs with neither (the shipped SmartRef lists are there
// either way). Files too large to read (a 100 MB language file, 2 GB
// sparse ones) are refused by their size: time and peak memory stay those
// of a start without them.
//
// Needs no QApplication: only the logic runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/file_io.hpp"
#include "common/forms.hpp"
#include "common/memory_page.hpp"
#include "common/platform.hpp"
#include "process_memory.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"
#include "shell/main_form.hpp"
#include "silent_dialogs.hpp"

namespace {

// Every file the benchmarks here make, removed with it when the run ends.
bench::ScratchFolder scratch("bramble-startup-bench");

enum class Files {
  kNone,             // no settings file, no language file
  kShipped,          // the shipped language file and a 1 MB settings file
  kLanguage100Mb,    // a language file of 100 MB of lines
  kLanguage2GbHole,  // a sparse language file of 2 GB
  kSettings2GbHole,  // a sparse settings file of 2 GB
};

constexpr size_t kMegabyte = size_t{1} << 20;

// A settings file of about size bytes: what the editor keeps, behind the
// sections another program left in it, so a reader that scans for each key
// would cross the whole file every time.
std::string SettingsFile(size_t size) {
  std::string text;
  for (int section = 0; text.size() < size; ++section) {
    char line[96];
    std::snprintf(line, sizeof line, "[Other%05d]\n", section);
    text += line;
    for (int key = 0; key < 12; ++key) {
      std::snprintf(line, sizeof line, "Setting%02d=a value of some length, %d and %d\n", key,
                    section, key);
      text += line;
    }
  }
  text +=
      "[General]\nMaximize=0\nSnapOn=1\nMainAlpha=255\n[Paths]\nCompiler=/usr/bin/javac\n"
      "[RecentFiles]\n1=/home/ann/One.java\n2=/home/ann/Two.java\n[Macros]\n1=/home/ann/m.java\n";
  return text;
}

void Fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

// A folder holding a pretend executable's neighbours: the SmartRef lists,
// the viewer, and the settings and language files of one kind of start.
class StartFolder {
 public:
  explicit StartFolder(Files files) {
    folder_ = scratch.NewFolder();
    std::filesystem::create_directory(folder_ + "config");
    for (const char* list : {"bramble.ref", "bramble.lst"}) {
      std::filesystem::copy_file(std::string(BRAMBLE_DATA_DIR) + "/" + list, folder_ + list);
    }
    bramble::WriteFileAtomic(folder_ + "appletviewer", "");
    const std::string language = folder_ + "bramble.lng";
    const std::string settings = folder_ + "Bramble.ini";
    switch (files) {
      case Files::kNone:
        break;
      case Files::kShipped:
        std::filesystem::copy_file(std::string(BRAMBLE_DATA_DIR) + "/bramble.de.lng", language);
        bramble::WriteFileAtomic(settings, SettingsFile(kMegabyte));
        break;
      case Files::kLanguage100Mb: {
        std::string lines = "[File1]\nFile1.Caption=&Datei\n";
        while (lines.size() < 100 * kMegabyte) lines += ";" + std::string(62, 'x') + "\n";
        bramble::WriteFileAtomic(language, lines);
        break;
      }
      case Files::kLanguage2GbHole:
        Sparse(language, "[File1]\nFile1.Caption=&Datei\n");
        break;
      case Files::kSettings2GbHole:
        Sparse(settings, "[General]\nNoOptions=1\n");
        break;
    }
  }
  ~StartFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string Executable() const { return folder_ + "bramble"; }
  std::string ConfigFolder() const { return folder_ + "config"; }

 private:
  static void Sparse(const std::string& path, const std::string& head) {
    bramble::WriteFileAtomic(path, head);
    if (truncate(path.c_str(), off_t{2048} * static_cast<off_t>(kMegabyte)) != 0) Fail("truncate");
  }

  std::string folder_;
};

const StartFolder& FolderOf(Files files) {
  static std::map<Files, std::unique_ptr<StartFolder>> folders;
  auto& folder = folders[files];
  if (!folder) folder = std::make_unique<StartFolder>(files);
  return *folder;
}

// A box is expected here only for the files too large to read.
class CountingDialogs : public bench::SilentDialogs {
 public:
  void ErrorBox(const std::string&) override { ++boxes; }
  int boxes = 0;
};

// The start as the window runs it: made, created, shown once.
int StartUp(const StartFolder& folder) {
  setenv("XDG_CONFIG_HOME", folder.ConfigFolder().c_str(), 1);
  bramble::MemoryPage pages[bramble::kTextPageCount];
  CountingDialogs dialogs;
  bramble::FormRegistry forms;
  bramble::PosixPlatform platform(folder.Executable());
  bramble::TMainForm form({&pages[0], &pages[1], &pages[2], &pages[3]}, dialogs, forms, platform);
  form.FormCreate();
  form.FormShow({});
  benchmark::DoNotOptimize(form.Menus());
  return dialogs.boxes;
}

const char* const kNames[] = {"none", "shipped language, 1 MB settings", "100 MB language",
                              "2 GB sparse language", "2 GB sparse settings"};

constexpr Files kAllFiles[] = {Files::kNone, Files::kShipped, Files::kLanguage100Mb,
                               Files::kLanguage2GbHole, Files::kSettings2GbHole};

// A start takes a few milliseconds, and the differences that matter are a
// tenth of that, less than a busy machine's bursts. So the starts are timed
// in rounds, each round every kind of start once, and a kind's figure is the
// median of its rounds: a burst weighs on all kinds alike.
const std::map<Files, double>& MedianStartSeconds() {
  static const std::map<Files, double> medians = [] {
    constexpr int kRounds = 101;
    std::map<Files, std::vector<double>> seconds;
    for (const Files files : kAllFiles) StartUp(FolderOf(files));  // folders made, caches warm
    // A person's settings file was written when the editor last closed, not
    // a moment ago; a file changed within two seconds is read at every
    // read, since its change time could hide a second change.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    for (int round = 0; round < kRounds; ++round) {
      for (const Files files : kAllFiles) {
        const auto start = std::chrono::steady_clock::now();
        StartUp(FolderOf(files));
        seconds[files].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      }
    }
    std::map<Files, double> result;
    for (auto& [files, times] : seconds) {
      std::nth_element(times.begin(), times.begin() + kRounds / 2, times.end());
      result[files] = times[kRounds / 2];
    }
    return result;
  }();
  return medians;
}

void BM_StartUp(benchmark::State& state, Files files) {
  const int boxes = StartUp(FolderOf(files));
  for (auto _ : state) state.SetIterationTime(MedianStartSeconds().at(files));
  state.counters["boxes"] = boxes;
}

// What one start adds to the peak memory, in kilobytes.
void BM_StartUpPeakMemory(benchmark::State& state, Files files) {
  const StartFolder& folder = FolderOf(files);
  int64_t growth = 0;
  for (auto _ : state) {
    bench::ResetPeakMemory();
    const int64_t before = bench::StatusKilobytes("VmRSS");
    StartUp(folder);
    growth = bench::StatusKilobytes("VmHWM") - before;
  }
  state.counters["peak_growth_kb"] = static_cast<double>(growth);
  char line[128];
  const std::string what = std::string("start-up peak memory, ") + kNames[static_cast<int>(files)];
  std::snprintf(line, sizeof line, "%-52s %6lld KB", (what + ":").c_str(),
                static_cast<long long>(growth));
  AddSummaryLine(line);
}

void StartUpRuns(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}
BENCHMARK_CAPTURE(BM_StartUp, none, Files::kNone)->Apply(StartUpRuns);
BENCHMARK_CAPTURE(BM_StartUp, shipped, Files::kShipped)->Apply(StartUpRuns);
BENCHMARK_CAPTURE(BM_StartUp, language_100mb, Files::kLanguage100Mb)->Apply(StartUpRuns);
BENCHMARK_CAPTURE(BM_StartUp, language_2gb_sparse, Files::kLanguage2GbHole)->Apply(StartUpRuns);
BENCHMARK_CAPTURE(BM_StartUp, settings_2gb_sparse, Files::kSettings2GbHole)->Apply(StartUpRuns);
BENCHMARK_CAPTURE(BM_StartUpPeakMemory, none, Files::kNone)->Iterations(1);
BENCHMARK_CAPTURE(BM_StartUpPeakMemory, shipped, Files::kShipped)->Iterations(1);
BENCHMARK_CAPTURE(BM_StartUpPeakMemory, language_100mb, Files::kLanguage100Mb)->Iterations(1);
BENCHMARK_CAPTURE(BM_StartUpPeakMemory, language_2gb_sparse, Files::kLanguage2GbHole)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_StartUpPeakMemory, settings_2gb_sparse, Files::kSettings2GbHole)
    ->Iterations(1);

const bool kStartUpRatios = AddRatioRows({
    {"start-up, shipped language + 1 MB settings / none:",
     "BM_StartUp/shipped/iterations:1/manual_time", "BM_StartUp/none/iterations:1/manual_time",
     AtMost(1.1)},
    {"start-up, 100 MB language file / none:", "BM_StartUp/language_100mb/iterations:1/manual_time",
     "BM_StartUp/none/iterations:1/manual_time", About(1)},
    {"start-up, 2 GB sparse language file / none:",
     "BM_StartUp/language_2gb_sparse/iterations:1/manual_time",
     "BM_StartUp/none/iterations:1/manual_time", About(1)},
    {"start-up, 2 GB sparse settings file / none:",
     "BM_StartUp/settings_2gb_sparse/iterations:1/manual_time",
     "BM_StartUp/none/iterations:1/manual_time", About(1)},
});

}  // namespace
