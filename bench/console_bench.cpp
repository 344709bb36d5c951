// The Console under a flood: a child printing 50 MB as fast as it can.
//   through the console into the real window, its event loop running, up
//     to the last line on the pane  vs  the bare reading of the same
//     child's pipe; with the longest a posted event waited meanwhile and
//     the peak memory the flood added
//   the pane on QScintilla  vs  the same catching up on a QPlainTextEdit,
//     each fed the same 50 MB a megabyte at a time (how the widget was
//     chosen)
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "common/forms.hpp"
#include "process_memory.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"
#include "silent_dialogs.hpp"
#include "toolchain/console.hpp"
#include "toolchain/process_start.hpp"
#include "ui/console_pane.hpp"
#include "ui/main_window.hpp"

namespace {

// Every file the benchmarks here make, removed with it when the run ends.
bench::ScratchFolder scratch("bramble-console-bench");

constexpr size_t kFloodBytes = size_t{50} << 20;
// Lines the length of a stack trace's, printed by a program that does
// nothing else.
const std::vector<std::string> kFloodCommand = {
    "/bin/sh", "-c",
    "yes 'java.lang.IllegalStateException: flood at Demo.paint(Demo.java:7)' | head -c " +
        std::to_string(kFloodBytes)};

// A folder with Bramble.ini beside a pretend executable, naming tools that
// exist, so the window's first showing asks nothing.
struct Workspace {
  Workspace() {
    folder = scratch.NewFolder();
    std::filesystem::create_directory(folder + "config");
    bramble::WriteFileAtomic(folder + "appletviewer", "");
    bramble::WriteFileAtomic(folder + "Bramble.ini", "[Paths]\nCompiler=/usr/bin/javac\nViewer=" +
                                                         folder + "appletviewer\n");
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

// Posts an event to itself and, each time one arrives, notes how long it
// waited and posts the next: the longest wait is the longest the window's
// event loop was held up.
class LatencyProbe : public QObject {
 public:
  static constexpr QEvent::Type kProbe = static_cast<QEvent::Type>(QEvent::User + 71);
  void Begin() {
    clock_.start();
    Post();
  }
  void End() { running_ = false; }
  double WorstMs() const { return static_cast<double>(worst_ns_) / 1e6; }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != kProbe) return QObject::event(event);
    worst_ns_ = std::max(worst_ns_, clock_.nsecsElapsed() - posted_ns_);
    if (running_) Post();
    return true;
  }

 private:
  void Post() {
    posted_ns_ = clock_.nsecsElapsed();
    QCoreApplication::postEvent(this, new QEvent(kProbe));
  }
  QElapsedTimer clock_;
  qint64 posted_ns_ = 0;
  qint64 worst_ns_ = 0;
  bool running_ = true;
};

bool FloodShown(MainWindow& window) {
  const auto programs = window.Form().Console().Programs();
  if (programs.empty() || programs.back().printing) return false;
  return window.Console()->CaughtUp();
}

// The flood into the real window, up to its last line on the screen.
void BM_ConsoleFlood(benchmark::State& state) {
  Workspace space;
  bench::SilentDialogs dialogs;
  bramble::FormRegistry forms;
  MainWindow window({}, space.folder + "bramble", PortOverrides{&dialogs, &forms});
  window.show();
  QApplication::processEvents();
  double worst_ms = 0;
  double growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::ResetPeakMemory();
    const int64_t before = bench::StatusKilobytes("VmRSS");
    LatencyProbe probe;
    state.ResumeTiming();
    probe.Begin();
    if (!window.Form().Console().Start({kFloodCommand, "", {}})) {
      state.SkipWithError("the flood did not start");
      break;
    }
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (FloodShown(window)) loop.quit();
    });
    check.start(5);
    loop.exec();
    probe.End();
    state.PauseTiming();
    worst_ms = std::max(worst_ms, probe.WorstMs());
    growth = std::max(growth, static_cast<double>(bench::StatusKilobytes("VmHWM") - before) / 1024);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["worst_posted_event_wait_ms"] = worst_ms;
  state.counters["peak_growth_mb"] = growth;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFloodBytes));
  static char wait_line[96], memory_line[128];
  std::snprintf(wait_line, sizeof wait_line, "%-52s %6.1f %s",
                "longest wait of a posted event, 50 MB flood (ms):", worst_ms, "(at most 30)");
  // The console's text (8 MB at most), the view's text and styles (twice
  // as much) and the buffers on the way: bounded, 200 MB add no more.
  std::snprintf(memory_line, sizeof memory_line, "%-52s %6.1f %s",
                "peak memory growth, 50 MB flood (MB):", growth, "(about 45 at most)");
  AddSummaryLine(wait_line);
  AddSummaryLine(memory_line);
}

