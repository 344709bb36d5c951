// The source scans on a generated 10 MB Java source, each next to the
// single-pass console tool doing the same pass over the same file, run as a
// child process in the same run:
//   source summary        vs  grep -c -i -E of the declaration patterns
//   walking Next Method   vs  the same grep (every declaration line, in turn)
//   bracket count         vs  grep -c of the bracket characters
//   line count            vs  wc -l
//   code checksum         vs  a zlib CRC-32 of the file (python3 -c)
// The editor's commands run as a person runs them: TMainForm's menu click on
// the real editor pages. A watch row holds the checksum against a bare
// CRC-32 of the whole text in this process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_form.hpp"
#include "common/crc32.hpp"
#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "common/pages.hpp"
#include "editor/navigation.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"
#include "shell/main_form.hpp"
#include "silent_dialogs.hpp"
#include "tools/source_tools.hpp"
#include "ui/scintilla_page.hpp"

extern char** environ;

namespace {

constexpr size_t kSourceSize = 10u << 20;

// One class of an applet-like source: comments, fields, methods with
// strings and nested blocks; about one declaration in eight lines.
std::string ClassText(int n) {
  const std::string i = std::to_string(n);
  return "/**\n"
         " * Part " +
         i +
         " of the generated source. It draws a (public) greeting\n"
         " * and keeps a private count; none of these words is code.\n"
         " */\n"
         "public class Greeting" +
         i +
         " extends java.applet.Applet {\n"
         "    private int count = " +
         i +
         "; // how often it was drawn\n"
         "    protected String label = \"public " +
         i +
         " {not code}\";\n"
         "\n"
         "    public void init() {\n"
         "        setBackground(java.awt.Color.white);\n"
         "        values = new int[" +
         i +
         " % 7 + 1];\n"
         "    }\n"
         "\n"
         "    public void paint(java.awt.Graphics g) {\n"
         "        for (int k = 0; k < values.length; k++) {\n"
         "            values[k] = values[k] * 2 + count; /* doubled */\n"
         "            g.drawString(label + \" \" + k, 10, 20 + k * 12);\n"
         "        }\n"
         "        count++;\n"
         "    }\n"
         "\n"
         "\tprivate static int sum(int a, int b) {\n"
         "\t\treturn a + b;\n"
         "\t}\n"
         "}\n"
         "\n";
}

// The folder of the generated source, removed with it when the run ends.
bench::ScratchFolder scratch("bramble-scan-bench");

struct Source {
  std::string folder;
  std::string path;
  std::string page_text;  // as the editor holds it: CR LF breaks
};

const Source& TheSource() {
  static const Source source = [] {
    Source made;
    made.folder = scratch.NewFolder();
    made.path = made.folder + "Big.java";
    std::string bytes;
    bytes.reserve(kSourceSize + 2048);
    for (int n = 0; bytes.size() < kSourceSize; ++n) bytes += ClassText(n);
    bramble::WriteFileAtomic(made.path, bytes);
    made.page_text = bramble::ToPageText(bytes);
    return made;
  }();
  return source;
}

// Runs a console tool with its output into a file and waits for it. Not
// /dev/null: grep then stops at the first match.
void RunTool(const std::vector<std::string>& arguments) {
  const std::string output = TheSource().folder + "tool.out";
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

// The main form on the real editor pages, holding the source. The summary
// form answers "no jump" at once.
struct Editor : bench::BenchForm<> {
  Editor() : BenchForm(TheSource().folder + "bramble") {
    forms.Register<bramble::tools::SummaryRequest>(
        [this](const bramble::tools::SummaryRequest& request) {
          entries = request.entries.size();
          return std::optional<bramble::tools::SummaryResult>();
        });
    source.Load(TheSource().page_text);
  }
  size_t entries = 0;
};

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TheSource().page_text.size()));
}

void BM_SummaryCommand(benchmark::State& state) {
  Editor e;
  for (auto _ : state) e.form.MenuClick("SourceSummary1");
  state.counters["entries"] = static_cast<double>(e.entries);
  SetBytes(state);
}

