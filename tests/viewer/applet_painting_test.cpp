// What an applet sets up in init holds when it first paints: an applet that
// sets its colours, its font and its size in init and paints a filled
// rectangle without choosing a colour paints in its own foreground on its
// own background. The pixels are read back from the X server by a small Java
// program using java.awt.Robot on the same display.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_fixture.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::ReadFile;
using bramble::testing::WriteFile;

// A probe that sets everything up in init and paints its left half with the
// Graphics as it comes. Its paint records where it is on the screen, and so
// does a watch of its own whenever that changes: a window can still be
// placed after its first paint (the place known at a paint may lag the
// server's), and a move paints nothing.
const char kPainterSource[] = R"(import java.awt.*;

public class Painter extends Probe {
  public void init() {
    super.init();
    String pause = getParameter("pause");
    if (pause != null) {
      try {
        Thread.sleep(Long.parseLong(pause));
      } catch (InterruptedException e) {
      }
    }
    setForeground(Color.cyan);
    setBackground(Color.magenta);
    setFont(new Font(Font.SANS_SERIF, Font.BOLD, 31));
    resize(320, 140);
    initialized = true;
    Thread watch = new Thread(() -> {
      String last = "";
      try {
        for (;;) {
          if (isShowing()) {
            Point at = getLocationOnScreen();
            String now = at.x + " " + at.y;
            if (!now.equals(last)) record("at=" + now);
            last = now;
          }
          Thread.sleep(100);
        }
      } catch (InterruptedException | IllegalComponentStateException e) {
      }
    });
    watch.setDaemon(true);
    watch.start();
  }

  private volatile boolean initialized;

  public void paint(Graphics g) {
    g.fillRect(0, 0, getWidth() / 2, getHeight());
    Point at = getLocationOnScreen();
    record("paint=" + at.x + " " + at.y + " " + getWidth() + " " + getHeight()
        + " " + g.getFont().getSize() + " " + initialized + " " + System.identityHashCode(this));
  }
}
)";

// Prints "r g b" for each x y pair it is given, read from the screen.
const char kPixelsSource[] = R"(import java.awt.*;

public class Pixels {
  public static void main(String[] args) throws AWTException {
    Robot robot = new Robot();
    for (int i = 0; i + 1 < args.length; i += 2) {
      Color c = robot.getPixelColor(Integer.parseInt(args[i]), Integer.parseInt(args[i + 1]));
      System.out.println(c.getRed() + " " + c.getGreen() + " " + c.getBlue());
    }
  }
}
)";

class AppletPaintingTest : public ViewerTest {
 protected:
  // The colours at the given points of the screen, "r g b" each.
  std::vector<std::string> PixelsAt(const std::vector<int>& points) {
    std::vector<std::string> arguments = {"/usr/bin/java", "-cp", dir_ / "pixels", "Pixels"};
    for (int value : points) arguments.push_back(std::to_string(value));
    std::string log = dir_ / "pixels.log";
    RunToEnd(arguments, "", log, ChildEnvironment({display_->Variable()}));
    std::vector<std::string> colours;
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);) colours.push_back(line);
    return colours;
  }
};

// Once as the window first shows, once after Reload has made a new instance
// in the window already on the screen.
TEST_F(AppletPaintingTest, ColoursFontAndSizeSetInInitHoldWhenItPaints) {
  CompileProbe(dir_.Path());
  CompileJava(dir_.Path(), {{"Painter.java", kPainterSource}}, dir_.Path());
  CompileJava(dir_ / "pixels", {{"Pixels.java", kPixelsSource}});
  struct Case {
    std::string name;
    std::string params;
    size_t instance;  // which instance of the run paints, counted from 0
  };
  const std::vector<Case> cases = {
      {"first show", "", 0},
      {"after Reload", "<param name=menu value=Reload>", 1},
      // Longer than the window waits for init: it shows first, and init's colours still hold.
      {"init slower than the wait", "<param name=pause value=2500>", 0},
  };
  // One after the other: their windows would take the same place on the screen.
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    std::string record = dir_ / (test_case.name + ".txt");
    std::string page = test_case.name + ".html";
    WriteFile(dir_ / page, "<applet code=Painter width=200 height=100><param name=record value='" +
                               record + "'>" + test_case.params + "</applet>\n");
    std::unique_ptr<Child> viewer = StartViewer(kViewer, page, dir_.Path());
    // The paint of the instance the case is about, after its init: its number ends the line.
    std::string paint;
    ASSERT_TRUE(WaitUntil([&] {
      Record seen = ReadRecord(record);
      const std::vector<std::string>& instances = seen.history["instance"];
      if (instances.size() <= test_case.instance) return false;
      const std::string& instance = instances[test_case.instance];
      paint = seen.values["paint"];
      return paint.find(" true ") != std::string::npos &&
             paint.substr(paint.rfind(' ') + 1) == instance.substr(0, instance.find(' '));
    })) << viewer->Output();

    int x = 0, y = 0, width = 0, height = 0, font_size = 0;
    ASSERT_EQ(std::sscanf(paint.c_str(), "%d %d %d %d %d", &x, &y, &width, &height, &font_size), 5)
        << paint;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 140);
    EXPECT_EQ(font_size, 31);
    // Inside the rectangle, then right of it; the screen may lag the paint a little.
    const std::vector<std::string> expected = {"0 255 255", "255 0 255"};
    std::vector<std::string> seen;
    EXPECT_TRUE(WaitUntil([&] {
      // Where the applet is now, once its watch has seen it.
      const std::string at = ReadRecord(record).values["at"];
      if (!at.empty()) std::sscanf(at.c_str(), "%d %d", &x, &y);
      seen = PixelsAt({x + 5, y + 5, x + width - 5, y + height - 5});
      return seen == expected;
    })) << "foreground, background: "
        << ::testing::PrintToString(seen);
    Terminate(*viewer);
  }
}

}  // namespace
}  // namespace bramble::viewer_testing