// The bare cost: the same child's pipe read to its end and thrown away.
void BM_BarePipeRead(benchmark::State& state) {
  std::vector<char> buffer(bramble::toolchain::Console::kReadBytes);
  for (auto _ : state) {
    auto started = bramble::toolchain::StartProgramWithOutput({kFloodCommand, "", {}});
    if (!started) {
      state.SkipWithError("the flood did not start");
      break;
    }
    for (;;) {
      const ssize_t count = ::read(started->output.Get(), buffer.data(), buffer.size());
      if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) break;
      if (count < 0) ::usleep(50);
    }
    started->output.Reset();
    while (!bramble::toolchain::ReapIfEnded(started->pid)) ::usleep(100);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFloodBytes));
}

// ---- the widget under the pane ----

// The flood's text as the console keeps it, in the pieces a render at a
// high rate of output gets (a megabyte), each followed by the view's end
// painted.
std::string FloodLines() {
  std::string text;
  text.reserve(kFloodBytes + 128);
  while (text.size() < kFloodBytes) {
    text += "java.lang.IllegalStateException: flood at Demo.paint(Demo.java:7)\n";
  }
  return text;
}
constexpr size_t kRenderPiece = size_t{1} << 20;

// Pane is made on the console text it shows: Widget() and Render().
template <typename Pane>
void FeedInRenders(benchmark::State& state) {
  static const std::string flood = FloodLines();
  for (auto _ : state) {
    bramble::toolchain::ConsoleText text;
    Pane pane(text);
    pane.Widget().resize(535, 110);
    pane.Widget().show();
    QApplication::processEvents();
    for (size_t at = 0; at < flood.size(); at += kRenderPiece) {
      text.Append(1, std::string_view(flood).substr(at, kRenderPiece));
      pane.Render();
      pane.Widget().repaint();
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(flood.size()));
}

struct ScintillaPane {
  explicit ScintillaPane(const bramble::toolchain::ConsoleText& text) : pane(text) {}
  QWidget& Widget() { return pane; }
  // Every slice, as the event loop would take them one turn after another.
  void Render() {
    do {
      pane.Render();
    } while (!pane.CaughtUp());
  }
  ConsolePane pane;
};

// The same catching up on a QPlainTextEdit.
struct PlainTextPane {
  explicit PlainTextPane(const bramble::toolchain::ConsoleText& text) : text(text) {
    edit.setReadOnly(true);
    edit.setUndoRedoEnabled(false);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
  }
  QWidget& Widget() { return edit; }
  void Render() {
    const bramble::toolchain::ConsoleCatchUp change = text.CatchUp(shown);
    shown = change.mark;
    if (change.afresh) edit.clear();
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromUtf8(change.note.data(), change.note.size()) +
                      QString::fromUtf8(change.text.data(), change.text.size()));
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
  }
  const bramble::toolchain::ConsoleText& text;
  QPlainTextEdit edit;
  bramble::toolchain::ConsoleMark shown;
};

void BM_PaneScintilla(benchmark::State& state) { FeedInRenders<ScintillaPane>(state); }
void BM_PanePlainTextEdit(benchmark::State& state) { FeedInRenders<PlainTextPane>(state); }

BENCHMARK(BM_BarePipeRead)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleFlood)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneScintilla)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanePlainTextEdit)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool kConsoleRatios = AddRatioRows({
    {"50 MB flood into the window / bare pipe read:", "BM_ConsoleFlood/iterations:3",
     "BM_BarePipeRead/iterations:3"},
    {"pane on QPlainTextEdit / on QScintilla (50 MB):", "BM_PanePlainTextEdit/iterations:1",
     "BM_PaneScintilla/iterations:1"},
});

}  // namespace
