// Opening, saving and typing on large sources, each next to the bare cost
// it is measured against:
//   open project  vs  loading the same bytes into a bare QScintilla editor
//   save project  vs  writing the same files' bytes to disk in place
//                     (write + fdatasync, file by file)
//   one keystroke at 1 MB and at 10 MB (its cost must not grow with size)
//   a source that is one 10 MB line  vs  10 MB of ordinary lines, on a page
//                     shown at a normal size: opening it with the paint a
//                     person waits for, a keystroke at the end of the line,
//                     a repaint after scrolling
// The run ends with a summary of the ratios.
#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "common/platform.hpp"
#include "project/project_settings.hpp"
#include "shell/main_form.hpp"
#include "bench_form.hpp"
#include "ratios.hpp"
#include "silent_dialogs.hpp"
#include "ui/scintilla_page.hpp"

namespace {

using bramble::PageId;

// About size bytes of Java-looking statements, each written by format.
std::string Statements(size_t size, const char* format) {
  std::string text;
  text.reserve(size + 64);
  for (int i = 0; text.size() < size; ++i) {
    char statement[64];
    std::snprintf(statement, sizeof statement, format, i, i);
    text += statement;
  }
  return text;
}

// A source in 40-byte lines, LF breaks.
std::string MakeSource(size_t size) {
  return Statements(size, "    int v%07d = compute(%07d) + 1;\n");
}

// The same statements on one line, separated by blanks, as generated or
// minified code arrives; no line break at all, not even a final one.
std::string MakeOneLineSource(size_t size) {
  return Statements(size, "int v%07d = compute(%07d) + 1; ");
}

enum class Shape { kLines, kOneLine };

struct Project {
  std::string folder;
  std::string source_path;
  std::string bytes;  // the source file's
  // Every file of the project as it lies on disk: name and bytes.
  std::vector<std::pair<std::string, std::string>> files;
};

// The folders the run made, removed when it ends: each holds a 10 MB source.
std::vector<std::string>& MadeFolders() {
  static std::vector<std::string> folders;
  return folders;
}

// One project per size and shape, made once and kept for the whole run.
const Project& ProjectOf(size_t size, Shape shape = Shape::kLines) {
  static std::map<std::pair<size_t, Shape>, Project> projects;
  auto it = projects.find({size, shape});
  if (it != projects.end()) return it->second;
  Project project;
  char pattern[] = "/tmp/bramble-bench-XXXXXX";
  project.folder = std::string(mkdtemp(pattern)) + "/";
  MadeFolders().push_back(project.folder);
  project.source_path = project.folder + "Big.java";
  project.bytes = shape == Shape::kLines ? MakeSource(size) : MakeOneLineSource(size);
  bramble::WriteFileAtomic(project.source_path, project.bytes);
  for (const char* ext : {".err", ".html", ".log"}) {
    bramble::WriteFileAtomic(project.folder + "Big" + ext, "one line\n");
  }
  bramble::WriteProjectSettingsFile(project.folder + "Big.jps",
                                    bramble::ProjectSettings::Defaults(), {});
  for (const char* ext : {".java", ".err", ".html", ".log", ".jps"}) {
    const std::string name = std::string("Big") + ext;
    project.files.emplace_back(name, *bramble::ReadFileBytes(project.folder + name));
  }
  return projects.emplace(std::pair{size, shape}, std::move(project)).first->second;
}

struct Form : bench::BenchForm<> {
  // Typing happens at the end of the text, where a scan from the start of
  // the text would cost the most.
  void OpenWithCaretAtEnd(const Project& project) {
    form.Project().LoadProject(project.source_path, bramble::project::Reporting::kCollected);
    source.SetSelection(source.Length(), 0);
  }
};

int64_t Megabytes(const benchmark::State& state) { return state.range(0) << 20; }

void BM_BareScintillaLoad(benchmark::State& state) {
  const Project& project = ProjectOf(Megabytes(state));
  QsciScintilla editor;
  for (auto _ : state) {
    const auto bytes = bramble::ReadFileBytes(project.source_path);
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes->size(), bytes->data());
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    benchmark::DoNotOptimize(editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  }
  state.SetBytesProcessed(state.iterations() * project.bytes.size());
}

void BM_OpenProject(benchmark::State& state) {
  const Project& project = ProjectOf(Megabytes(state));
  Form f;
  for (auto _ : state) {
    f.form.Project().LoadProject(project.source_path, bramble::project::Reporting::kCollected);
    benchmark::DoNotOptimize(f.source.Length());
  }
  state.SetBytesProcessed(state.iterations() * project.bytes.size());
}

// The bare cost a save is held against: the same bytes, file by file, each
// written over its old copy in place and flushed to disk.
void BM_WriteBytes(benchmark::State& state) {
  const Project& project = ProjectOf(Megabytes(state));
  for (auto _ : state) {
    for (const auto& [name, bytes] : project.files) {
      const std::string path = project.folder + "plain-" + name;
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      ::fdatasync(fd);
      ::close(fd);
    }
  }
  state.SetBytesProcessed(state.iterations() * project.bytes.size());
}

// The all-or-nothing write of the source's bytes alone, to show how much
// of a save is the replacement of its largest file.
void BM_WriteFileAtomic(benchmark::State& state) {
  const Project& project = ProjectOf(Megabytes(state));
  const std::string path = project.folder + "atomic.out";
  for (auto _ : state) bramble::WriteFileAtomic(path, project.bytes);
  state.SetBytesProcessed(state.iterations() * project.bytes.size());
}

// The line-break conversion a save of an LF file does, alone.
void BM_ConvertLineBreaks(benchmark::State& state) {
  const Project& project = ProjectOf(Megabytes(state));
  const std::string page = bramble::ToPageText(project.bytes);
  for (auto _ : state) {
    benchmark::DoNotOptimize(bramble::FromPageText(page, bramble::LineBreak::kLf));
  }
  state.SetBytesProcessed(state.iterations() * project.bytes.size());
}

void BM_SaveProject(benchmark::State& state) {
  const Project& project = ProjectOf(Megabytes(state));
  Form f;
  f.form.Project().LoadProject(project.source_path, bramble::project::Reporting::kCollected);
  for (auto _ : state) {
    f.form.SetModified(false);
    f.form.Project().Save1Click();
  }
  state.SetBytesProcessed(state.iterations() * project.bytes.size());
}

// One typed character at the end of the text, as the window delivers it:
// key down, the edit (change handling and caret panel), key up.
void BM_Keystroke(benchmark::State& state) {
  Form f;
  f.OpenWithCaretAtEnd(ProjectOf(Megabytes(state)));
  const bramble::KeyStroke stroke{bramble::Key::kOther};
  for (auto _ : state) {
    f.form.PageEvents().EditorKeyDown(PageId::kSource, stroke);
    f.source.ReplaceSelection("x");
    f.form.PageEvents().EditorKeyUp(PageId::kSource, stroke);
  }
}

// The logic's share of a keystroke alone: the handlers a typed character
// runs (key down, change handling, selection change, caret panel, key up)
// on the real page, without the editor's own insertion.
void BM_KeystrokeLogic(benchmark::State& state) {
  Form f;
  f.OpenWithCaretAtEnd(ProjectOf(Megabytes(state)));
  const bramble::KeyStroke stroke{bramble::Key::kOther};
  for (auto _ : state) {
    f.form.PageEvents().EditorKeyDown(PageId::kSource, stroke);
    f.form.PageEvents().PageTextChanged(PageId::kSource);
    f.form.PageEvents().PageSelectionChanged(PageId::kSource);
    f.form.PageEvents().EditorKeyUp(PageId::kSource, stroke);
  }
}

// The source page as the window has it: shown at a normal size, its keys
// forwarded to the form's handlers. The other pages stay hidden, as pages
// behind the source tab are.
struct ShownForm : Form {
  ShownForm() {
    source.resize(kWidth, kHeight);
    source.show();
    source.SetKeyHandler([this](bramble::KeyStroke stroke, bool pressed) {
      if (pressed) {
        form.PageEvents().EditorKeyDown(PageId::kSource, stroke);
      } else {
        form.PageEvents().EditorKeyUp(PageId::kSource, stroke);
      }
    });
    Settle();
  }
  // What follows an event in the window: the posted notifications, then
  // the paint.
  void Settle() {
    QCoreApplication::processEvents();
    source.Repaint();
    QCoreApplication::processEvents();
  }
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 640;
};

constexpr size_t kSideBySideBytes = size_t{10} << 20;

// Opening the project until its source shows: the load and one paint.
void BM_OpenShown(benchmark::State& state, Shape shape) {
  const Project& project = ProjectOf(kSideBySideBytes, shape);
  ShownForm f;
  for (auto _ : state) {
    f.form.Project().LoadProject(project.source_path, bramble::project::Reporting::kCollected);
    f.Settle();
  }
  state.SetBytesProcessed(state.iterations() * project.bytes.size());
}

// One typed character at the end of the text, which for the one-line
// source is the end of its line, as the window delivers it: key press
// and release through the widget, then the paint that shows it.
void BM_TypeAtEnd(benchmark::State& state, Shape shape) {
  ShownForm f;
  f.OpenWithCaretAtEnd(ProjectOf(kSideBySideBytes, shape));
  f.source.ScrollCaretIntoView();
  f.Settle();
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&f.source, &press);
    QCoreApplication::sendEvent(&f.source, &release);
    f.Settle();
  }
}