// Ctrl+W from the first line until the caret stops: every declaration once.
void BM_WalkNextMethodCommand(benchmark::State& state) {
  Editor e;
  int64_t jumps = 0;
  for (auto _ : state) {
    e.source.SetSelection(0, 0);
    jumps = 0;
    for (int64_t before = -1; e.source.SelStart() != before; ++jumps) {
      before = e.source.SelStart();
      e.form.MenuClick("GotoNextMethod1");
    }
  }
  state.counters["jumps"] = static_cast<double>(jumps - 1);
  SetBytes(state);
}

// The walk's scans alone, without the jumps' caret, panel and SmartRef work.
void BM_WalkNextMethodScans(benchmark::State& state) {
  const std::string_view text = TheSource().page_text;
  for (auto _ : state) {
    int64_t from = 0;
    int64_t found = 0;
    while (const auto target = bramble::editor::NextDeclarationLine(text, from)) {
      ++found;
      const size_t end = text.find("\r\n", static_cast<size_t>(*target));
      if (end == std::string_view::npos) break;
      from = static_cast<int64_t>(end + 2);
    }
    benchmark::DoNotOptimize(found);
  }
  SetBytes(state);
}

void BM_BracketCountCommand(benchmark::State& state) {
  Editor e;
  for (auto _ : state) e.form.MenuClick("BracketCount1");
  SetBytes(state);
}

void BM_LineCountCommand(benchmark::State& state) {
  Editor e;
  for (auto _ : state) e.form.MenuClick("LineCount1");
  SetBytes(state);
}

void BM_CodeChecksumCommand(benchmark::State& state) {
  Editor e;
  for (auto _ : state) e.form.MenuClick("CodeChecksum1");
  SetBytes(state);
}

void BM_BareCrc32(benchmark::State& state) {
  const std::string& text = TheSource().page_text;
  for (auto _ : state) benchmark::DoNotOptimize(bramble::Crc32Of(text));
  SetBytes(state);
}

void BM_GrepDeclarations(benchmark::State& state) {
  const std::string& path = TheSource().path;
  for (auto _ : state) {
    RunTool({"grep", "-c", "-i", "-E", "(^|[ \t])(class|public|private|protected|package) ", path});
  }
  SetBytes(state);
}

void BM_GrepBrackets(benchmark::State& state) {
  const std::string& path = TheSource().path;
  for (auto _ : state) RunTool({"grep", "-c", "[][(){}]", path});
  SetBytes(state);
}

void BM_WcLines(benchmark::State& state) {
  const std::string& path = TheSource().path;
  for (auto _ : state) RunTool({"wc", "-l", path});
  SetBytes(state);
}

void BM_ZlibCrc32(benchmark::State& state) {
  const std::string& path = TheSource().path;
  for (auto _ : state) {
    RunTool({"python3", "-c",
             "import sys, zlib\nwith open(sys.argv[1], 'rb') as f: print(zlib.crc32(f.read()))",
             path});
  }
  SetBytes(state);
}

BENCHMARK(BM_GrepDeclarations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkNextMethodCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkNextMethodScans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepBrackets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BracketCountCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCountCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeChecksumCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCrc32)->Unit(benchmark::kMillisecond);

const bool kScannerRatios = AddRatioRows({
    {"source summary / grep -c declarations (10 MB):", "BM_SummaryCommand", "BM_GrepDeclarations",
     AtMost(1.5)},
    {"walking Next Method, its scans / grep -c declarations:", "BM_WalkNextMethodScans",
     "BM_GrepDeclarations", AtMost(1.5)},
    // Each of the walk's jumps also moves, scrolls and reports the caret on
    // the real page, once per declaration (tens of thousands here). The
    // scroll lays the caret's new line out in the toolkit's text engine,
    // some 20 us a jump: a watch on the view's cost, with no target, since
    // grep's pass shows nothing.
    {"walking Next Method, whole commands / grep -c:", "BM_WalkNextMethodCommand",
     "BM_GrepDeclarations"},
    {"bracket count / grep -c brackets:", "BM_BracketCountCommand", "BM_GrepBrackets", AtMost(1.5)},
    {"line count / wc -l:", "BM_LineCountCommand", "BM_WcLines", AtMost(1.5)},
    {"code checksum / zlib CRC-32 of the file:", "BM_CodeChecksumCommand", "BM_ZlibCrc32",
     AtMost(1.5)},
    {"code checksum / bare CRC-32 of the text:", "BM_CodeChecksumCommand", "BM_BareCrc32"},
});

}  // namespace
