// The real window dragged by the real window manager with the pointer, as a
// person drags it: near an edge it lands flush, with snapping off it lands
// where it was dropped.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "desktop/edge_snapping.hpp"
#include "ui/window_fixture.hpp"
#include "ui/window_snapping.hpp"

namespace bramble::testing {

// Why the X server or its window manager could not be started; empty when
// they run.
extern std::string x11_problem;

namespace {

class SnappingWindowTest : public WindowFixture {
 protected:
  void SetUp() override {
    // A display that did not come up is a failure, never a skipped test.
    if (!x11_problem.empty()) FAIL() << x11_problem;
  }

  // Opens the window and waits until the window manager has framed it.
  MainWindow& OpenFramed() {
    MainWindow& w = Open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry().top() < w.geometry().top(); }, 5000))
        << "the window manager put no title bar on the window";
    QTest::qWait(100);
    return w;
  }

  // Presses the pointer on the title bar, drags the window so that its
  // frame's top left corner comes to `to`, and lets go, while the window
  // keeps handling its events. Through the long way round, in steps, as a
  // hand would.
  void DragFrameTo(QPoint to, std::vector<QPoint> via = {}) {
    SettledFrame();  // the grip is on the title bar where it is now
    const QRect frame = window->frameGeometry();
    const QPoint grip(frame.center().x(), (frame.top() + window->geometry().top()) / 2);
    const auto at = [&](QPoint corner) { return grip + (corner - frame.topLeft()); };
    std::vector<std::string> arguments = {"xdotool",
                                          "mousemove",
                                          std::to_string(grip.x()),
                                          std::to_string(grip.y()),
                                          "sleep",
                                          "0.2",
                                          "mousedown",
                                          "1",
                                          "sleep",
                                          "0.1"};
    via.push_back((frame.topLeft() + to) / 2);
    via.push_back(to);
    for (const QPoint corner : via) {
      const QPoint point = at(corner);
      for (const std::string& word :
           {std::string("mousemove"), std::to_string(point.x()), std::to_string(point.y()),
            std::string("sleep"), std::string("0.1")}) {
        arguments.push_back(word);
      }
    }
    for (const char* word : {"sleep", "0.3", "mouseup", "1"}) arguments.push_back(word);
    RunWhileWindowWorks(arguments);
  }

  void RunWhileWindowWorks(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& word : arguments) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0)
        << "xdotool (package xdotool) is needed";
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) QTest::qWait(10);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
  }

  // Where the frame ends up once the window has settled.
  QPoint SettledFrame() {
    QPoint last = window->frameGeometry().topLeft();
    for (int quiet = 0, i = 0; quiet < 10 && i < 300; ++i) {
      QTest::qWait(20);
      const QPoint now = window->frameGeometry().topLeft();
      quiet = now == last ? quiet + 1 : 0;
      last = now;
    }
    return last;
  }

  QRect Desktop() const { return window->screen()->availableGeometry(); }
};

TEST_F(SnappingWindowTest, DroppedNearAnEdgeTheWindowLandsFlush) {
  OpenFramed();
  const QRect desktop = Desktop();
  ASSERT_EQ(desktop, QRect(0, 0, 1024, 768)) << "the work area of this screen";
  const QSize size = window->frameGeometry().size();
  struct Case {
    const char* what;
    QPoint drop, expected;
  };
  const Case cases[] = {
      {"top", {300, 10}, {300, 0}},
      {"left", {9, 200}, {0, 200}},
      {"right", {1024 - size.width() - 12, 200}, {1024 - size.width(), 200}},
      {"bottom", {300, 768 - size.height() - 14}, {300, 768 - size.height()}},
      {"bottom right corner",
       {1024 - size.width() + 3, 768 - size.height() + 2},
       {1024 - size.width(), 768 - size.height()}},
  };
  for (const Case& c : cases) {
    // From the middle each time, so each drop moves towards its edge.
    DragFrameTo({250, 180});
    ASSERT_EQ(SettledFrame(), QPoint(250, 180)) << c.what << ": the window manager moved it";
    DragFrameTo(c.drop);
    EXPECT_EQ(SettledFrame(), c.expected) << c.what;
  }
}

TEST_F(SnappingWindowTest, WithSnappingOffTheWindowStaysWhereItWasDropped) {
  OpenFramed();
  QAction* options_item = window->Action(desktop::kSnapToEdgeItem);
  ASSERT_NE(options_item, nullptr);
  options_item->trigger();
  ASSERT_FALSE(window->Form().EdgeSnapping().SnappingOn());
  DragFrameTo({300, 10});
  EXPECT_EQ(SettledFrame(), QPoint(300, 10));
  // On again, the same drop snaps.
  options_item->trigger();
  DragFrameTo({300, 200});
  DragFrameTo({300, 10});
  EXPECT_EQ(SettledFrame(), QPoint(300, 0));
}

// The window may pass through an edge's band during the drag; only where it
// is let go counts.
TEST_F(SnappingWindowTest, OnlyTheDropCounts) {
  OpenFramed();
  DragFrameTo({300, 150}, {{300, 8}, {300, 4}});
  EXPECT_EQ(SettledFrame(), QPoint(300, 150));
}

}  // namespace
}  // namespace bramble::testing
