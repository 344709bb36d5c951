// The bundled viewer's page reader on a 50 MB page, against the least any
// Java program does to get that page into memory as text:
//   appletviewer --parse-only page.html  (start the JVM, read the bytes,
//     decode them, find every APPLET tag and its PARAMs)
//   vs  java ReadPage page.html  (start the same JVM, read the bytes and
//     decode them into one String)
// Both start a JVM, which costs more than reading 50 MB does, so cat would
// be no measure of the reader; the difference between the two is the
// parsing. The page has what once made the reader slow: thousands of
// scripts, comments, unclosed elements and entities, and an applet with its
// PARAMs in every block, 100 000 in all.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "common/file_io.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"

namespace {

// Every file the benchmarks here make, removed with it when the run ends.
bench::ScratchFolder scratch("bramble-viewer-bench");

constexpr size_t kPageSize = 50u << 20;

// Reads the page the way the viewer's Page.read starts, and no further.
const char kReadPageSource[] = R"(import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

public class ReadPage {
  public static void main(String[] args) throws Exception {
    String text = new String(Files.readAllBytes(Path.of(args[0])), StandardCharsets.UTF_8);
    System.out.println(args[0] + ": " + text.length() + " characters");
  }
}
)";

// One block of the page; @ becomes its number.
const char kBlock[] =
    R"(<div class="para"><p>Text with <b>bold</b> and <a href="x.html?a=1&amp;b=2">a link</a>.
<script type="text/javascript">var s = "<applet code=Fake>"; if (a < b) end = '</scr' + 'ipt>';
</script>
<!-- an old version: <applet code=Hidden width=10 height=10></applet> -->
<STYLE>p { color: red; } /* <applet> */</STYLE>
<applet code="demo/Probe@.class" codebase="classes" archive="lib.jar, more.jar" width=200
 height=100 name=a@>
<param name=greeting value="hi &amp; there &#233;"><param name=Record value='/tmp/x@'></applet>
<li>an item never closed <td>a cell <input value="a > b">
)";

// The page, the reader program and the environment both run with, made once.
struct Workspace {
  Workspace() {
    folder = scratch.NewFolder();
    std::string text;
    text.reserve(kPageSize + sizeof kBlock + 16);
    const std::string block = kBlock;
    for (int n = 0; text.size() < kPageSize; ++n) {
      for (char c : block) text += c == '@' ? std::to_string(n) : std::string(1, c);
      ++applets;
    }
    page = folder + "page.html";
    bramble::WriteFileAtomic(page, text);
    bramble::WriteFileAtomic(folder + "ReadPage.java", kReadPageSource);
    compiled = bench::RunToFile({BRAMBLE_JAVAC, "-d", folder, folder + "ReadPage.java"},
                                folder + "javac.log", true) == 0;
    // The launcher then runs the java the build used, the one ReadPage runs on.
    for (char** entry = environ; *entry; ++entry) {
      std::string variable = *entry;
      if (variable.rfind("JAVA_HOME=", 0) != 0 && variable.rfind("BRAMBLE_JAVA=", 0) != 0 &&
          variable.rfind("JAVA_TOOL_OPTIONS=", 0) != 0) {
        environment.push_back(variable);
      }
    }
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder, page;
  int applets = 0;
  bool compiled = false;
  std::vector<std::string> environment;
};

Workspace& Space() {
  static Workspace space;
  return space;
}

void BM_ViewerParsesPage(benchmark::State& state) {
  Workspace& space = Space();
  const std::string output = space.folder + "parse.out";
  const std::string expected = space.page + ": " + std::to_string(space.applets) + " applets\n";
  for (auto _ : state) {
    bench::RunToFile({BRAMBLE_VIEWER, "--parse-only", space.page}, output, true, space.environment);
  }
  auto said = bramble::ReadFileBytes(output);
  if (!said || std::string(said->begin(), said->end()) != expected) {
    state.SkipWithError("the viewer did not count the page's applets");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPageSize));
}

void BM_JavaReadsPage(benchmark::State& state) {
  Workspace& space = Space();
  if (!space.compiled) {
    state.SkipWithError("javac could not compile ReadPage");
    return;
  }
  for (auto _ : state) {
    bench::RunToFile({BRAMBLE_JAVA_RUNTIME, "-cp", space.folder, "ReadPage", space.page},
                     space.folder + "read.out", true, space.environment);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPageSize));
}

BENCHMARK(BM_JavaReadsPage)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerParsesPage)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

const bool kViewerRatios = AddRatioRows({
    {"viewer parses a 50 MB page / java reads it:", "BM_ViewerParsesPage/iterations:5/real_time",
     "BM_JavaReadsPage/iterations:5/real_time", AtMost(3)},
});

}  // namespace
