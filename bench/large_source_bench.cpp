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
//   syntax colours on  vs  off, on 10 MB and 50 MB of ordinary lines shown:
//                     opening, a keystroke at the start and at the end,
//                     a repaint after scrolling, and the first jump to the
//                     end until its colours show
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
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench_form.hpp"
#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "common/page_file.hpp"
#include "common/platform.hpp"
#include "java_source.hpp"
#include "process_memory.hpp"
#include "project/project_settings.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"
#include "shell/main_form.hpp"
#include "side_by_side.hpp"
#include "silent_dialogs.hpp"
#include "ui/long_line_layout.hpp"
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

// kJava: classes of small methods with their comments, as bench::JavaSource
// writes them.
enum class Shape { kLines, kOneLine, kJava };

struct Project {
  std::string folder;
  std::string source_path;
  std::string bytes;  // the source file's
  // Every file of the project as it lies on disk: name and bytes.
  std::vector<std::pair<std::string, std::string>> files;
};

// The projects' folders, removed with it when the run ends: each holds a
// 10 MB source.
bench::ScratchFolder scratch("bramble-bench");

// One project per size, shape and syntax colours setting, made once and
// kept for the whole run. The measures before the colour pairs time the
// plain page, as a page with a long line always is, so that their ratios
// hold one thing against another; the pairs time the colours.
const Project& ProjectOf(size_t size, Shape shape = Shape::kLines, bool syntax_colours = false) {
  static std::map<std::tuple<size_t, Shape, bool>, Project> projects;
  auto it = projects.find({size, shape, syntax_colours});
  if (it != projects.end()) return it->second;
  Project project;
  project.folder = scratch.Path() + "/" + std::to_string(projects.size()) + "/";
  std::filesystem::create_directories(project.folder);
  project.source_path = project.folder + "Big.java";
  project.bytes = shape == Shape::kLines     ? MakeSource(size)
                  : shape == Shape::kOneLine ? MakeOneLineSource(size)
                                             : bench::JavaSource(size);
  bramble::WriteFileAtomic(project.source_path, project.bytes);
  for (const char* ext : {".err", ".html", ".log"}) {
    bramble::WriteFileAtomic(project.folder + "Big" + ext, "one line\n");
  }
  bramble::ProjectSettings settings = bramble::ProjectSettings::Defaults();
  settings.SetNumber(bramble::SettingField::kSyntaxColors, syntax_colours ? 1 : 0);
  bramble::WriteProjectSettingsFile(project.folder + "Big.jps", settings, {});
  for (const char* ext : {".java", ".err", ".html", ".log", ".jps"}) {
    const std::string name = std::string("Big") + ext;
    project.files.emplace_back(name, *bramble::ReadFileBytes(project.folder + name));
  }
  return projects.emplace(std::tuple{size, shape, syntax_colours}, std::move(project))
      .first->second;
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

// What opening a project adds to the peak memory, against the least a bare
// editor needs for the same text: its bytes streamed from the file into
// room made once for the page's converted size (text and styles). The
// figure is the peak's growth over the resident size before the open.
double PeakGrowthBytes(const std::function<void()>& open) {
  bench::ResetPeakMemory();
  const int64_t before = bench::StatusKilobytes("VmRSS");
  open();
  return static_cast<double>(bench::StatusKilobytes("VmHWM") - before) * 1024;
}

void BM_OpenPeakMemory(benchmark::State& state) {
  const Project& project = ProjectOf(Megabytes(state));
  double growth = 0;
  for (auto _ : state) {
    Form f;
    growth = PeakGrowthBytes([&] {
      f.form.Project().LoadProject(project.source_path, bramble::project::Reporting::kCollected);
    });
  }
  state.counters["peak_growth_MB"] = growth / (1 << 20);
  state.SetIterationTime(growth / (1 << 20));  // the summary's ratio holds megabytes
}

void BM_BareScintillaPeakMemory(benchmark::State& state) {
  const Project& project = ProjectOf(Megabytes(state));
  double growth = 0;
  for (auto _ : state) {
    QsciScintillaBase editor;
    growth = PeakGrowthBytes([&] {
      std::optional<bramble::FilePieces> file = bramble::FilePieces::Open(project.source_path);
      editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
      // No change notifications: the editor's accessibility support would
      // count the characters up to each piece as it arrives.
      editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
      // One byte more than the text: an insertion that fills the room
      // exactly makes Scintilla move the text into a larger buffer.
      editor.SendScintilla(QsciScintillaBase::SCI_ALLOCATE,
                           bramble::PageTextSize(project.bytes) + 1);
      for (std::string_view piece = file->Next(); !piece.empty(); piece = file->Next()) {
        const std::string converted = bramble::ToPageText(piece);
        editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, converted.size(), converted.data());
      }
    });
  }
  state.counters["peak_growth_MB"] = growth / (1 << 20);
  state.SetIterationTime(growth / (1 << 20));
}

