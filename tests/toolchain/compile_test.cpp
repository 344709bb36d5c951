// Compile as a person runs it: the real javac on real sources, and small
// scripts standing in for a compiler where a test needs an exact report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/line_breaks.hpp"
#include "common/line_marks.hpp"
#include "editor/bookmarks.hpp"
#include "toolchain/compiler.hpp"
#include "toolchain/compiler_version.hpp"
#include "toolchain/error_lines.hpp"
#include "toolchain_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;

// The lines end in CR LF, so the comparison with the saved file also shows that saving keeps the
// line ends. The class declaration, the fourth line, is where javac puts its removal warning.
constexpr const char* kApplet =
    "import java.applet.Applet;\r\n"
    "import java.awt.Graphics;\r\n"
    "\r\n"
    "public class Hello extends Applet {\r\n"
    "  public void paint(Graphics g) { g.drawString(\"Hello\", 20, 20); }\r\n"
    "}\r\n";

class CompileTest : public ToolchainFixture {
 protected:
  std::string Hint() const { return form->StatusText(StatusPanel::kHint); }
  MemoryPage& Errors() { return PageOf(PageId::kErrors); }
  // An offset into the page's text counted from 0, where a line end of CR LF takes two places. The
  // expected carets in the tests below are worked out this way.
  int64_t SourceCaret() { return PageOf(PageId::kSource).SelStart(); }
};

// ---- the real compiler ----

TEST_F(CompileTest, AGoodAppletCountsABuildAndStaysOnItsPage) {
  Start();
  const std::string java = Open("Hello", kApplet);
  ASSERT_EQ(form->SettingsPage().Build(), 0);
  form->MenuClick("Compile2");

  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_TRUE(fs::exists(dir / "Hello.class"));
  // The removal warning of a modern javac lands on the page, but the build
  // counts: the compiler said it succeeded.
  EXPECT_EQ(form->SettingsPage().Build(), 1);
  EXPECT_TRUE(form->Project().Compiled());
  EXPECT_TRUE(form->Project().Modified());
  EXPECT_EQ(form->ActivePage(), PageId::kSource);
  EXPECT_EQ(Hint(), "Compiled: 1 warning");
  EXPECT_EQ(form->Compiler().ReportMarks(), (LineMarks{{3, MarkKind::kWarning}}));
  EXPECT_EQ(SourceCaret(), 0) << "a warning is no place to jump to";
  EXPECT_FALSE(form->Compiler().LastCompileFailed());
  EXPECT_EQ(ReadFile(dir / "Hello.java"), std::string(kApplet)) << "the source is saved first";

  // The source has not changed since the first compile, yet the second one runs and counts as
  // well.
  form->MenuClick("Compile2");
  EXPECT_EQ(form->SettingsPage().Build(), 2);
}

TEST_F(CompileTest, AnErrorSwitchesToTheReportAndPutsTheCaretOnItsLine) {
  Start();
  Open("Broken",
       "public class Broken {\r\n"
       "  int a = 1;\r\n"
       "  int b = 2\r\n"
       "}\r\n");
  // Five characters are selected so that the length of 0 checked below proves the jump drops a
  // selection and does not only move its start.
  PageOf(PageId::kSource).SetSelection(0, 5);
  form->MenuClick("Compile2");

  EXPECT_EQ(form->ActivePage(), PageId::kErrors);
  EXPECT_NE(Errors().Text().find("error: ';' expected"), std::string::npos) << Errors().Text();
  EXPECT_EQ(SourceCaret(), PageOf(PageId::kSource).LineStart(2));
  EXPECT_EQ(PageOf(PageId::kSource).SelLength(), 0);
  EXPECT_EQ(form->SettingsPage().Build(), 0);
  EXPECT_FALSE(form->Project().Compiled());
  // The file keeps the compiler's own line ends and the page has CR LF, so the file's text is
  // converted before the two are compared.
  EXPECT_EQ(ToPageText(ReadFile(dir / "Broken.err")), Errors().Text());
  EXPECT_EQ(form->Compiler().ReportMarks(), (LineMarks{{2, MarkKind::kError}}));
  EXPECT_TRUE(form->Compiler().LastCompileFailed());
}

TEST_F(CompileTest, ALatin1SourceCompilesAsTheEditorShowsIt) {
  Start();
  // The byte e9 is an accented e in Latin-1, but on its own it is not valid UTF-8. A javac told to
  // read the file as UTF-8 would complain of an unmappable character, in the comment as well as in
  // the string.
  Open("Latin", "// caf\xe9\r\npublic class Latin { String s = \"\xe9t\xe9\"; }\r\n");
  form->MenuClick("Compile2");
  EXPECT_EQ(Errors().Text().find("unmappable"), std::string::npos) << Errors().Text();
  EXPECT_EQ(form->SettingsPage().Build(), 1);
}

// The script ends with exit status 1, and a status that is known decides alone. The same two boxes
// do change the verdict when there is no status, as the next test shows.
TEST_F(CompileTest, VerboseOrDeprecationNeverMakeAFailedCompileCount) {
  for (const SettingField box : {SettingField::kVerbose, SettingField::kDeprecation}) {
    Start(ReportingCompiler("/x/Y.java:1: error: broken\n", 1));
    Open("Any", "class Any {}\r\n");
    Tick(box);
    form->MenuClick("Compile2");
    EXPECT_EQ(form->SettingsPage().Build(), 0) << static_cast<int>(box);
    EXPECT_EQ(form->ActivePage(), PageId::kErrors);
    EXPECT_FALSE(form->Project().Compiled());
  }
}

