// The editor's entry: the splash and the integrity self-check, the
// application's title, the main window, the loop.
//
// Developer option: `bramble --screenshot FILE [project...]` shows the window,
// saves a picture of it to FILE once the first showing has run, and exits.
#include <malloc.h>

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "shell/self_check.hpp"
#include "ui/main_window.hpp"
#include "ui/splash_screen.hpp"
#include "ui/write_signals.hpp"

namespace {

constexpr const char* kScreenshotOption = "--screenshot";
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
  QApplication application(argc, argv);
  QPointer<SplashScreen> splash = new SplashScreen;
  splash->ShowNow();
  if (const auto warning = self_check.get()) {
    splash->Dismiss();
    ShowIntegrityWarning(*warning);
    return bramble::shell::kDamagedProgramStatus;
  }
  QApplication::setApplicationName(QStringLiteral("Bramble"));

  std::vector<std::string> args(argv + 1, argv + argc);
  QString screenshot;
  if (args.size() >= 2 && args[0] == kScreenshotOption) {
    screenshot = QString::fromLocal8Bit(args[1].c_str());
    args.erase(args.begin(), args.begin() + 2);
  }

  MainWindow window(std::move(args));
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