// A repaint after moving the scroll bar along the text: across the one
// line, down the ordinary lines. Each step jumps a seventh of the range
// and a page, so the view lands all over the text as a dragged thumb does.
void BM_ScrollRepaint(benchmark::State& state, Shape shape) {
  ShownForm f;
  f.form.Project().LoadProject(ProjectOf(kSideBySideBytes, shape).source_path,
                               bramble::project::Reporting::kCollected);
  f.Settle();
  QScrollBar* bar =
      shape == Shape::kOneLine ? f.source.horizontalScrollBar() : f.source.verticalScrollBar();
  // The editor widens its horizontal range on a timer after the paint that
  // saw the line.
  QElapsedTimer waited;
  waited.start();
  while (bar->maximum() <= 10 * bar->pageStep() && waited.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  if (bar->maximum() <= 10 * bar->pageStep()) {
    state.SkipWithError("the scroll bar has no range to move along");
    return;
  }
  for (auto _ : state) {
    const int range = bar->maximum() - bar->minimum() + 1;
    bar->setValue(bar->minimum() +
                  (bar->value() - bar->minimum() + range / 7 + bar->pageStep()) % range);
    f.Settle();
  }
}

BENCHMARK(BM_BareScintillaLoad)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytes)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileAtomic)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertLineBreaks)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeLogic)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenShown, lines, Shape::kLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenShown, one_line, Shape::kOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeAtEnd, lines, Shape::kLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeAtEnd, one_line, Shape::kOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollRepaint, lines, Shape::kLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollRepaint, one_line, Shape::kOneLine)->Unit(benchmark::kMillisecond);