// The first character typed at the end of a freshly opened 10 MB source:
// the edit that may have to move the whole text into a larger buffer.
void BM_FirstKeystroke(benchmark::State& state) {
  const Project& project = ProjectOf(Megabytes(state));
  Form f;
  for (auto _ : state) {
    state.PauseTiming();
    f.OpenWithCaretAtEnd(project);
    state.ResumeTiming();
    f.source.ReplaceSelection("x");
  }
}

using ShownForm = bench::Shown<Form>;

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

// The editor component's own share of opening the one 10 MB line: a bare
// editor of the page's size, holding the line in the page's styles, lays it
// out for its first paint. Scintilla lays a line out whole before it paints
// any of it, so this is the least the open and paint of the line can cost.
void BM_BareOneLineFirstPaint(benchmark::State& state) {
  const Project& project = ProjectOf(kSideBySideBytes, Shape::kOneLine);
  for (auto _ : state) {
    state.PauseTiming();
    QsciScintillaBase editor;
    editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
    editor.SendScintilla(QsciScintillaBase::SCI_SETPOSITIONCACHE,
                         long_line_layout::kPositionCacheEntries);
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, project.bytes.size(),
                         project.bytes.data());
    long_line_layout::StyleText(editor, 0, static_cast<int64_t>(project.bytes.size()), true);
    editor.resize(ShownForm::kWidth, ShownForm::kHeight);
    state.ResumeTiming();
    editor.show();
    QCoreApplication::processEvents();
    editor.repaint();
  }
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

// ---- syntax colours on and off, side by side ----

struct ColourFigures {
  bench::SideBySide open, first_jump_to_end, type_at_end, type_at_start, scroll;
};

// A short statement typed on a line of its own, as the window delivers each
// key, with each key's paint after it.
void TypeAStatement(ShownForm& f) {
  constexpr struct {
    int code;
    const char* text;
  } kKeys[] = {{Qt::Key_X, "x"},
               {Qt::Key_Equal, "="},
               {Qt::Key_1, "1"},
               {Qt::Key_Semicolon, ";"},
               {Qt::Key_Return, "\r"}};
  for (const auto& key : kKeys) {
    const QString text = QString::fromLatin1(key.text);
    QKeyEvent press(QEvent::KeyPress, key.code, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key.code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&f.source, &press);
    QCoreApplication::sendEvent(&f.source, &release);
    bench::SettleTyped(f.source);
  }
}

void PutCaret(ShownForm& f, int64_t position) {
  f.source.SetSelection(position, 0);
  f.source.ScrollCaretIntoView();
  bench::SettleStyled(f.source);
}

