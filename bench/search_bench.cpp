// Find Next and Replace All on a generated 10 MB Java source, each beside
// the single-pass Unix tool doing the same pass over the same file, run as
// a child process in the same run:
//   walking Find Next through every match  vs  grep -c (grep -ci without case)
//   Replace All                            vs  sed 's/x/y/g' into a file
//   Replace All on 100 MB                  vs  Replace All on 10 MB (linear)
//   Replace All and Find Next on a shown page, with syntax colours and
//                                              without
// The commands run on the window's own page (QScintilla) through the form.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_form.hpp"
#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "common/memory_page.hpp"
#include "common/platform.hpp"
#include "java_source.hpp"
#include "project/project_settings.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"
#include "search/find_replace.hpp"
#include "search/find_text.hpp"
#include "shell/main_form.hpp"
#include "side_by_side.hpp"
#include "silent_dialogs.hpp"
#include "ui/scintilla_page.hpp"

extern char** environ;

namespace {

using bramble::PageId;

constexpr const char* kWord = "Graphics";
constexpr const char* kReplacement = "Graphics2D";

struct Source {
  std::string path;                      // the file the Unix tools read
  std::string page_text;                 // the page's bytes: CR LF breaks
  std::string out_path;                  // where sed writes
  int64_t lines_with_word = 0;           // with its case
  int64_t lines_with_word_any_case = 0;  // in any case
};

// The sources the run made, removed with it when the program ends.
bench::ScratchFolder scratch("bramble-search");

const Source& SourceOf(int megabytes) {
  static std::map<int, Source> sources;
  auto it = sources.find(megabytes);
  if (it != sources.end()) return it->second;
  Source source;
  const std::string file = bench::JavaSource(static_cast<size_t>(megabytes) << 20);
  source.path = scratch.NewFolder() + "Source.java";
  source.out_path = source.path + ".out";
  bramble::WriteFileAtomic(source.path, file);
  source.page_text = bramble::ToPageText(file);
  for (size_t at = file.find(kWord); at != std::string::npos; at = file.find(kWord, at + 1)) {
    ++source.lines_with_word;
  }
  const std::string lower = "graphics";
  for (size_t at = file.find(lower); at != std::string::npos; at = file.find(lower, at + 1)) {
    ++source.lines_with_word_any_case;
  }
  source.lines_with_word_any_case += source.lines_with_word;
  return sources.emplace(megabytes, std::move(source)).first->second;
}

// Runs a program found on PATH with its standard output into out_path and
// waits for it; its exit status.
int RunTool(const std::vector<std::string>& args, const std::string& out_path) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Boxes counted rather than shown: a walk ends at its stop box.
class CountingDialogs : public bench::SilentDialogs {
 public:
  void Stop(const std::string&) override { ++stops; }
  int stops = 0;
};

using Form = bench::BenchForm<CountingDialogs>;

// A form with the source on its Source Code page; made per benchmark, as
// its editors must go before the application does.
std::unique_ptr<Form> FormWith(const Source& source) {
  auto form = std::make_unique<Form>();
  form->source.Load(source.page_text);
  return form;
}

int64_t Matches(const Source& source, bool match_case) {
  return match_case ? source.lines_with_word : source.lines_with_word_any_case;
}

// ---- Find Next ----

// The command as F3 runs it, match after match: the search, the selection,
// scrolling the match into view and the caret panel, until the stop box.
void BM_FindNextCommandWalk(benchmark::State& state) {
  const bool match_case = state.range(0) != 0;
  const Source& source = SourceOf(10);
  const auto form = FormWith(source);
  bramble::search::FindReplace& search = form->form.FindReplace();
  search.SetFindDialog({kWord, {true, match_case, false}});
  int64_t found = 0;
  for (auto _ : state) {
    form->source.SetSelection(0, 0);
    const int stops = form->dialogs.stops;
    found = -1;
    while (form->dialogs.stops == stops) {
      search.FindNext1Click();
      ++found;
    }
  }
  if (found != Matches(source, match_case)) state.SkipWithError("the walk missed matches");
}

// Find Next's search on the window's page, match after match: from the
// selection, selecting each match, as the command does before it scrolls.
void BM_FindNextSearchWalk(benchmark::State& state) {
  const bool match_case = state.range(0) != 0;
  const Source& source = SourceOf(10);
  const auto form = FormWith(source);
  const bramble::search::FindOptions options{true, match_case, false};
  int64_t found = 0;
  for (auto _ : state) {
    form->source.SetSelection(0, 0);
    found = 0;
    while (bramble::search::FindInPage(form->source, kWord, options)) ++found;
  }
  if (found != Matches(source, match_case)) state.SkipWithError("the walk missed matches");
}

void BM_GrepCount(benchmark::State& state) {
  const bool match_case = state.range(0) != 0;
  const Source& source = SourceOf(10);
  for (auto _ : state) {
    RunTool({"grep", match_case ? "-c" : "-ci", kWord, source.path}, source.out_path);
  }
  const auto count = bramble::ReadFileBytes(source.out_path);
  if (!count || std::atoll(count->c_str()) != Matches(source, match_case)) {
    state.SkipWithError("grep counted otherwise");
  }
}

// ---- Replace All ----

// With match case, the pass sed makes.
void BM_ReplaceAll(benchmark::State& state) {
  const Source& source = SourceOf(static_cast<int>(state.range(0)));
  const auto form = FormWith(source);
  bramble::search::FindReplace& search = form->form.FindReplace();
  search.SetReplaceDialog({kWord, kReplacement, true, false});
  for (auto _ : state) {
    state.PauseTiming();
    form->source.Load(source.page_text);
    form->source.SetSelection(0, 0);
    state.ResumeTiming();
    search.ReplaceDialogReplace(bramble::search::ReplaceButton::kReplaceAll);
  }
  const int64_t grown = form->source.Length() - static_cast<int64_t>(source.page_text.size());
  if (grown != source.lines_with_word * 2) state.SkipWithError("Replace All missed matches");
}

void BM_Sed(benchmark::State& state) {
  const Source& source = SourceOf(10);
  const std::string script = std::string("s/") + kWord + "/" + kReplacement + "/g";
  for (auto _ : state) RunTool({"sed", script, source.path}, source.out_path);
}

// ---- syntax colours on and off, side by side ----

// The commands on the window's page shown at a normal size, each followed
// by the paint a person waits for, with the colours and without.
struct ColourSearchFigures {
  bench::SideBySide replace_all, find_next;
};

const ColourSearchFigures& ColourSearchFiguresOf() {
  static const ColourSearchFigures figures = [] {
    const Source& source = SourceOf(10);
    bench::Shown<Form> off, on;
    auto form = [&](bool colours) -> bench::Shown<Form>& { return colours ? on : off; };
    for (const bool c : {false, true}) {
      form(c).form.SettingsPage().ProjectSettingChanged(bramble::SettingField::kSyntaxColors,
                                                        {c ? 1 : 0, {}});
      form(c).form.FindReplace().SetReplaceDialog({kWord, kReplacement, true, false});
      form(c).form.FindReplace().SetFindDialog({kWord, {true, true, false}});
    }
    ColourSearchFigures measured;
    // From the start of a fresh text, on one page with the colours turned
    // on or off for each round (two pages would keep their texts in
    // different memory, which showed as a difference of its own).
    measured.replace_all = bench::MedianSeconds(7, [&](bool c) {
      off.source.Load(source.page_text);
      off.form.SettingsPage().ProjectSettingChanged(bramble::SettingField::kSyntaxColors,
                                                    {c ? 1 : 0, {}});
      off.source.SetSelection(0, 0);
      bench::SettleStyled(off.source);
      return bench::Seconds([&] {
        off.form.FindReplace().ReplaceDialogReplace(bramble::search::ReplaceButton::kReplaceAll);
        bench::SettleStyled(off.source);
      });
    });
    off.form.SettingsPage().ProjectSettingChanged(bramble::SettingField::kSyntaxColors, {0, {}});
    // Match after match down the text, each shown in its colours.
    for (const bool c : {false, true}) {
      form(c).source.Load(source.page_text);
      form(c).source.SetSelection(0, 0);
      bench::SettleStyled(form(c).source);
    }
    measured.find_next = bench::MedianSeconds(201, [&](bool c) {
      return bench::Seconds([&] {
        form(c).form.FindReplace().FindNext1Click();
        bench::SettleStyled(form(c).source);
      });
    });
    return measured;
  }();
  return figures;
}

void BM_ColourReplaceAll(benchmark::State& state, bool colours) {
  bench::Report(state, ColourSearchFiguresOf().replace_all, colours);
}
void BM_ColourFindNext(benchmark::State& state, bool colours) {
  bench::Report(state, ColourSearchFiguresOf().find_next, colours);
}
BENCHMARK_CAPTURE(BM_ColourReplaceAll, off, false)->Apply(bench::SideBySideRuns);
BENCHMARK_CAPTURE(BM_ColourReplaceAll, on, true)->Apply(bench::SideBySideRuns);
BENCHMARK_CAPTURE(BM_ColourFindNext, off, false)->Apply(bench::SideBySideRuns);
BENCHMARK_CAPTURE(BM_ColourFindNext, on, true)->Apply(bench::SideBySideRuns);

const bool kColourSearchRatios = AddRatioRows({
    {"Replace All and paint, colours / none (10 MB):",
     "BM_ColourReplaceAll/on/iterations:1/manual_time",
     "BM_ColourReplaceAll/off/iterations:1/manual_time", AtMost(1.1)},
    {"Find Next and paint, colours / none (10 MB):",
     "BM_ColourFindNext/on/iterations:1/manual_time",
     "BM_ColourFindNext/off/iterations:1/manual_time", AtMost(1.1)},
});

BENCHMARK(BM_FindNextCommandWalk)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindNextSearchWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Both sizes are timed after a warm-up, so that neither figure holds a
// first run's one-off costs: the 10 MB one is the mean of many runs, the
// 100 MB one would otherwise be a single first run.
BENCHMARK(BM_ReplaceAll)
    ->Arg(10)
    ->Arg(100)
    ->MinWarmUpTime(1.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Sed)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kSearchRatios = AddRatioRows({
    {"Find Next's search, every match / grep -ci (10 MB):", "BM_FindNextSearchWalk/0/real_time",
     "BM_GrepCount/0/real_time", AtMost(1.5)},
    {"the same with match case / grep -c:", "BM_FindNextSearchWalk/1/real_time",
     "BM_GrepCount/1/real_time", AtMost(1.5)},
    // A watch on the view's cost per match, as for Next Method's whole walk.
    {"Find Next command, scrolling too / grep -ci:", "BM_FindNextCommandWalk/0/real_time",
     "BM_GrepCount/0/real_time"},
    {"Replace All / sed s/x/y/g into a file (10 MB):",
     "BM_ReplaceAll/10/min_warmup_time:1.000/real_time", "BM_Sed/real_time", AtMost(1.5)},
    {"Replace All on 100 MB / on 10 MB:", "BM_ReplaceAll/100/min_warmup_time:1.000/real_time",
     "BM_ReplaceAll/10/min_warmup_time:1.000/real_time", AtMost(11)},
});

}  // namespace