TEST_F(CompileTest, ACompilerThatCannotSayHowItEndedIsJudgedByItsReport) {
  // Ended by a signal: no exit status. An empty report, or Verbose or
  // Deprecation ticked, still counts, as it always did.
  struct Case {
    const char* name;
    const char* report;
    SettingField box;
    bool counts;
  };
  // Nowarn fills the box in the first two cases because it has no say in the verdict. The last two
  // cases have the same report and differ only in the box, so the box alone turns the result.
  const Case cases[] = {
      {"an empty report", "", SettingField::kNowarn, true},
      {"a report", "/x/Y.java:1: error: broken\n", SettingField::kNowarn, false},
      {"a report with Verbose", "/x/Y.java:1: error: broken\n", SettingField::kVerbose, true},
  };
  for (const Case& c : cases) {
    WriteFile(dir / "report.txt", c.report);
    // The version question gets a normal end. For a compile the shell prints the report and then
    // kills itself by its own process number, so whoever waits for it sees a signal and no exit
    // status. Reading the report from a file spares quoting it inside the script.
    Start(Script(dir / "killedjavac", "[ \"$1\" = -version ] && exit 0\ncat \"" +
                                          (dir / "report.txt") + "\"\nkill -9 $$\n"));
    Open("Any", "class Any {}\r\n");
    Tick(c.box);
    form->MenuClick("Compile2");
    // The count starts at 0 again with each Start, so a case that counts gives 1 even when an
    // earlier case counted too.
    EXPECT_EQ(form->SettingsPage().Build(), c.counts ? 1 : 0) << c.name;
  }
}

TEST_F(CompileTest, RealReportLinesNameTheirPlaceInAFolderWithBlanksAndColons) {
  Start();
  const std::string folder = dir / "my work: 3:/";
  const std::string java =
      Open("Two", "class Two {\r\n  int a = x;\r\n  int b = y;\r\n}\r\n", folder);
  form->MenuClick("Compile2");
  std::vector<toolchain::ErrorLocation> located;
  const std::string report = Errors().Text();
  size_t start = 0;
  // Takes the report one line at a time, without the CR LF. The quoted source lines, the caret
  // lines and the closing count name no place, so ParseErrorLine gives nothing for them and just
  // the two errors are collected.
  for (size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2) {
    if (auto at = toolchain::ParseErrorLine(std::string_view(report).substr(start, end - start))) {
      located.push_back(*at);
    }
  }
  const std::vector<toolchain::ErrorLocation> expected = {{java, 2}, {java, 3}};
  EXPECT_EQ(located, expected) << report;
  EXPECT_EQ(SourceCaret(), PageOf(PageId::kSource).LineStart(1));
}

// A class file's major version: 61 for Java 17, 69 for Java 25.
int ClassFileVersion(const std::string& path) {
  const std::string bytes = ReadFile(path);
  // The major version is the big-endian pair at bytes 6 and 7, after the four-byte magic number
  // and the minor version. For example 0x00 0x3D gives 61. A shorter file has no version to read
  // and gives -1, which matches no expected value.
  if (bytes.size() < 8) return -1;
  return (static_cast<unsigned char>(bytes[6]) << 8) | static_cast<unsigned char>(bytes[7]);
}

// Sorter names SortAlgorithm and BubbleSort in its code, so javac finds and builds them by itself.
// QuickSort and ShellSort appear only as a name put together at run time, so they are built only
// if their sources are handed to the compiler, which is what the box decides.
TEST_F(CompileTest, TheFolderHoldsTheAppletsOtherSourcesAndTheBoxDecidesWhetherTheyAreBuilt) {
  // An applet that names one algorithm and loads the others by name.
  const std::string applet =
      "import java.applet.Applet;\r\n"
      "public class Sorter extends Applet {\r\n"
      "  SortAlgorithm algorithm = new BubbleSort();\r\n"
      "  public void init() {\r\n"
      "    try { Class.forName(getParameter(\"alg\") + \"Sort\"); } catch (Exception e) {}\r\n"
      "  }\r\n"
      "}\r\n";
  const std::pair<const char*, const char*> others[] = {
      {"SortAlgorithm", "abstract class SortAlgorithm {}"},
      {"BubbleSort", "class BubbleSort extends SortAlgorithm {}"},
      {"QuickSort", "class QuickSort extends SortAlgorithm {}"},
      {"ShellSort", "class ShellSort extends SortAlgorithm {}"},
  };
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked ? "ticked" : "unticked");
    // A new folder for each turn: class files left by the ticked turn would otherwise make the
    // unticked one look as if it had built them too.
    TempDir folder;
    for (const auto& [name, text] : others) WriteFile(folder / (std::string(name) + ".java"), text);
    Start();
    Open("Sorter", applet, folder.Path());
    // The box starts ticked here because the folder holds no other project. The class path test
    // further down puts a second .jps file in its folder and finds the box unticked.
    ASSERT_TRUE(form->SettingsPage().CompilerOptions().folder_sources) << "a folder of its own: on";
    Tick(SettingField::kFolderSources, ticked);
    form->MenuClick("Compile2");
    EXPECT_EQ(form->SettingsPage().Build(), 1) << Errors().Text();
    for (const char* name : {"Sorter", "SortAlgorithm", "BubbleSort"}) {
      EXPECT_TRUE(fs::exists(folder / (std::string(name) + ".class"))) << name;
    }
    for (const char* name : {"QuickSort", "ShellSort"}) {
      EXPECT_EQ(fs::exists(folder / (std::string(name) + ".class")), ticked) << name;
    }
  }
}

