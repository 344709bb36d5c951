// The editor's entry: the command line, the splash and the integrity
// self-check, the application's title, the main window, the loop.
#include <malloc.h>

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/command_line.hpp"
#include "shell/editor_usage.hpp"
#include "shell/self_check.hpp"
#include "ui/main_window.hpp"
#include "ui/splash_screen.hpp"
#include "ui/write_signals.hpp"

namespace {

// Long enough for the first showing's queued work and the first paint.
constexpr int kScreenshotDelayMs = 500;

// The self-check reads and sums the whole program file: it runs on a
// thread of its own while the application object and the splash are made,
// and nothing of the editor is made before its answer is in. Where no
// thread can be started it runs when the answer is asked for.
std::future<std::optional<std::string>> StartSelfCheck() {
  const auto check = [] { return bramble::shell::SelfCheckWarning(); };
  try {
    return std::async(std::launch::async, check);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, check);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help, --version and a wrong command line are answered before anything
  // of a window is made, so they work without a display.
  const std::vector<std::string> command_line(argv + 1, argv + argc);
  const bramble::ParsedCommandLine parsed =
      bramble::ParseCommandLine(bramble::shell::EditorUsage(), command_line);
  if (const auto status =
          bramble::AnswerCommandLine(bramble::shell::EditorUsage(), parsed, std::cout, std::cerr)) {
    return *status;
  }
  // Blocks of a megabyte and more (a page's text and styles, the pieces a
  // load reads and converts) are mapped on their own and go back to the
  // system when freed. The allocator would otherwise raise this bound after
  // the first such block is freed and put the next ones in its heap, where
  // the holes they leave stay resident: a third more memory after opening
  // a large source.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // Before anything can write: a failed save must not end the editor.
  CatchWriteSignals();
  std::future<std::optional<std::string>> self_check = StartSelfCheck();
  // Qt can show no window before its application object exists, so the
  // splash comes right after it and before anything of the editor.
  // Qt sees no argument of ours: the command line is the editor's alone,
  // and a project named like one of Qt's options stays a project.
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  QPointer<SplashScreen> splash = new SplashScreen;
  splash->ShowNow();
  if (const auto warning = self_check.get()) {
    splash->Dismiss();
    ShowIntegrityWarning(*warning);
    return bramble::shell::kDamagedProgramStatus;
  }
  QApplication::setApplicationName(QStringLiteral("Bramble"));

  QString screenshot;
  if (const auto option = parsed.options.find(bramble::shell::kScreenshotOption);
      option != parsed.options.end()) {
    screenshot = QString::fromLocal8Bit(option->second.c_str());
  }

  MainWindow window(parsed.arguments);
  if (splash) splash->WatchTakeOver(&window);
  window.show();
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, screenshot] {
      const bool saved = window.grab().save(screenshot);
      QApplication::exit(saved ? 0 : 1);
    });
  }
  const int status = application.exec();
  // A splash still waiting when the loop ends goes with the application.
  delete splash;
  return status;
}
