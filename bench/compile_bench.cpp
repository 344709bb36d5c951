// The compile command's own cost, each next to the bare work it does:
//   Compile (Ctrl+F9) on a small applet with an error, up to the Error
//     Messages page loaded  vs  running the same javac command alone: the
//     first compile of a fresh form (nothing of the compiler's kit known
//     yet) and every later one
//   a compiler that prints 100 MB  vs  copying those bytes into a file plus
//     a bare page load of them; and the peak memory that compile adds,
//     against the report's size
#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_form.hpp"
#include "common/file_io.hpp"
#include "common/forms.hpp"
#include "common/platform.hpp"
#include "process_memory.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"
#include "shell/main_form.hpp"
#include "side_by_side.hpp"
#include "silent_dialogs.hpp"
#include "ui/scintilla_page.hpp"

extern char** environ;

namespace {

// Every file the benchmarks here make, removed with it when the run ends.
bench::ScratchFolder scratch("bramble-compile-bench");

using bramble::PageId;

constexpr size_t kLargeReport = 100u << 20;

const char* kBrokenApplet =
    "import java.applet.Applet;\n"
    "import java.awt.Graphics;\n"
    "public class Small extends Applet {\n"
    "  public void paint(Graphics g) { g.drawString(\"Hi\", 10, 10) }\n"
    "}\n";

// A folder of its own holding the settings file beside a pretend
// executable, so the person's own settings play no part.
struct Workspace {
  Workspace() {
    folder = scratch.NewFolder();
    std::filesystem::create_directory(folder + "config");
    setenv("XDG_CONFIG_HOME", (folder + "config").c_str(), 1);
    bramble::WriteFileAtomic(folder + "appletviewer", "");
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

Workspace& Space() {
  static Workspace space;
  return space;
}

// The window's logic on real editor pages, with its tools from Bramble.ini,
// which is written before the form reads it.
bool WriteSettings(const std::string& compiler) {
  bramble::WriteFileAtomic(Space().folder + "Bramble.ini", "[Paths]\nCompiler=" + compiler + "\n");
  return true;
}

struct Form {
  explicit Form(const std::string& compiler)
      : settings_written(WriteSettings(compiler)), window(Space().folder + "bramble") {
    window.form.FormShow({});
  }
  void Open(const std::string& name, const std::string& source_text) {
    const std::string base = Space().folder + name;
    bramble::WriteFileAtomic(base + ".java", source_text);
    for (const char* ext : {".err", ".html", ".log"}) bramble::WriteFileAtomic(base + ext, "");
    form.Project().LoadProject(base + ".java", bramble::project::Reporting::kCollected);
  }
  bool settings_written;
  bench::BenchForm<> window;
  bramble::TMainForm& form = window.form;
  ScintillaPage& errors = window.errors;
};

// Runs arguments with standard output and error in output_file, waiting
// for the end: the least a compile has to do.
void RunPlain(const std::vector<std::string>& arguments, const std::string& output_file) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

// The seconds on the clock on the wall that work takes: the compiler runs
// in a child, whose time the thread's own processor time leaves out.
double WallSeconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The compile command and the same javac command alone, in rounds (see
// side_by_side.hpp), as javac's own time varies more than the command
// adds; "on" is the compile command.
struct CompileFigures {
  bool ok = false;
  bench::SideBySide first, later;
};

const CompileFigures& Figures() {
  static const CompileFigures figures = [] {
    constexpr int kRounds = 9;
    CompileFigures measured;
    Form later("/usr/bin/javac");
    later.Open("Small", kBrokenApplet);
    const std::vector<std::string> command = later.form.Compiler().CompilerCommand();
    auto alone = [&] {
      return WallSeconds([&] { RunPlain(command, Space().folder + "plain.err"); });
    };
    bool shown = true;
    measured.first = bench::MedianSeconds(kRounds, [&](bool on) {
      if (!on) return alone();
      Form fresh("/usr/bin/javac");
      fresh.Open("Small", kBrokenApplet);
      const double seconds = WallSeconds([&] { fresh.form.MenuClick("Compile2"); });
      shown = shown && fresh.form.ActivePage() == PageId::kErrors;
      return seconds;
    });
    later.form.MenuClick("Compile2");
    measured.later = bench::MedianSeconds(kRounds, [&](bool on) {
      if (!on) return alone();
      later.form.PageControlChange(PageId::kSource);
      const double seconds = WallSeconds([&] { later.form.MenuClick("Compile2"); });
      shown = shown && later.form.ActivePage() == PageId::kErrors;
      return seconds;
    });
    measured.ok = shown;
    return measured;
  }();
  return figures;
}

void BM_Compile(benchmark::State& state, bool first, bool command) {
  const CompileFigures& figures = Figures();
  if (!figures.ok) return state.SkipWithError("the report was not shown");
  bench::Report(state, first ? figures.first : figures.later, command);
}

// About 100 MB of compiler-like report lines, in a file a fake compiler
// prints.
const std::string& LargeReportFile() {
  static const std::string path = [] {
    const std::string file = Space().folder + "large-report.txt";
    std::string text;
    text.reserve(kLargeReport + 128);
    for (int i = 0; text.size() < kLargeReport; ++i) {
      text += Space().folder + "Big.java:" + std::to_string(i % 50 + 1) +
              ": error: cannot find symbol number " + std::to_string(i) + "\n";
    }
    bramble::WriteFileAtomic(file, text);
    return file;
  }();
  return path;
}

std::string LargeReportCompiler() {
  const std::string script = Space().folder + "loud-javac";
  bramble::WriteFileAtomic(script, "#!/bin/sh\n[ \"$1\" = -version ] && exit 0\ncat \"" +
                                       LargeReportFile() + "\"\nexit 1\n");
  ::chmod(script.c_str(), 0755);
  return script;
}

void BM_LargeReportCompile(benchmark::State& state) {
  Form f(LargeReportCompiler());
  f.Open("Big", "class Big {}\n");
  for (auto _ : state) {
    f.form.MenuClick("Compile2");
    benchmark::DoNotOptimize(f.errors.Length());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLargeReport));
}

// The bare cost: the report's bytes copied into a file, then loaded into
// a bare editor.
void BM_LargeReportCopyAndLoad(benchmark::State& state) {
  const std::string& report = LargeReportFile();
  QsciScintilla editor;
  for (auto _ : state) {
    RunPlain({"/bin/cat", report}, Space().folder + "plain-large.err");
    const auto bytes = bramble::ReadFileBytes(Space().folder + "plain-large.err");
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes->size(), bytes->data());
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    benchmark::DoNotOptimize(editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLargeReport));
}

// What the first compile with a 100 MB report adds to the editor's peak
// memory, against the report's size. The peak starts afresh before it, so
// earlier benchmarks do not count.
void BM_LargeReportPeakMemory(benchmark::State& state) {
  double growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<Form>(LargeReportCompiler());
    f->Open("Big", "class Big {}\n");
    bench::ResetPeakMemory();
    const int64_t before = bench::StatusKilobytes("VmRSS");
    state.ResumeTiming();
    f->form.MenuClick("Compile2");
    state.PauseTiming();
    growth = static_cast<double>(bench::StatusKilobytes("VmHWM") - before) * 1024 / kLargeReport;
    f.reset();
    state.ResumeTiming();
  }
  state.counters["peak_growth_per_report_byte"] = growth;
  static char line[96];
  std::snprintf(line, sizeof line, "%-52s %6.2f %s",
                "peak memory growth / report size (100 MB):", growth, "(about 2 at most)");
  AddSummaryLine(line);
}

BENCHMARK_CAPTURE(BM_Compile, first_javac_alone, true, false)->Apply(bench::SideBySideRuns);
BENCHMARK_CAPTURE(BM_Compile, first_command, true, true)->Apply(bench::SideBySideRuns);
BENCHMARK_CAPTURE(BM_Compile, later_javac_alone, false, false)->Apply(bench::SideBySideRuns);
BENCHMARK_CAPTURE(BM_Compile, later_command, false, true)->Apply(bench::SideBySideRuns);
BENCHMARK(BM_LargeReportCopyAndLoad)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeReportCompile)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeReportPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool kCompileRatios = AddRatioRows({
    {"first compile of a fresh form / the same javac alone:",
     "BM_Compile/first_command/iterations:1/manual_time",
     "BM_Compile/first_javac_alone/iterations:1/manual_time", AtMost(1.1)},
    {"every later compile / the same javac alone:",
     "BM_Compile/later_command/iterations:1/manual_time",
     "BM_Compile/later_javac_alone/iterations:1/manual_time", AtMost(1.05)},
    {"compile with a 100 MB report / copy and bare load:", "BM_LargeReportCompile/iterations:3",
     "BM_LargeReportCopyAndLoad/iterations:3", AtMost(1.5)},
});

}  // namespace