TEST_F(CompileTest, AnotherSourcesErrorFailsTheBuildButTheJumpStaysInTheProject) {
  // Helper has the error and Main has none, but Main uses Helper, so its compile fails all the
  // same.
  WriteFile(dir / "Helper.java", "class Helper { int x = ; }\r\n");
  Start();
  Open("Main", "public class Main {\r\n  Helper h;\r\n}\r\n");
  // The caret is set to 3, not left at 0, so that a jump to the start of the text could not pass
  // for a caret left alone.
  PageOf(PageId::kSource).SetSelection(3, 0);
  form->MenuClick("Compile2");
  EXPECT_EQ(form->ActivePage(), PageId::kErrors);
  EXPECT_NE(Errors().Text().find(dir / "Helper.java"), std::string::npos) << Errors().Text();
  EXPECT_EQ(SourceCaret(), 3) << "no error of the project's own source to jump to";
  EXPECT_EQ(Hint(), toolchain::kJumpFailedWarning);
  // Row 0 of the report is Helper's error line. The double click names its file and line in the
  // hint, but the report page stays in front because the place is not in the project's source.
  form->Compiler().ErrorMessagesDoubleClick(0);
  EXPECT_EQ(Hint(), "Helper.java: line 1");
  EXPECT_EQ(form->ActivePage(), PageId::kErrors);
}

TEST_F(CompileTest, TheClassPathComesAfterTheProjectsOwnFolder) {
  // A helper class on the chosen class path, and a second source of the
  // project's own that only the project's folder holds.
  const std::string lib = dir / "lib";
  fs::create_directories(lib);
  WriteFile(lib + "/Matrix3D.java", "public class Matrix3D { public int size() { return 3; } }\n");
  // The helper is compiled here and its source removed just after, so the class path offers
  // Matrix3D as a class file only. The compile under test can find it only if the chosen path
  // really reaches javac.
  ASSERT_EQ(std::system(("/usr/bin/javac -d '" + lib + "' '" + lib + "/Matrix3D.java'").c_str()),
            0);
  fs::remove(lib + "/Matrix3D.java");
  const std::string app = dir / "app/";
  fs::create_directories(app);
  WriteFile(app + "Atom.java", "class Atom { int n = 1; }\n");
  WriteFile(app + "Other.jps", "");  // a shared folder: only what the source names is built
  // Written before the form is created, which takes its compiler and class path from this file.
  // The test needs its own Classes entry and so does the steps of the start itself.
  WriteFile(IniPath(), "[Paths]\nCompiler=/usr/bin/javac\nClasses=" + lib + "\n");
  Create();
  form->FormShow({});
  // Once javac is given a class path it no longer looks in the current folder by itself. Atom is
  // therefore found only if the project's folder is on the path along with lib, and Atom.class
  // appears beside its source because javac builds what it finds that way.
  Open("Molecule",
       "public class Molecule { Matrix3D m = new Matrix3D(); Atom a = new Atom(); }\r\n", app);
  ASSERT_FALSE(form->SettingsPage().CompilerOptions().folder_sources);
  form->MenuClick("Compile2");
  EXPECT_EQ(form->SettingsPage().Build(), 1) << Errors().Text();
  EXPECT_TRUE(fs::exists(app + "Atom.class"));
}

TEST_F(CompileTest, ANewerCompilerWritesClassesTheViewersRuntimeLoads) {
  const std::string jdk25 = "/usr/lib/jvm/temurin-25-jdk-amd64";
  if (!fs::exists(jdk25 + "/bin/javac")) GTEST_SKIP() << "no JDK 25 here";
  // Follows the links behind /usr/bin/javac to the real file and goes up twice, from the tool to
  // bin and from bin to the kit's home, which is the form JAVA_HOME needs.
  const std::string jdk17 = fs::canonical("/usr/bin/javac").parent_path().parent_path().string();
  struct Case {
    const char* name;
    std::string compiler;
    const char* java_home;  // nullptr: unset
    int class_version;
  };
  // In the first case the compiler is newer than the runtime, so the classes must be held down to
  // 61. In the second nothing older is named and 69 stands. In the third the compiler is the older
  // one, and its own 61 already loads on the newer runtime.
  const Case cases[] = {
      {"25 with JAVA_HOME 17: --release 17", jdk25 + "/bin/javac", jdk17.c_str(), 61},
      {"25 on its own runtime", jdk25 + "/bin/javac", nullptr, 69},
      {"17 with JAVA_HOME 25: nothing needed", "/usr/bin/javac", jdk25.c_str(), 61},
  };
  // Copied into a string at once, since setenv and unsetenv may invalidate what getenv returned.
  // After the loop the pointer serves only to tell whether the variable was set at all.
  const char* saved = std::getenv("JAVA_HOME");
  const std::string saved_home = saved ? saved : "";
  for (const Case& c : cases) {
    if (c.java_home) {
      ::setenv("JAVA_HOME", c.java_home, 1);
    } else {
      ::unsetenv("JAVA_HOME");
    }
    WriteFile(IniPath(),
              "[Paths]\nCompiler=" + c.compiler + "\nViewer=" + (dir / "appletviewer") + "\n");
    WriteFile(dir / "appletviewer", "");
    Create();
    form->FormShow({});
    Open("Hello", kApplet);
    form->MenuClick("Compile2");
    EXPECT_EQ(form->SettingsPage().Build(), 1) << c.name << "\n" << Errors().Text();
    EXPECT_EQ(ClassFileVersion(dir / "Hello.class"), c.class_version) << c.name;
  }
  // The environment belongs to the whole process, so the old value, or its absence, is put back
  // for the tests that run after this one in the same process.
  if (saved) {
    ::setenv("JAVA_HOME", saved_home.c_str(), 1);
  } else {
    ::unsetenv("JAVA_HOME");
  }
}

