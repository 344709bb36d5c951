// The viewer's message windows fit the screen: a long text wraps at words
// (a word too long for a line breaks), a text taller than the screen
// scrolls, and a short one keeps its one line. Checked in the viewer's own
// terms: a small Java program compiled against the viewer's jar builds the
// very dialog the viewer shows, for a screen of a given size, on the Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_fixture.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::ReadFile;
using bramble::testing::WriteFile;

// Builds the viewer's error dialog for the text in a file and a screen of the
// given size, and prints what a person would see of it.
const char kCheckSource[] = R"(package bramble.viewer;

import java.awt.*;
import java.nio.file.*;
import javax.swing.*;

public class MessageBoxCheck {
  public static void main(String[] args) throws Exception {
    String text = new String(Files.readAllBytes(Paths.get(args[0])), "UTF-8");
    Rectangle screen = new Rectangle(0, 0, Integer.parseInt(args[1]), Integer.parseInt(args[2]));
    SwingUtilities.invokeAndWait(() -> {
      JDialog dialog = MessageBox.errorDialog("Applet Viewer", text, screen);
      JTextArea area = find(dialog.getContentPane());
      try {
        Rectangle last = area.modelToView2D(text.length()).getBounds();
        System.out.println("dialog " + dialog.getWidth() + " " + dialog.getHeight()
            + " area " + area.getWidth() + " " + area.getHeight()
            + " line " + area.getFontMetrics(area.getFont()).getHeight()
            + " end " + (last.y + last.height)
            + " scrolls " + (SwingUtilities.getAncestorOfClass(JScrollPane.class, area) != null)
            + " same " + area.getText().equals(text));
      } catch (Exception e) {
        throw new IllegalStateException(e);
      }
      dialog.dispose();
    });
    System.exit(0);
  }

  private static JTextArea find(Container container) {
    for (Component child : container.getComponents()) {
      if (child instanceof JTextArea) return (JTextArea) child;
      if (child instanceof Container) {
        JTextArea found = find((Container) child);
        if (found != null) return found;
      }
    }
    return null;
  }
}
)";

struct Seen {
  int dialog_width = 0, dialog_height = 0, area_width = 0, area_height = 0, line = 0, end = 0;
  std::string scrolls, same;
};

class MessageBoxTest : public ViewerTest {};

TEST_F(MessageBoxTest, MessageWindowsFitTheScreenAndShowTheWholeText) {
  const std::string viewer_jar = kViewer + ".jar";
  CompileJava(dir_ / "check", {{"MessageBoxCheck.java", kCheckSource}}, viewer_jar);
  std::string sentence =
      "This Java runtime cannot run applets: set JAVA_HOME to a JDK 25 or earlier, "
      "in /home/someone/My Projects/applets/2024/the very long folder name/. ";
  std::string paragraph;
  for (int i = 0; i < 12; ++i) paragraph += sentence;
  std::string trace;
  for (int i = 0; i < 400; ++i)
    trace += "\tat demo.Deep.call" + std::to_string(i) + "(Deep.java)\n";
  struct Case {
    std::string name;
    std::string text;
    int screen_width, screen_height;
    bool one_line, scrolls;
  };
  const std::vector<Case> cases = {
      {"a paragraph on one line", paragraph, 1024, 768, false, false},
      {"the same on a small screen", paragraph, 400, 300, false, true},
      {"one word longer than the screen", "/tmp/" + std::string(600, 'x') + ".html", 640, 480,
       false, false},
      {"a trace taller than the screen", trace, 1024, 768, false, true},
      {"a short message", "Applet not loaded.", 1024, 768, true, false},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    std::string text_file = dir_ / "message.txt";
    WriteFile(text_file, test_case.text);
    std::string log = dir_ / "check.log";
    ASSERT_EQ(
        RunToEnd({"/usr/bin/java", "-cp", dir_ / "check" + ":" + viewer_jar,
                  "bramble.viewer.MessageBoxCheck", text_file,
                  std::to_string(test_case.screen_width), std::to_string(test_case.screen_height)},
                 "", log, ChildEnvironment({display_->Variable()})),
        0)
        << ReadFile(log);
    std::string output = ReadFile(log);
    Seen seen;
    char scrolls[8] = {}, same[8] = {};
    ASSERT_EQ(
        std::sscanf(output.c_str(), "dialog %d %d area %d %d line %d end %d scrolls %7s same %7s",
                    &seen.dialog_width, &seen.dialog_height, &seen.area_width, &seen.area_height,
                    &seen.line, &seen.end, scrolls, same),
        8)
        << output;
    EXPECT_LE(seen.dialog_width, test_case.screen_width) << output;
    EXPECT_LE(seen.dialog_height, test_case.screen_height) << output;
    EXPECT_EQ(std::string(same), "true") << output;
    // The last character lies inside the text's area: nothing is cut off.
    EXPECT_LE(seen.end, seen.area_height) << output;
    EXPECT_EQ(std::string(scrolls), test_case.scrolls ? "true" : "false") << output;
    if (test_case.one_line) {
      EXPECT_EQ(seen.area_height, seen.line) << output;
    } else {
      EXPECT_GT(seen.area_height, 2 * seen.line) << output;
    }
  }
}

}  // namespace
}  // namespace bramble::viewer_testing
