// The splash window on the offscreen platform, its clock in the test's
// hands: it stays until more than a second after it appeared, goes at once
// after a click, and goes as soon as a slow start's main window takes over.
#include "ui/splash_screen.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>

#include "ui/splash_picture.hpp"

namespace {

class SplashScreenTest : public ::testing::Test {
 protected:
  SplashScreenTest() {
    splash = new SplashScreen([this] { return now; });
    splash->ShowNow();
    main_window = std::make_unique<QWidget>();
    main_window->resize(300, 200);
    splash->WatchTakeOver(main_window.get());
  }
  ~SplashScreenTest() override { delete splash; }

  void MainWindowTakesOver() {
    main_window->show();
    main_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get()));
  }
  // True once the splash has gone (hidden and released).
  bool GoneWithin(int ms) {
    return QTest::qWaitFor([this] { return splash.isNull(); }, ms);
  }

  int64_t now = 1000000;
  QPointer<SplashScreen> splash;
  std::unique_ptr<QWidget> main_window;
};

// The picture the build drew is the one the program would draw now, pixel
// for pixel, and it is what the splash shows.
TEST(SplashPictureTest, TheStoredPictureIsTheDrawnOneAndTheSplashShowsIt) {
  const QImage stored = StoredSplashPicture();
  ASSERT_FALSE(stored.isNull());
  EXPECT_TRUE(stored == DrawSplashPicture());
  EXPECT_TRUE(SplashScreen::Picture().toImage().convertToFormat(QImage::Format_RGB32) == stored);
}

TEST_F(SplashScreenTest, ShowsTheBorderlessPictureOnTopAtItsSize) {
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->size(), QSize(463, 309));
  EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(splash->SplashImage()->size(), QSize(463, 309));
  EXPECT_EQ(splash->SplashImage()->toolTip(), "Bramble");
  const QImage picture = splash->grab().toImage();
  // A picture, not an empty window: many colours across it.
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 7)
    for (int x = 0; x < picture.width(); x += 7) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 50);
  picture.save("/tmp/splash_screen.png");
}

TEST_F(SplashScreenTest, StaysUntilMoreThanASecondHasPassedWhenTheStartIsQuick) {
  now += 200;
  MainWindowTakesOver();
  EXPECT_TRUE(splash->ClosingWaitStarted());
  EXPECT_FALSE(GoneWithin(100));
  now += 800;  // exactly one second: not yet
  EXPECT_FALSE(GoneWithin(100));
  now += 1;
  EXPECT_TRUE(GoneWithin(1000));
}

TEST_F(SplashScreenTest, ASlowStartLosesTheSplashAsSoonAsTheMainWindowTakesOver) {
  now += 2500;
  EXPECT_FALSE(GoneWithin(50)) << "nothing has taken over yet";
  MainWindowTakesOver();
  EXPECT_TRUE(GoneWithin(200));
}

TEST_F(SplashScreenTest, AClickDuringTheWaitEndsItAtOnce) {
  now += 100;
  MainWindowTakesOver();
  ASSERT_FALSE(GoneWithin(50));
  QTest::mouseClick(splash->SplashImage(), Qt::LeftButton);
  EXPECT_TRUE(splash.isNull() || splash->isHidden());
  EXPECT_TRUE(GoneWithin(200));
}

TEST_F(SplashScreenTest, AClickBeforeTheMainWindowMakesItGoWhenTheMainWindowComes) {
  QTest::mouseClick(splash->SplashImage(), Qt::LeftButton);
  EXPECT_FALSE(GoneWithin(50)) << "it waits for the main window";
  MainWindowTakesOver();
  EXPECT_TRUE(GoneWithin(200));
}

}  // namespace