// Runs a command from inside the compile's repaints, as a person's click
// could if input were let through then.
class ReenteringPlatform : public PosixPlatform {
 public:
  using PosixPlatform::PosixPlatform;
  // The flag is set before the click because the click may itself lead back here. Set afterwards,
  // each nested repaint could click again without end.
  void ProcessMessages() override {
    if (form && !reentered) {
      reentered = true;
      form->MenuClick("Compile2");
    }
  }
  TMainForm* form = nullptr;
  bool reentered = false;
};

TEST_F(CompileTest, ACompileCannotStartWhileOneRuns) {
  // Each start other than the version question adds a line to runs.txt, so the file's length
  // counts the compiles.
  const std::string compiler = Script(dir / "counting-javac",
                                      "[ \"$1\" = -version ] && exit 0\n"
                                      "echo run >> \"" +
                                          (dir / "runs.txt") + "\"\n");
  WriteFile(IniPath(), "[Paths]\nCompiler=" + compiler + "\n");
  ReenteringPlatform reentering(dir / "bramble");
  // Built by hand because the fixture's own form uses another platform. It borrows the fixture's
  // pages and dialogs, and being declared after the platform it is destroyed before it.
  TMainForm f(TextPages{&pages[0], &pages[1], &pages[2], &pages[3]}, dialogs, dialogs, reentering);
  f.FormCreate();
  f.FormShow({});
  WriteFile(dir / "Once.java", "class Once {}\n");
  for (const char* page : {"Once.err", "Once.html", "Once.log"}) WriteFile(dir / page, "");
  f.Project().LoadProject(dir / "Once.java", project::Reporting::kCollected);
  // Set only now, so that repaints while the form starts or the project loads do not use up the
  // one click meant for the compile.
  reentering.form = &f;
  f.MenuClick("Compile2");
  // Shows that the nested click really happened. Without this, the single run checked next would
  // prove nothing.
  EXPECT_TRUE(reentering.reentered);
  EXPECT_EQ(ReadFile(dir / "runs.txt"), "run\n");
  EXPECT_EQ(f.SettingsPage().Build(), 1);
  EXPECT_FALSE(f.Compiler().Compiling());
}

// Clicks menu items from inside the compile's repaints, as a person's
// input let through then would: all of clicks at the pump numbered at.
class ClickingPlatform : public PosixPlatform {
 public:
  using PosixPlatform::PosixPlatform;
  // Pumps are counted only once form is set. The count goes up before the clicks, so a pump nested
  // inside one of them has a higher number and does not click again. For another round a test sets
  // pumps back to 0.
  void ProcessMessages() override {
    if (form && ++pumps == at) {
      for (const std::string& item : clicks) form->MenuClick(item);
      if (also) also();
    }
  }
  TMainForm* form = nullptr;
  std::vector<std::string> clicks;
  // For calls that are not menu items, such as closing the window. It runs after the clicks, at
  // the same pump.
  std::function<void()> also;
  // Late enough to come after pumps 1 and 2, which pass before anything runs. A test that wants
  // those sets its own number.
  int at = 5;
  int pumps = 0;
};

