// The window's one-minute timer: on while the window is active, off while
// one of the editor's dialogs has the activation, and each tick counting a
// minute of the project's build time.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

class BackupTimerTest : public WindowFixture {
 protected:
  QTimer* Timer() const { return window->findChild<QTimer*>(QStringLiteral("Timer")); }
  std::string StatusOf(StatusPanel panel) const {
    return window->StatusLabel(panel)->text().toStdString();
  }
};

TEST_F(BackupTimerTest, TheTimerStopsWhileAMessageBoxIsUp) {
  Open();
  QTimer* timer = Timer();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 60000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return timer->isActive(); }, 2000));
  EXPECT_TRUE(window->Form().Backup().TimerEnabled());

  bool stopped_while_up = true;
  bool box_was_up = false;
  QMessageBox box(QMessageBox::Information, "Info", "Something to read", QMessageBox::Ok,
                  window.get());
  QTimer::singleShot(0, [&] {
    box_was_up = QTest::qWaitForWindowActive(&box);
    QTest::qWait(20);
    stopped_while_up = !timer->isActive() && !window->Form().Backup().TimerEnabled();
    box.accept();
  });
  box.exec();
  EXPECT_TRUE(box_was_up);
  EXPECT_TRUE(stopped_while_up);
  // The desktop hands the activation back to the window once the box is
  // gone; the offscreen platform leaves that to the program.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Back in the window: on again, for a full interval.
  EXPECT_TRUE(QTest::qWaitFor([&] { return timer->isActive(); }, 2000));
  EXPECT_GT(timer->remainingTime(), 59000);
}

TEST_F(BackupTimerTest, ATickCountsAMinuteAndMarksTheProject) {
  OpenSource("class Demo {}\r\n");
  QTimer* timer = Timer();
  ASSERT_NE(timer, nullptr);
  ASSERT_EQ(window->Form().SettingsPage().BuildTime(), 0);
  ASSERT_EQ(StatusOf(StatusPanel::kModified), "Unmodified");
  timer->start(5);  // a minute is long for a test
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return window->Form().SettingsPage().BuildTime() >= 1; }, 2000));
  timer->stop();
  EXPECT_EQ(StatusOf(StatusPanel::kModified), "Modified");
}

}  // namespace
}  // namespace bramble::testing
