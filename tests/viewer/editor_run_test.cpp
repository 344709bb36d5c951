// The whole way a person goes, in the editor's logic with the real tools: an
// applet compiled by Compile with the real javac, its page made by Generate
// HTML Code, and Run starting the bundled viewer on it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/form_fixture.hpp"
#include "toolchain/html_page.hpp"
#include "toolchain/jar_maker.hpp"
#include "toolchain/process_start.hpp"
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

// An applet named name that notes what init_code returns (a Java
// expression), and the runtime it runs on, then ends the viewer.
std::string NotingApplet(const std::string& name, const std::string& record,
                         const std::string& init_code) {
  return "import java.applet.Applet;\r\n"
         "import java.io.*;\r\n"
         "\r\n"
         "public class " +
         name +
         " extends Applet {\r\n"
         "  void note(String text) {\r\n"
         "    try (FileWriter out = new FileWriter(\"" +
         record +
         "\", true)) {\r\n"
         "      out.write(text + \"\\n\");\r\n"
         "    } catch (IOException e) { throw new UncheckedIOException(e); }\r\n"
         "  }\r\n"
         "  public void init() { note(\"runtime \" + Runtime.version().feature()); note(" +
         init_code +
         "); }\r\n"
         "  public void start() { note(\"start\"); new Thread(() -> System.exit(0)).start(); }\r\n"
         "}\r\n";
}

// The editor's whole way on a display of the test's own: open, Compile,
// Generate HTML Code, Run with the bundled viewer.
class EditorRunTest : public FormFixture {
 protected:
  void SetUp() override {
    ASSERT_FALSE(display_.Variable().empty()) << "Xvfb did not start";
    const char* old = getenv("DISPLAY");
    old_display_ = old ? old : "";
    setenv("DISPLAY", display_.Display().c_str(), 1);
    const char* home = getenv("JAVA_HOME");
    had_java_home_ = home != nullptr;
    old_java_home_ = home ? home : "";
    unsetenv("JAVA_HOME");
  }
  void TearDown() override {
    if (old_display_.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", old_display_.c_str(), 1);
    }
    if (had_java_home_) {
      setenv("JAVA_HOME", old_java_home_.c_str(), 1);
    } else {
      unsetenv("JAVA_HOME");
    }
  }
  // Opens folder/name.java (its other page files made empty) with the
  // tools of ini_paths, compiles it and fails the test if the build fails.
  void OpenAndCompile(const std::string& folder, const std::string& name, const std::string& source,
                      const std::string& ini_paths) {
    std::filesystem::create_directories(folder);
    WriteFile(folder + name + ".java", source);
    for (const char* ext : {".err", ".html", ".log"}) WriteFile(folder + name + ext, "");
    WriteFile(IniPath(), "[Paths]\nViewer=" + kViewer + "\n" + ini_paths);
    Create();
    form->FormShow({folder + name + ".java"});
    ASSERT_TRUE(dialogs.AllAnswered());
    form->MenuClick("Compile2");
    ASSERT_TRUE(form->Project().Compiled()) << PageOf(PageId::kErrors).Text();
  }
  // Generates the page and runs it; the record once the applet started.
  std::string GenerateAndRun(const std::string& record) {
    form->PageControlChange(PageId::kHtml);
    dialogs.ExpectForm<toolchain::GenerateHtmlRequest>(toolchain::GenerateHtmlResult{});
    form->MenuClick("GenerateHTMLCode1");
    form->MenuClick("Run1");
    EXPECT_TRUE(dialogs.AllAnswered()) << "a good build runs without a question";
    WaitUntil([&] { return ReadFile(record).find("start") != std::string::npos; });
    return ReadFile(record);
  }

  VirtualDisplay display_;
  std::string old_display_;
  std::string old_java_home_;
  bool had_java_home_ = false;
};

TEST_F(EditorRunTest, CompileGenerateAndRunShowTheAppletInTheBundledViewer) {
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
}

TEST_F(EditorRunTest, CompileAndRunFindTheClassPathAndTheProjectsOwnSecondSource) {
  // A helper class on the chosen class path; a second source of the
  // project's own in a folder shared with another project, so only the
  // project's folder on the class path finds it.
  const std::string lib = dir / "lib/";
  std::filesystem::create_directories(lib);
  WriteFile(lib + "Matrix3D.java", "public class Matrix3D { public int size() { return 3; } }\n");
  ASSERT_EQ(std::system(("/usr/bin/javac -d '" + lib + "' '" + lib + "Matrix3D.java'").c_str()), 0);
  std::filesystem::remove(lib + "Matrix3D.java");
  const std::string app = dir / "app/";
  std::filesystem::create_directories(app);
  WriteFile(app + "Atom.java", "class Atom { int n = 2; }\n");
  WriteFile(app + "Other.jps", "");
  const std::string record = app + "record.txt";
  OpenAndCompile(
      app, "Molecule",
      NotingApplet("Molecule", record, "\"sizes \" + new Matrix3D().size() + \" \" + new Atom().n"),
      "Compiler=/usr/bin/javac\nClasses=" + lib + "\n");
  EXPECT_EQ(GenerateAndRun(record), "runtime 17\nsizes 3 2\nstart\n");
}