class StopCompileTest : public CompileTest {
 protected:
  // A form on a ClickingPlatform with compiler, on the project Slow.
  TMainForm& StartClicking(const std::string& compiler) {
    // The viewer only leaves a file behind, so a missing "viewed" later means that it was not
    // started.
    const std::string viewer = Script(dir / "appletviewer", "touch \"" + (dir / "viewed") + "\"\n");
    WriteFile(IniPath(), "[Paths]\nCompiler=" + compiler + "\nViewer=" + viewer + "\n");
    clicking = std::make_unique<ClickingPlatform>(dir / "bramble");
    clicking_form = std::make_unique<TMainForm>(
        TextPages{&pages[0], &pages[1], &pages[2], &pages[3]}, dialogs, dialogs, *clicking);
    clicking_form->FormCreate();
    clicking_form->FormShow({});
    WriteFile(dir / "Slow.java", "class Slow {}\n");
    for (const char* page : {"Slow.err", "Slow.html", "Slow.log"}) WriteFile(dir / page, "");
    clicking_form->Project().LoadProject(dir / "Slow.java", project::Reporting::kCollected);
    // Set last, so that the pumps of the start and of loading the project are not counted and the
    // numbering begins with the first command.
    clicking->form = clicking_form.get();
    return *clicking_form;
  }
  // Waits up to about 5 seconds, 500 rounds of 10 ms, until the process has no children. waitpid
  // fails with ECHILD only when none is left and returns 0 while one still runs. A child that has
  // ended is collected by the call itself, so true means that none is still running. It looks at
  // all children of the test process, not just the compiler.
  static bool AllChildrenReaped() {
    for (int i = 0; i < 500; ++i) {
      int status = 0;
      if (::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The form refers to this platform, so it is declared first: members are destroyed in reverse
  // order, and the form goes before the platform does.
  std::unique_ptr<ClickingPlatform> clicking;
  std::unique_ptr<TMainForm> clicking_form;
};

TEST_F(StopCompileTest, StopEndsACompilerThatNeverEndsAndNothingElseRunsMeanwhile) {
  // The shell starts the sleep in the background and waits for it, so there are two processes and
  // neither ends on its own. The word printed first shows what becomes of output that came before
  // the stop.
  TMainForm& f = StartClicking(Script(dir / "hangingjavac",
                                      "[ \"$1\" = -version ] && exit 0\n"
                                      "echo partial; sleep 1000 & wait\n"));
  // Stop has to come last. The first two are clicked while the compile still runs and must have no
  // effect; after a Stop they would not test that.
  clicking->clicks = {"Compile2", "Save1", "StopCompiling1"};
  ASSERT_FALSE(f.Menus().Item("StopCompiling1").enabled) << "only while a compile runs";
  f.MenuClick("Compile2");
  EXPECT_EQ(f.StatusText(StatusPanel::kHint), toolchain::kCompilingStopped);
  // What the compiler wrote before it was stopped is kept, in the file as well as on the page.
  EXPECT_EQ(ReadFile(dir / "Slow.err"), "partial\n");
  EXPECT_EQ(PageOf(PageId::kErrors).Text(), "partial\r\n");
  EXPECT_EQ(f.SettingsPage().Build(), 0);
  EXPECT_FALSE(f.Project().Compiled());
  EXPECT_FALSE(fs::exists(dir / "Slow.jps")) << "Save waited: no command but Stop runs meanwhile";
  EXPECT_FALSE(f.Compiler().Compiling());
  EXPECT_FALSE(f.Menus().Item("StopCompiling1").enabled);
  EXPECT_TRUE(AllChildrenReaped());

  // Closing the window meanwhile stops the compile and keeps the window.
  clicking->pumps = 0;
  // Without clicks only the close acts at the fifth pump, so the stop that follows can come from
  // nothing else.
  clicking->clicks.clear();
  bool closed = true;
  clicking->also = [&] { closed = f.FormClose(); };
  f.MenuClick("Compile2");
  EXPECT_FALSE(closed);
  EXPECT_EQ(f.StatusText(StatusPanel::kHint), toolchain::kCompilingStopped);
  // The function refers to locals of this test and would close the window again at the next
  // round's fifth pump, so it is taken away first.
  clicking->also = nullptr;

  // Run's compile stopped is Run's end: no question, no viewer.
  clicking->pumps = 0;
  clicking->clicks = {"StopCompiling1"};
  PageOf(PageId::kHtml).Load("<p>\r\n");
  f.MenuClick("Run1");
  EXPECT_TRUE(dialogs.Shown().empty());
  // A viewer started by mistake would need a moment to leave its file. The pause gives it time, so
  // that the check does not pass merely for being early.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(dir / "viewed"));
  EXPECT_TRUE(AllChildrenReaped());
}

// The first pumps come while Stop is offered and the source is saved,
// before anything runs: a Stop then still ends the compile.
TEST_F(StopCompileTest, StopPressedBeforeTheCompilerStartsEndsTheCompile) {
  // The file is written only by a real compile, not by the version question, so it tells whether
  // the compile itself was reached.
  const std::string compiler =
      Script(dir / "markingjavac",
             "[ \"$1\" = -version ] && exit 0\necho compiled > \"" + (dir / "ran.txt") + "\"\n");
  TMainForm& f = StartClicking(compiler);
  // Each turn resets the count and clicks at one early pump. Nothing needs clearing between the
  // turns, since neither may leave ran.txt behind.
  for (const int pump : {1, 2}) {
    SCOPED_TRACE(pump);
    clicking->pumps = 0;
    clicking->at = pump;
    clicking->clicks = {"StopCompiling1"};
    f.MenuClick("Compile2");
    EXPECT_EQ(f.StatusText(StatusPanel::kHint), toolchain::kCompilingStopped);
    EXPECT_FALSE(fs::exists(dir / "ran.txt")) << "stopped before the compiler ran";
    EXPECT_FALSE(f.Compiler().Compiling());
  }
}

TEST_F(StopCompileTest, AVersionQuestionThatHangsCanBeStoppedOrTimesOut) {
  // Only the version question hangs; a real compile writes its file and ends at once. The same
  // script thus serves both halves: a Stop during the question, and a question left to time out.
  const std::string compiler = Script(dir / "mutejavac",
                                      "if [ \"$1\" = -version ]; then sleep 1000 & wait; fi\n"
                                      "echo compiled > \"" +
                                          (dir / "ran.txt") + "\"\n");
  TMainForm& f = StartClicking(compiler);
  clicking->clicks = {"StopCompiling1"};
  f.MenuClick("Compile2");
  EXPECT_EQ(f.StatusText(StatusPanel::kHint), toolchain::kCompilingStopped);
  EXPECT_FALSE(fs::exists(dir / "ran.txt")) << "stopped before the compiler ran";

  // Unstopped, the question gives up after its time and the compile goes on.
  clicking->clicks.clear();
  // The count is not reset and is already past the fifth pump, and there are no clicks left, so
  // nothing interferes. This call takes as long as the version question is allowed to. A version
  // that stays unknown does not fail the build.
  f.MenuClick("Compile2");
  EXPECT_EQ(ReadFile(dir / "ran.txt"), "compiled\n");
  EXPECT_EQ(f.SettingsPage().Build(), 1);
  EXPECT_EQ(f.StatusText(StatusPanel::kHint), "");
  EXPECT_TRUE(AllChildrenReaped());
}

// ---- the report and the jump, with exact reports ----

TEST_F(CompileTest, TheJumpPlacesTheCaretByTheReportsFirstError) {
  struct Case {
    const char* name;
    std::string report;  // "%" stands for the source's path
    int64_t caret;
    bool jump_fails;
    // The hint a failed compile leaves: the message of a marked line the
    // caret rests on, or nothing.
    const char* message = "";
  };
  // Source lines of lengths 10, 0 and 5.
  const std::string source = "0123456789\r\n\r\nthird\r\n";
  const Case cases[] = {
      {"line 1", "%:1: error: x\n", 0, false, "error: x"},
      {"line 3 after lines of 10 and 0", "%:3: error: x\n", 14, false, "error: x"},
      {"line 0", "%:0: error: x\n", 0, false},
      {"beyond the last line: the end of the text", "%:40: error: x\n", 21, false},
      {"a warning before the error", "%:1: warning: [removal] w\n  x\n  ^\n%:3: error: x\n", 14,
       false, "error: x"},
      {"an error of another file before the source's", "/o/B.java:1: error: b\n%:2: error: x\n", 12,
       false, "error: x"},
      {"the other file's error alone", "/o/B.java:1: error: b\n", 5, true},
      {"no number where the compiler puts one", "javac: invalid flag: -depend\n", 5, true},
      {"a number beyond 32 bits", "%:99999999999: error\n", 5, true},
  };
  for (const Case& c : cases) {
    std::string report = c.report;
    const std::string java = dir / "Jump.java";
    // Searches from the beginning again after each replacement, which ends only because the path
    // put in holds no "%" of its own.
    for (size_t at; (at = report.find('%')) != std::string::npos;) report.replace(at, 1, java);
    Start(ReportingCompiler(report, 1));
    Open("Jump", source);
    PageOf(PageId::kSource).SetSelection(5, 0);
    form->MenuClick("Compile2");
    EXPECT_EQ(SourceCaret(), c.caret) << c.name;
    EXPECT_EQ(Hint(), c.jump_fails ? toolchain::kJumpFailedWarning : c.message) << c.name;
    EXPECT_EQ(form->ActivePage(), PageId::kErrors) << c.name;
  }
}

TEST_F(CompileTest, JumpOnErrorUntickedLeavesTheCaret) {
  Start(ReportingCompiler(dir / "J.java:2: error: x\n", 1));
  Open("J", "a\r\nb\r\n");
  Tick(SettingField::kJumpOnError, false);
  form->MenuClick("Compile2");
  EXPECT_EQ(SourceCaret(), 0);
  EXPECT_EQ(Hint(), "");
}

TEST_F(CompileTest, ReportsReachTheFileAndThePageByteForByte) {
  std::string large;
  // Grows past 70000 bytes, more than the 65536 a Linux pipe holds by default. The bytes ff and 01
  // in each line would show up if the report were decoded or filtered on its way.
  for (int i = 0; large.size() < 70000; ++i) large += "line " + std::to_string(i) + " \xff\x01\n";
  // Switches between the two streams at each step, so the order survives only if both end up in
  // one place as they are written. The last piece has no line end, and none may be added to it.
  const std::string interleaving =
      "echo out1; echo err1 >&2; echo out2; echo err2 >&2; printf 'tail'\n";
  struct Case {
    const char* name;
    std::string body;
    std::string expected_file;
  };
  WriteFile(dir / "large.txt", large);
  const Case cases[] = {
      {"no output", "exit 0\n", ""},
      {"more than one chunk", "cat \"" + (dir / "large.txt") + "\"\nexit 1\n", large},
      {"standard output and error in the order written", interleaving,
       "out1\nerr1\nout2\nerr2\ntail"},
  };
  for (const Case& c : cases) {
    Start(Script(dir / "cc", "[ \"$1\" = -version ] && exit 0\n" + c.body));
    Open("Out", "class Out {}\r\n");
    // Something to replace: in the case with no output, the page has to end up empty and not keep
    // this text.
    PageOf(PageId::kErrors).Load("old report\r\n");
    form->MenuClick("Compile2");
    EXPECT_EQ(ReadFile(dir / "Out.err"), c.expected_file) << c.name;
    std::string page = c.expected_file;
    // Steps over both characters of the CR LF just put in. Going on by less would find the same
    // line feed again and never finish.
    for (size_t at = 0; (at = page.find('\n', at)) != std::string::npos; at += 2) {
      page.replace(at, 1, "\r\n");
    }
    EXPECT_EQ(Errors().Text(), page) << c.name;
  }
}

TEST_F(CompileTest, ACompilerThatCannotStartKeepsTheOldReport) {
  dialogs.ExpectOpen(std::nullopt);  // the start asks for the missing compiler
  Start(dir / "no-such-javac");
  Open("Keep", "class Keep {}\r\n");
  // The file and the page both hold the old report, so the test notices if either is emptied
  // before the compiler is known to have started.
  WriteFile(dir / "Keep.err", "old\n");
  PageOf(PageId::kErrors).Load("old\r\n");
  dialogs.ExpectError();
  form->MenuClick("Compile2");
  EXPECT_EQ(dialogs.Texts(Box::kError).back(), "Create process failed.");
  EXPECT_EQ(ReadFile(dir / "Keep.err"), "old\n");
  EXPECT_EQ(Errors().Text(), "old\r\n");
  EXPECT_EQ(form->SettingsPage().Build(), 0);
  EXPECT_EQ(Hint(), "");
  EXPECT_FALSE(form->Compiler().Compiling());
}

TEST_F(CompileTest, ExitStatusZeroWithWarningsIsAGoodBuildThatSaysSo) {
  const std::string java = dir / "Warn.java";
  Start(
      ReportingCompiler("warning: [options] something old\n" + java +
                            ":2: warning: [removal] Applet in java.applet\n  x\n  ^\n2 warnings\n",
                        0));
  Open("Warn", "import java.applet.*;\r\nclass Warn extends Applet {}\r\n");
  PageOf(PageId::kSource).SetSelection(3, 0);
  form->MenuClick("Compile2");
  EXPECT_EQ(form->SettingsPage().Build(), 1);
  EXPECT_EQ(form->ActivePage(), PageId::kSource);
  EXPECT_EQ(SourceCaret(), 3) << "a warning is no place to jump to";
  EXPECT_EQ(Hint(), "Compiled: 2 warnings");
  EXPECT_EQ(form->Compiler().ReportMarks(), (LineMarks{{1, MarkKind::kWarning}}));
  EXPECT_FALSE(form->Compiler().LastCompileFailed());
}

TEST_F(CompileTest, EveryPartOfTheCommandReachesTheCompilerAsOneArgument) {
  // A folder a shell would read as several commands.
  const std::string folder = dir / "a b \"c\" $(touch PWNED); d'e/";
  const std::string class_path = dir / "lib dir";
  fs::create_directory(class_path);
  const std::string compiler = ReportingCompiler("", 0);
  // The quotes in CompilerParams hold "out dir" together as one argument and are not passed on, so
  // this entry gives three arguments: -g, -d and out dir.
  WriteFile(IniPath(), "[Paths]\nCompiler=" + compiler + "\nClasses=" + class_path +
                           "\n[General]\nCompilerParams=-g -d \"out dir\"\n");
  Create();
  form->FormShow({});
  const std::string java = Open("Odd", "class Odd {}\r\n", folder);
  Tick(SettingField::kNowarn);
  form->MenuClick("Compile2");
  // The script notes one argument a line, so this also fixes the order: the user's parameters, the
  // class path with the project's folder first and without its closing slash, the ticked box, and
  // the source last.
  EXPECT_EQ(ReadFile(dir / "argv.txt"), "-g\n-d\nout dir\n-classpath\n" +
                                            folder.substr(0, folder.size() - 1) + ":" + class_path +
                                            "\n-nowarn\n" + java + "\n");
  // The file would exist if a shell had carried out the command in the folder's name. Both folders
  // it would most likely land in are checked.
  EXPECT_FALSE(fs::exists(dir / "PWNED"));
  EXPECT_FALSE(fs::exists(folder + "PWNED"));
}

// The compiler's marks and the bookmarks share the source page's margin:
// each owner replaces its own layer and never the other's.
TEST_F(CompileTest, ReportMarksAndBookmarksCoexistAndEachOwnerReplacesOnlyItsOwn) {
  const std::string java = dir / "Both.java";
  Start(ReportingCompiler(java + ":2: error: a\n" + java + ":3: warning: w\n", 1));
  Open("Both", "l1\r\nl2\r\nl3\r\n");
  MemoryPage& source = PageOf(PageId::kSource);
  const auto report = [&source] { return source.LineMarksShown(MarkLayer::kReport); };
  const auto bookmarks = [&source] { return source.LineMarksShown(MarkLayer::kBookmarks); };
  form->SettingsPage().SetBookmark(1, 2);
  form->SettingsPage().SetBookmark(5, 3);
  const LineMarks reported = {{1, MarkKind::kError}, {2, MarkKind::kWarning}};
  form->MenuClick("Compile2");
  EXPECT_EQ(report(), reported);
  EXPECT_EQ(bookmarks(), (LineMarks{{1, MarkKind::kBookmark, 1}, {2, MarkKind::kBookmark, 5}}));

  // Two bookmarks may share a line, and both marks are kept, in the order of their numbers. Moving
  // one also takes its old mark away.
  form->SettingsPage().SetBookmark(1, 3);  // both bookmarks on one line
  EXPECT_EQ(report(), reported);
  EXPECT_EQ(bookmarks(), (LineMarks{{2, MarkKind::kBookmark, 1}, {2, MarkKind::kBookmark, 5}}));

  source.SetSelection(source.LineStart(1) + 1, 0);
  source.ReplaceSelection("z");  // the error's line is edited: its mark goes
  EXPECT_EQ(report(), (LineMarks{{2, MarkKind::kWarning}}));
  EXPECT_EQ(bookmarks(), (LineMarks{{2, MarkKind::kBookmark, 1}, {2, MarkKind::kBookmark, 5}}));
  form->SettingsPage().SetBookmark(5, editor::kBookmarkNotSet);
  EXPECT_EQ(report(), (LineMarks{{2, MarkKind::kWarning}}));
  EXPECT_EQ(bookmarks(), (LineMarks{{2, MarkKind::kBookmark, 1}}));
}

TEST_F(CompileTest, ReportedLinesAreMarkedUntilEditedOrRecompiled) {
  const std::string java = dir / "Mark.java";
  Start(ReportingCompiler(java + ":2: error: a\n  x\n  ^\n" + java + ":4: error: b\n" + java +
                              ":3: warning: w\n/elsewhere/Other.java:1: error: c\n2 errors\n",
                          1));
  Open("Mark", "l1\r\nl2\r\nl3\r\nl4\r\n");
  form->MenuClick("Compile2");
  const LineMarks reported = {
      {1, MarkKind::kError}, {2, MarkKind::kWarning}, {3, MarkKind::kError}};
  EXPECT_EQ(form->Compiler().ReportMarks(), reported);
  MemoryPage& source = PageOf(PageId::kSource);
  // The compiler gives the source page its marks itself.
  const auto shown = [&source] { return source.LineMarksShown(MarkLayer::kReport); };
  EXPECT_EQ(shown(), reported);

  source.SetSelection(source.LineStart(1) + 1, 0);
  source.ReplaceSelection("z");  // an edit of line 2
  EXPECT_EQ(form->Compiler().ReportMarks(),
            (LineMarks{{2, MarkKind::kWarning}, {3, MarkKind::kError}}));
  EXPECT_EQ(shown(), form->Compiler().ReportMarks());
  EXPECT_FALSE(form->Compiler().LastCompileFailed()) << "the failed compile was of another text";
  source.ReplaceSelection("\r\n");  // lines move: no mark fits any more
  EXPECT_TRUE(form->Compiler().ReportMarks().empty());
  EXPECT_TRUE(shown().empty());

  // The script gives the same report whatever the source holds, so the full set of marks comes
  // back even though the text now has one line more.
  form->MenuClick("Compile2");
  EXPECT_EQ(form->Compiler().ReportMarks(), reported);
  EXPECT_EQ(shown(), reported);
  // Loading drops the marks and the failed state even when it is the same project that is loaded
  // again.
  form->Project().LoadProject(java, project::Reporting::kCollected);
  EXPECT_TRUE(form->Compiler().ReportMarks().empty());
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(form->Compiler().LastCompileFailed());
}

TEST_F(CompileTest, ADoubleClickedReportLineOfTheSourceJumpsThere) {
  const std::string java = dir / "Click.java";
  Start(ReportingCompiler(
      "Note: first\n" + java + ":3: error: a\n  code\n" + "/elsewhere/Other.java:1: error: c\n",
      1));
  Open("Click", "one\r\ntwo\r\nthree\r\n");
  form->MenuClick("Compile2");
  ASSERT_EQ(form->ActivePage(), PageId::kErrors);
  // Report rows count from 0. Row 0 is a note, row 2 quoted code, row 3 an error in another file,
  // and 99 lies beyond the end; the report page stays in front for all four.
  for (const int line : {0, 2, 3, 99}) {
    form->Compiler().ErrorMessagesDoubleClick(line);
    EXPECT_EQ(form->ActivePage(), PageId::kErrors) << "line " << line << " names no source place";
  }
  form->Compiler().ErrorMessagesDoubleClick(3);
  EXPECT_EQ(Hint(), "Other.java: line 1") << "another file's place is named, not opened";
  form->Compiler().ErrorMessagesDoubleClick(1);
  EXPECT_EQ(form->ActivePage(), PageId::kSource);
  EXPECT_EQ(SourceCaret(), 10);
  EXPECT_EQ(form->StatusText(StatusPanel::kCaret), "1 : 3");
}

// A kit's tools that note each run in runs.txt, one line of arguments a
// run, beside the kit's release file when it has one.
std::string LoggingKit(const TempDir& dir, const std::string& name, bool with_release) {
  const std::string kit = dir / name;
  fs::create_directories(kit + "/bin");
  for (const char* tool : {"javac", "java"}) {
    const std::string path = kit + "/bin/" + tool;
    // The run is noted before the version is answered, so version questions are in the log as well
    // as compiles. The arguments are joined with blanks, which keeps each run on one line.
    WriteFile(path, std::string("#!/bin/sh\necho \"") + tool + " $*\" >> \"" + (dir / "runs.txt") +
                        "\"\n[ \"$1\" = -version ] && echo 'javac 17.0.1' && exit 0\nexit 0\n");
    ::chmod(path.c_str(), 0755);
  }
  if (with_release) WriteFile(kit + "/release", "JAVA_VERSION=\"17.0.1\"\n");
  return kit;
}

std::vector<std::string> Runs(const TempDir& dir) {
  std::vector<std::string> runs;
  std::istringstream lines(ReadFile(dir / "runs.txt"));
  // Keeps only the tool's name, the text before the first blank. A version question and a compile
  // both become "javac", so the tests tell them apart by how many there are.
  for (std::string line; std::getline(lines, line);) runs.push_back(line.substr(0, line.find(' ')));
  return runs;
}

TEST_F(CompileTest, AKitsCompilerRunsOnceAFirstCompileWithNoVersionQuestion) {
  // The kit's release file says its version and the bundled viewer's
  // runtime's: the first compile of a fresh form starts the compiler only.
  const std::string kit = LoggingKit(dir, "jdk-17", true);
  WriteFile(dir / "appletviewer", "");
  Start(kit + "/bin/javac", dir / "appletviewer");
  Open("Hello", kApplet);
  form->MenuClick("Compile2");
  // Compares the whole list, so a single version question to either tool would fail it.
  EXPECT_EQ(Runs(dir), (std::vector<std::string>{"javac"}));
  form->MenuClick("Compile2");
  EXPECT_EQ(Runs(dir), (std::vector<std::string>{"javac", "javac"}));
}

TEST_F(CompileTest, AToolWithoutAReleaseFileIsAskedItsVersionOnceAForm) {
  const std::string kit = LoggingKit(dir, "bare", false);
  WriteFile(dir / "appletviewer", "");
  Start(kit + "/bin/javac", dir / "appletviewer");
  Open("Hello", kApplet);
  form->MenuClick("Compile2");
  form->MenuClick("Compile2");
  const std::vector<std::string> runs = Runs(dir);
  // Without a release file the version can come only from running the tool. The answer is kept for
  // the second compile: 1 question and 2 compiles make 3, where asking each time would make 4.
  EXPECT_EQ(std::count(runs.begin(), runs.end(), "javac"), 3)
      << "the version question once, then two compiles";
  EXPECT_EQ(std::count(runs.begin(), runs.end(), "java"), 1) << "the viewer's runtime, once";
}

TEST_F(CompileTest, AKitWithoutTheAppletApiIsNamedOnce) {
  const std::string java = dir / "New.java";
  // The version has a suffix, "26-ea", and must still be read as 26 for the expected note.
  Start(Script(dir / "javac26",
               "if [ \"$1\" = -version ]; then echo 'javac 26-ea'; exit 0; fi\n"
               "echo \"" +
                   java + ":1: error: package java.applet does not exist\"\nexit 1\n"));
  Open("New", "import java.applet.*;\r\n");
  form->MenuClick("Compile2");
  // The note takes the place of the error's own message, which a failed compile otherwise leaves
  // in the hint when the caret lands on a marked line.
  EXPECT_EQ(Hint(), toolchain::NoAppletApiNote(26));
  EXPECT_EQ(form->ActivePage(), PageId::kErrors);
  form->MenuClick("Compile2");
  EXPECT_EQ(Hint(), toolchain::NoAppletApiNote(26)) << "the same compiler keeps its note";
}

}  // namespace
}  // namespace bramble::testing
