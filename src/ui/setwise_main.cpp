// The settings tool's entry: one window editing the editor's Bramble.ini,
// found as the editor finds it, until the window closes.
#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <iostream>
#include <string>
#include <vector>

#include "common/command_line.hpp"
#include "common/platform.hpp"
#include "common/settings_location.hpp"
#include "configtool/setwise_usage.hpp"
#include "ui/setwise_window.hpp"
#include "ui/write_signals.hpp"

int main(int argc, char* argv[]) {
  // Answered before a window or a display is needed.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto& usage = bramble::configtool::SetwiseUsage();
  const bramble::ParsedCommandLine parsed = bramble::ParseCommandLine(usage, args);
  if (const auto status = bramble::AnswerCommandLine(usage, parsed, std::cout, std::cerr)) {
    return *status;
  }
  // Before anything can write: a failed OK must not end the tool.
  CatchWriteSignals();
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  QApplication::setApplicationName(QStringLiteral("Bramble Advanced Configuration Tool"));
  const bramble::PosixPlatform platform;
  SetwiseWindow window(
      bramble::LocateSettingsFile(platform.ConfigFolder(), platform.ExecutablePath()));
  window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                         window.screen()->availableGeometry()));
  window.show();
  return application.exec();
}
