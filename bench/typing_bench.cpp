// Typing in the real window against the floor: 200 characters typed at the
// start and at the end of a 10 KB and a 10 MB source, in the main window
// with Auto SmartRef on (its lookup runs after every key release), and in
// a bare QScintilla holding the same text at the same size. Both get the
// same key events through the application, each key followed by the
// posted events and a paint. The figures are the processor time of the
// thread all that work runs on.
#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <map>
#include <memory>
#include <string>

#include "common/file_io.hpp"
#include "common/forms.hpp"
#include "common/line_breaks.hpp"
#include "java_source.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"
#include "side_by_side.hpp"
#include "silent_dialogs.hpp"
#include "ui/main_window.hpp"
#include "ui/scintilla_page.hpp"

namespace {

using bramble::PageId;

constexpr int kTypedCharacters = 200;
constexpr int kRounds = 7;
// What is typed: a statement's letters, blanks and signs, no line break
// (auto-indent would make the two editors' texts differ).
constexpr char kTyped[] = "total = total + value * 2; ";

bench::ScratchFolder scratch("bramble-typing-bench");

// One key as the window system delivers it, pressed and let go, then
// what follows a key in the window: the posted events and the paint.
void TypeKey(QWidget* editor, QWidget* viewport, char c) {
  const QString text(QChar::fromLatin1(c));
  const int key = text.toUpper().at(0).unicode();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(editor, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(editor, &release);
  QApplication::processEvents();
  viewport->repaint();
}

// Types the characters at position and takes them out again, untimed, so
// every round starts on the same text; the seconds of the typing.
double TypeAt(QsciScintilla& editor, bool at_end) {
  const auto length = [&] { return editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH); };
  const long start = at_end ? length() : 0;
  editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(start));
  QApplication::processEvents();
  const double seconds = bench::Seconds([&] {
    for (int i = 0; i < kTypedCharacters; ++i) {
      TypeKey(&editor, editor.viewport(), kTyped[i % (sizeof kTyped - 1)]);
    }
  });
  editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(start),
                       static_cast<long>(kTypedCharacters));
  QApplication::processEvents();
  return seconds;
}

// The window on a project of the source, in a folder with Bramble.ini
// beside a pretend executable, so its first showing asks nothing.
struct Window {
  explicit Window(const std::string& source_text) : folder(scratch.NewFolder()) {
    std::filesystem::create_directory(folder + "config");
    setenv("XDG_CONFIG_HOME", (folder + "config").c_str(), 1);
    bramble::WriteFileAtomic(folder + "appletviewer", "");
    bramble::WriteFileAtomic(folder + "Bramble.ini", "[Paths]\nCompiler=/usr/bin/javac\nViewer=" +
                                                         folder + "appletviewer\n");
    bramble::WriteFileAtomic(folder + "Typing.java", source_text);
    for (const char* ext : {".err", ".html", ".log"}) {
      bramble::WriteFileAtomic(folder + "Typing" + ext, "");
    }
    bramble::WriteFileAtomic(folder + "Typing.jps", "[EditorSettings]\nAutoRef=1\n");
    window = std::make_unique<MainWindow>(std::vector<std::string>{}, folder + "bramble",
                                          PortOverrides{&dialogs, &forms});
    window->show();
    QApplication::processEvents();
    window->Form().Project().LoadProject(folder + "Typing.java",
                                         bramble::project::Reporting::kCollected);
    QApplication::processEvents();
  }
  ScintillaPage& Source() { return *window->Page(PageId::kSource); }
  bool SmartRefOn() { return window->Form().SettingsPage().AutoSmartRefChecked(); }

  std::string folder;
  bench::SilentDialogs dialogs;
  bramble::FormRegistry forms;
  std::unique_ptr<MainWindow> window;
};