// Two pages, one with the colours and one without, each given its project
// of megabytes, timed in turn. A figure is one open, one jump, one step of
// the scroll bar or one short statement typed (five keys).
const ColourFigures& ColourFiguresOf(int megabytes, Shape shape) {
  static std::map<std::pair<int, Shape>, ColourFigures> figures;
  if (auto it = figures.find({megabytes, shape}); it != figures.end()) return it->second;
  const size_t size = static_cast<size_t>(megabytes) << 20;
  const int load_rounds = megabytes >= 50 ? 5 : 15;
  constexpr int kStepRounds = 101;
  // Opening, on one page that loads the project with the colours and the
  // one without in turn, as their settings files say: two pages would each
  // keep their text in memory of their own, and a difference in where it
  // lies showed as a difference between them.
  ColourFigures measured;
  {
    ShownForm page;
    auto load = [&](bool colours) {
      page.form.Project().LoadProject(ProjectOf(size, shape, colours).source_path,
                                      bramble::project::Reporting::kCollected);
      bench::SettleStyled(page.source);
    };
    measured.open =
        bench::MedianSeconds(load_rounds, [&](bool c) { return bench::Seconds([&] { load(c); }); });
    // Until the end's colours show: the lexer's styling, in the paint and
    // in idle time, from the start of the text.
    measured.first_jump_to_end = bench::MedianSeconds(load_rounds, [&](bool c) {
      load(c);
      return bench::Seconds([&] { PutCaret(page, page.source.Length()); });
    });
  }
  // What follows needs a page of each kind, each with its state.
  ShownForm off, on;
  auto form = [&](bool colours) -> ShownForm& { return colours ? on : off; };
  for (const bool c : {false, true}) {
    form(c).form.Project().LoadProject(ProjectOf(size, shape, c).source_path,
                                       bramble::project::Reporting::kCollected);
    PutCaret(form(c), form(c).source.Length());
  }
  // Down the text, as a dragged thumb lands, until each view is coloured.
  measured.scroll = bench::MedianSeconds(kStepRounds, [&](bool c) {
    QScrollBar* bar = form(c).source.verticalScrollBar();
    const int range = bar->maximum() - bar->minimum() + 1;
    return bench::Seconds([&] {
      bar->setValue(bar->minimum() +
                    (bar->value() - bar->minimum() + range / 7 + bar->pageStep()) % range);
      bench::SettleStyled(form(c).source);
    });
  });
  for (const bool c : {false, true}) PutCaret(form(c), form(c).source.Length());
  measured.type_at_end = bench::MedianSeconds(
      kStepRounds, [&](bool c) { return bench::Seconds([&] { TypeAStatement(form(c)); }); });
  for (const bool c : {false, true}) PutCaret(form(c), 0);
  measured.type_at_start = bench::MedianSeconds(
      kStepRounds, [&](bool c) { return bench::Seconds([&] { TypeAStatement(form(c)); }); });
  return figures.emplace(std::pair{megabytes, shape}, measured).first->second;
}

void BM_ColourOpen(benchmark::State& state, int megabytes, Shape shape, bool colours) {
  bench::Report(state, ColourFiguresOf(megabytes, shape).open, colours);
}
void BM_ColourFirstJumpToEnd(benchmark::State& state, int megabytes, Shape shape, bool colours) {
  bench::Report(state, ColourFiguresOf(megabytes, shape).first_jump_to_end, colours);
}
void BM_ColourTypeAtEnd(benchmark::State& state, int megabytes, Shape shape, bool colours) {
  bench::Report(state, ColourFiguresOf(megabytes, shape).type_at_end, colours);
}
void BM_ColourTypeAtStart(benchmark::State& state, int megabytes, Shape shape, bool colours) {
  bench::Report(state, ColourFiguresOf(megabytes, shape).type_at_start, colours);
}
void BM_ColourScroll(benchmark::State& state, int megabytes, Shape shape, bool colours) {
  bench::Report(state, ColourFiguresOf(megabytes, shape).scroll, colours);
}