TEST_F(EditorRunTest, APackagedAppletCompilesAndRunsFromItsPackagesRoot) {
  // A helper of its own package beside it, and a class of another package
  // under the same root, which only the root as code base and class path
  // finds.
  const std::string root = dir / "root/";
  const std::string folder = root + "a/b/";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(root + "c");
  WriteFile(folder + "Part.java", "package a.b;\nclass Part { int n = 2; }\n");
  WriteFile(root + "c/Tool.java",
            "package c;\npublic class Tool { public int n() { return 5; } }\n");
  const std::string record = root + "record.txt";
  OpenAndCompile(folder, "Hello",
                 "package a.b;\r\n" +
                     NotingApplet("Hello", record,
                                  "getClass().getName() + \" \" + new Part().n + new c.Tool().n()"),
                 "Compiler=/usr/bin/javac\n");
  EXPECT_EQ(GenerateAndRun(record), "runtime 17\na.b.Hello 25\nstart\n");
  EXPECT_NE(
      ReadFile(folder + "Hello.html").find("<APPLET CODE=\"a/b/Hello.class\" CODEBASE=\"../..\""),
      std::string::npos)
      << ReadFile(folder + "Hello.html");
}

TEST_F(EditorRunTest, CompilerAndViewerRunOneKitWhateverJavaHomeSays) {
  const std::string jdk25 = "/usr/lib/jvm/temurin-25-jdk-amd64";
  if (!std::filesystem::exists(jdk25 + "/bin/javac")) GTEST_SKIP() << "no JDK 25 here";
  const std::string jdk17 =
      std::filesystem::canonical("/usr/bin/javac").parent_path().parent_path().string();
  struct Case {
    const char* name;
    std::string compiler;
    std::string java_home;  // "" for none
    const char* runtime;
  };
  const Case cases[] = {
      {"25's compiler runs on 25's java", jdk25 + "/bin/javac", "", "runtime 25"},
      {"25's compiler for JAVA_HOME 17", jdk25 + "/bin/javac", jdk17, "runtime 17"},
      {"17's compiler for JAVA_HOME 25", "/usr/bin/javac", jdk25, "runtime 25"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.java_home.empty()) {
      unsetenv("JAVA_HOME");
    } else {
      setenv("JAVA_HOME", c.java_home.c_str(), 1);
    }
    const std::string folder = dir / ("kit" + std::to_string(i++) + "/");
    const std::string record = folder + "record.txt";
    OpenAndCompile(folder, "Kit", NotingApplet("Kit", record, "\"ok\""),
                   "Compiler=" + c.compiler + "\n");
    EXPECT_EQ(GenerateAndRun(record), std::string(c.runtime) + "\nok\nstart\n");
  }
}

TEST_F(EditorRunTest, AJarMadeByJarMakerRunsAsThePagesArchiveAlone) {
  const std::string app = dir / "app/";
  std::filesystem::create_directories(app);
  WriteFile(app + "Part.java", "class Part { String name() { return \"part\"; } }\n");
  const std::string record = dir / "record.txt";
  OpenAndCompile(app, "Packed", NotingApplet("Packed", record, "new Part().name()"),
                 "Compiler=/usr/bin/javac\n");

  // The Jar Maker's own session, with the classes the compile wrote.
  const std::string site = dir / "site/";
  std::filesystem::create_directories(site);
  toolchain::JarMakerSession session(dialogs, "/usr/bin/javac", app.substr(0, app.size() - 1),
                                     toolchain::StartDetachedProgram);
  dialogs.ExpectOpen(app + "Packed.class").ExpectOpen(app + "Part.class");
  session.AddButtonClick();
  session.AddButtonClick();
  dialogs.ExpectInput(site + "packed");
  session.MakeJarButtonClick();
  ASSERT_TRUE(WaitUntil([&] {
    // Complete once the closing directory names the last entry again.
    const std::string jar = ReadFile(site + "packed.jar");
    const size_t first = jar.find("Part.class");
    return first != std::string::npos && jar.find("Part.class", first + 1) != std::string::npos;
  }));

  // A page beside the jar alone, no class file in sight.
  WriteFile(site + "page.html",
            "<APPLET CODE=\"Packed.class\" ARCHIVE=\"packed.jar\" WIDTH=100 HEIGHT=50></APPLET>\n");
  ASSERT_TRUE(toolchain::StartDetachedProgram({{kViewer, "page.html"}, site, {}}));
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(record).find("start") != std::string::npos; }))
      << ReadFile(record);
  EXPECT_EQ(ReadFile(record), "runtime 17\npart\nstart\n");
}

}  // namespace
}  // namespace bramble::testing