// Scintilla's own accessibility support counts the characters from the
// start of the text to the caret after every key (at the end of 10 MB,
// over 100 ms); the page is a plain editable-text widget to accessibility
// while no screen reader listens, and so is the bare editor.
QAccessibleInterface* PlainAccessible(const QString& class_name, QObject* object) {
  if (QAccessible::isActive() || !object || !object->isWidgetType() ||
      class_name != QLatin1String(QsciScintilla::staticMetaObject.className())) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

// A bare editor with the page's text, in CR LF mode and UTF-8 as the page
// keeps it, shown at the size of the window's source page. The floor is
// the editor component's own cost of a key, so the widget's handlers that
// walk the text from its start after every edit and caret move (which the
// page turns off too) are off, and the text Scintilla asks to have styled
// before a paint gets the default style, the least a widget without a
// lexer must answer.
struct Bare {
  Bare(const std::string& page_text, QSize size) {
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(&PlainAccessible), true);
    editor.SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_CRLF);
    editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    editor.SendScintilla(
        QsciScintillaBase::SCI_SETMODEVENTMASK,
        QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
    QObject::disconnect(&editor, SIGNAL(SCN_UPDATEUI(int)), &editor, SLOT(handleUpdateUI(int)));
    QObject::connect(&editor, &QsciScintillaBase::SCN_STYLENEEDED, &editor, [this](int position) {
      const long from = editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
      editor.SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(from));
      editor.SendScintilla(QsciScintillaBase::SCI_SETSTYLING,
                           static_cast<unsigned long>(position - from), 0L);
    });
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, page_text.size(), page_text.data());
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    editor.resize(size);
    editor.show();
    editor.setFocus();
    QApplication::processEvents();
  }
  QsciScintilla editor;
};

struct TypingFigures {
  bool ok = false;
  bench::SideBySide at_start, at_end;  // "on" is the window
};

const TypingFigures& FiguresOf(int kilobytes) {
  static std::map<int, TypingFigures> made;
  auto [at, fresh] = made.try_emplace(kilobytes);
  if (!fresh) return at->second;
  const std::string text = bench::JavaSource(static_cast<size_t>(kilobytes) << 10);
  Window window(text);
  if (!window.SmartRefOn()) return at->second;
  window.Source().setFocus();
  Bare bare(bramble::ToPageText(text), window.Source().size());
  auto editor = [&](bool in_window) -> QsciScintilla& {
    if (in_window) window.Source().activateWindow();
    return in_window ? static_cast<QsciScintilla&>(window.Source()) : bare.editor;
  };
  at->second.at_end = bench::MedianSeconds(
      kRounds, [&](bool in_window) { return TypeAt(editor(in_window), true); });
  at->second.at_start = bench::MedianSeconds(
      kRounds, [&](bool in_window) { return TypeAt(editor(in_window), false); });
  at->second.ok = window.Source().Length() == static_cast<long>(bramble::ToPageText(text).size());
  return at->second;
}

void BM_Typing(benchmark::State& state, int kilobytes, bool at_end, bool in_window) {
  const TypingFigures& figures = FiguresOf(kilobytes);
  if (!figures.ok) {
    state.SkipWithError("Auto SmartRef was off, or the typing left another text");
    return;
  }
  bench::Report(state, at_end ? figures.at_end : figures.at_start, in_window);
}

#define TYPING_PAIR(name, kilobytes, at_end)                          \
  BENCHMARK_CAPTURE(BM_Typing, name##_bare, kilobytes, at_end, false) \
      ->Apply(bench::SideBySideRuns);                                 \
  BENCHMARK_CAPTURE(BM_Typing, name##_window, kilobytes, at_end, true)->Apply(bench::SideBySideRuns)
TYPING_PAIR(start_10KB, 10, false);
TYPING_PAIR(end_10KB, 10, true);
TYPING_PAIR(start_10MB, 10 << 10, false);
TYPING_PAIR(end_10MB, 10 << 10, true);
#undef TYPING_PAIR

#define TYPING_ROW(text, name)                                           \
  RatioRow {                                                             \
    text, "BM_Typing/" #name "_window/iterations:1/manual_time",         \
        "BM_Typing/" #name "_bare/iterations:1/manual_time", AtMost(1.2) \
  }
const bool kTypingRatios = AddRatioRows({
    TYPING_ROW("typing 200 characters at the start, window / bare (10 KB):", start_10KB),
    TYPING_ROW("typing 200 characters at the end, window / bare (10 KB):", end_10KB),
    TYPING_ROW("typing 200 characters at the start, window / bare (10 MB):", start_10MB),
    TYPING_ROW("typing 200 characters at the end, window / bare (10 MB):", end_10MB),
});
#undef TYPING_ROW

}  // namespace