// Each measure on the Java source at 10 and 50 MB, and on the 10 MB of
// dense statements (a token every few characters, the most the colours
// have to draw).
#define COLOUR_PAIR(bm, name, mb, shape)                                             \
  BENCHMARK_CAPTURE(bm, off_##name, mb, shape, false)->Apply(bench::SideBySideRuns); \
  BENCHMARK_CAPTURE(bm, on_##name, mb, shape, true)->Apply(bench::SideBySideRuns)
#define COLOUR_PAIRS(bm)                     \
  COLOUR_PAIR(bm, java10, 10, Shape::kJava); \
  COLOUR_PAIR(bm, java50, 50, Shape::kJava); \
  COLOUR_PAIR(bm, dense10, 10, Shape::kLines)
COLOUR_PAIRS(BM_ColourOpen);
COLOUR_PAIRS(BM_ColourFirstJumpToEnd);
COLOUR_PAIRS(BM_ColourTypeAtEnd);
COLOUR_PAIRS(BM_ColourTypeAtStart);
COLOUR_PAIRS(BM_ColourScroll);
#undef COLOUR_PAIRS
#undef COLOUR_PAIR

#define COLOUR_ROW(text, bm, name, target)                    \
  RatioRow {                                                  \
    text, #bm "/on_" #name "/iterations:1/manual_time",       \
        #bm "/off_" #name "/iterations:1/manual_time", target \
  }
const bool kColourRatios = AddRatioRows({
    COLOUR_ROW("open and paint, colours / none (Java, 10 MB):", BM_ColourOpen, java10, AtMost(1.1)),
    COLOUR_ROW("open and paint, colours / none (Java, 50 MB):", BM_ColourOpen, java50, AtMost(1.1)),
    COLOUR_ROW("open and paint, colours / none (dense, 10 MB):", BM_ColourOpen, dense10, Target{}),
    COLOUR_ROW("keystroke at the end, colours / none (Java, 10 MB):", BM_ColourTypeAtEnd, java10,
               AtMost(1.1)),
    COLOUR_ROW("keystroke at the end, colours / none (Java, 50 MB):", BM_ColourTypeAtEnd, java50,
               AtMost(1.1)),
    COLOUR_ROW("keystroke at the end, colours / none (dense, 10 MB):", BM_ColourTypeAtEnd, dense10,
               Target{}),
    COLOUR_ROW("keystroke at the start, colours / none (Java, 10 MB):", BM_ColourTypeAtStart,
               java10, AtMost(1.1)),
    COLOUR_ROW("keystroke at the start, colours / none (Java, 50 MB):", BM_ColourTypeAtStart,
               java50, AtMost(1.1)),
    COLOUR_ROW("keystroke at the start, colours / none (dense, 10 MB):", BM_ColourTypeAtStart,
               dense10, Target{}),
    COLOUR_ROW("scroll step until coloured, colours / none (Java, 10 MB):", BM_ColourScroll, java10,
               AtMost(1.1)),
    COLOUR_ROW("scroll step until coloured, colours / none (Java, 50 MB):", BM_ColourScroll, java50,
               AtMost(1.1)),
    COLOUR_ROW("scroll step until coloured, colours / none (dense, 10 MB):", BM_ColourScroll,
               dense10, Target{}),
    COLOUR_ROW("first jump to the end until coloured, colours / none (Java, 10 MB):",
               BM_ColourFirstJumpToEnd, java10, Target{}),
    COLOUR_ROW("first jump to the end until coloured, colours / none (Java, 50 MB):",
               BM_ColourFirstJumpToEnd, java50, Target{}),
    COLOUR_ROW("first jump to the end until coloured, colours / none (dense, 10 MB):",
               BM_ColourFirstJumpToEnd, dense10, Target{}),
});
#undef COLOUR_ROW

BENCHMARK(BM_BareScintillaLoad)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytes)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileAtomic)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertLineBreaks)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeLogic)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstKeystroke)->Arg(10)->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenPeakMemory)->Arg(10)->Arg(50)->Iterations(1)->UseManualTime();
BENCHMARK(BM_BareScintillaPeakMemory)->Arg(10)->Arg(50)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_OpenShown, lines, Shape::kLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenShown, one_line, Shape::kOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOneLineFirstPaint)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeAtEnd, lines, Shape::kLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeAtEnd, one_line, Shape::kOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollRepaint, lines, Shape::kLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollRepaint, one_line, Shape::kOneLine)->Unit(benchmark::kMillisecond);

const bool kLargeSourceRatios = AddRatioRows({
    {"open project / bare QScintilla load (10 MB):", "BM_OpenProject/10", "BM_BareScintillaLoad/10",
     AtMost(1.5)},
    {"save project / write the same bytes (10 MB):", "BM_SaveProject/10", "BM_WriteBytes/10",
     AtMost(1.5)},
    {"keystroke logic at 10 MB / at 1 MB:", "BM_KeystrokeLogic/10", "BM_KeystrokeLogic/1",
     About(1)},
    {"whole keystroke at 10 MB / at 1 MB:", "BM_Keystroke/10", "BM_Keystroke/1"},
    {"first keystroke after an open / any keystroke (10 MB):", "BM_FirstKeystroke/10/iterations:5",
     "BM_Keystroke/10"},
    {"peak memory of an open / bare QScintilla (10 MB):",
     "BM_OpenPeakMemory/10/iterations:1/manual_time",
     "BM_BareScintillaPeakMemory/10/iterations:1/manual_time", AtMost(1.1)},
    {"peak memory of an open / bare QScintilla (50 MB):",
     "BM_OpenPeakMemory/50/iterations:1/manual_time",
     "BM_BareScintillaPeakMemory/50/iterations:1/manual_time", AtMost(1.1)},
    {"open and paint, one 10 MB line / 10 MB of lines:", "BM_OpenShown/one_line",
     "BM_OpenShown/lines", AtMost(2)},
    {"  its floor: a bare editor's first paint of the line / lines:",
     "BM_BareOneLineFirstPaint/iterations:3", "BM_OpenShown/lines"},
    {"keystroke at the end, one line / lines:", "BM_TypeAtEnd/one_line", "BM_TypeAtEnd/lines"},
    {"repaint after scrolling, one line / lines:", "BM_ScrollRepaint/one_line",
     "BM_ScrollRepaint/lines"},
});

}  // namespace