const bool kLargeSourceRatios = AddRatioRows({
    {"open project / bare QScintilla load (10 MB):", "BM_OpenProject/10",
     "BM_BareScintillaLoad/10", "(at most 1.5)"},
    {"save project / write the same bytes (10 MB):", "BM_SaveProject/10", "BM_WriteBytes/10",
     "(at most 1.5)"},
    {"keystroke logic at 10 MB / at 1 MB:", "BM_KeystrokeLogic/10", "BM_KeystrokeLogic/1",
     "(about 1)"},
    {"whole keystroke at 10 MB / at 1 MB:", "BM_Keystroke/10", "BM_Keystroke/1", ""},
    {"open and paint, one 10 MB line / 10 MB of lines:", "BM_OpenShown/one_line",
     "BM_OpenShown/lines", "(at most 2)"},
    {"keystroke at the end, one line / lines:", "BM_TypeAtEnd/one_line", "BM_TypeAtEnd/lines",
     ""},
    {"repaint after scrolling, one line / lines:", "BM_ScrollRepaint/one_line",
     "BM_ScrollRepaint/lines", ""},
});

// Keeps each run's time so the ratios can be printed at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark.
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times_[run.run_name.str()] = run.GetAdjustedRealTime();
    }
  }
  void Summary() const {
    std::printf("\n");
    for (const RatioRow& row : RatioRows()) {
      const auto x = times_.find(row.measured), y = times_.find(row.against);
      const double ratio = x == times_.end() || y == times_.end() ? -1.0 : x->second / y->second;
      std::printf("%-52s %6.2f %s\n", row.text, ratio, row.target);
    }
    for (const std::string& line : SummaryLines()) std::printf("%s\n", line.c_str());
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Summary();
  benchmark::Shutdown();
  std::error_code ignored;
  for (const std::string& folder : MadeFolders()) std::filesystem::remove_all(folder, ignored);
  return 0;
}
