// The settings tool's entry: one window editing the editor's Bramble.ini,
// found as the editor finds it, until the window closes.
#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "common/platform.hpp"
#include "common/settings_location.hpp"
#include "ui/setwise_window.hpp"
#include "ui/write_signals.hpp"

int main(int argc, char* argv[]) {
  // Before anything can write: a failed OK must not end the tool.
  CatchWriteSignals();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Bramble Advanced Configuration Tool"));
  const bramble::PosixPlatform platform;
  SetwiseWindow window(
      bramble::LocateSettingsFile(platform.ConfigFolder(), platform.ExecutablePath()));
  window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                         window.screen()->availableGeometry()));
  window.show();
  return application.exec();
}
