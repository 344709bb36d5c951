// The editor's entry: the application object, the main window, the loop.
//
// Developer option: `bramble --screenshot FILE [project...]` shows the window,
// saves a picture of it to FILE once the first showing has run, and exits.
#include <QApplication>
#include <QString>
#include <QTimer>
#include <string>
#include <vector>

#include "ui/main_window.hpp"

namespace {

constexpr const char* kScreenshotOption = "--screenshot";
// Long enough for the first showing's queued work and the first paint.
constexpr int kScreenshotDelayMs = 500;

}  // namespace

int main(int argc, char* argv[]) {
  // Later: the splash screen and the integrity self-check come first, before
  // the application object exists.
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Bramble"));

  std::vector<std::string> args(argv + 1, argv + argc);
  QString screenshot;
  if (args.size() >= 2 && args[0] == kScreenshotOption) {
    screenshot = QString::fromLocal8Bit(args[1].c_str());
    args.erase(args.begin(), args.begin() + 2);
  }

  MainWindow window(std::move(args));
  window.show();
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, screenshot] {
      const bool saved = window.grab().save(screenshot);
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return application.exec();
}
