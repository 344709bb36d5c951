// The whole way a person goes, in the editor's logic with the real tools: an
// applet compiled by Compile with the real javac, its page made by Generate
// HTML Code, and Run starting the bundled viewer on it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/form_fixture.hpp"
#include "toolchain/html_page.hpp"
#include "viewer_harness.hpp"

namespace bramble::testing {
namespace {

using viewer_testing::kViewer;
using viewer_testing::VirtualDisplay;
using viewer_testing::WaitUntil;

// An applet that writes its lifecycle to a file and, once started, ends the
// viewer, whose ending stops and destroys it as closing its window would.
// It also says something on its standard output, for the console.
std::string RecordingApplet(const std::string& record) {
  return "import java.applet.Applet;\r\n"
         "import java.io.*;\r\n"
         "\r\n"
         "public class Hello extends Applet {\r\n"
         "  void note(String call) {\r\n"
         "    try (FileWriter out = new FileWriter(\"" +
         record +
         "\", true)) {\r\n"
         "      out.write(call + \"\\n\");\r\n"
         "    } catch (IOException e) { throw new UncheckedIOException(e); }\r\n"
         "  }\r\n"
         "  public void init() {\r\n"
         "    note(\"init \" + getWidth() + \"x\" + getHeight());\r\n"
         "    System.out.println(\"init said on the console\");\r\n"
         "  }\r\n"
         "  public void start() {\r\n"
         "    note(\"start\");\r\n"
         "    new Thread(() -> System.exit(0)).start();\r\n"
         "  }\r\n"
         "  public void stop() { note(\"stop\"); }\r\n"
         "  public void destroy() { note(\"destroy\"); }\r\n"
         "}\r\n";
}

class EditorRunTest : public FormFixture {};

TEST_F(EditorRunTest, CompileGenerateAndRunShowTheAppletInTheBundledViewer) {
  VirtualDisplay display;
  ASSERT_FALSE(display.Variable().empty()) << "Xvfb did not start";
  const std::string old_display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  setenv("DISPLAY", display.Display().c_str(), 1);

  const std::string folder = dir / "my applets/";
  std::filesystem::create_directories(folder);
  const std::string record = folder + "record.txt";
  WriteFile(folder + "Hello.java", RecordingApplet(record));
  for (const char* page : {"Hello.err", "Hello.html", "Hello.log"}) WriteFile(folder + page, "");
  WriteFile(IniPath(), "[Paths]\nCompiler=/usr/bin/javac\nViewer=" + kViewer + "\n");
  Create();
  form->FormShow({folder + "Hello.java"});
  ASSERT_TRUE(dialogs.AllAnswered());

  form->MenuClick("Compile2");
  ASSERT_TRUE(form->Project().Compiled()) << PageOf(PageId::kErrors).Text();
  PageOf(PageId::kErrors).Load("");  // the removal warning read and dismissed

  form->PageControlChange(PageId::kHtml);
  dialogs.ExpectForm<toolchain::GenerateHtmlRequest>(toolchain::GenerateHtmlResult{});
  form->MenuClick("GenerateHTMLCode1");
  const std::string cwd = std::filesystem::current_path().string();
  form->MenuClick("Run1");

  EXPECT_TRUE(WaitUntil([&] { return ReadFile(record).find("destroy") != std::string::npos; }))
      << ReadFile(record);
  EXPECT_EQ(ReadFile(record), "init 200x100\nstart\nstop\ndestroy\n");
  // What the applet printed reached the console, read by the headless loop.
  const auto& console = form->Console();
  EXPECT_TRUE(WaitUntil([&] {
    platform->ProcessMessages();
    return !console.Programs().empty() && !console.Programs().back().printing;
  }));
  EXPECT_NE(console.Text().Text().find("init said on the console\n"), std::string::npos)
      << console.Text().Text();
  EXPECT_EQ(PageOf(PageId::kErrors).Text(), "");
  EXPECT_EQ(std::filesystem::current_path().string(), cwd);
  EXPECT_NE(ReadFile(folder + "Hello.html").find("<APPLET CODE=\"Hello.class\""),
            std::string::npos);
  if (old_display.empty()) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", old_display.c_str(), 1);
  }
}

}  // namespace
}  // namespace bramble::testing
