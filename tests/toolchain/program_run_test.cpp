// Run for programs, with the real javac and java: a program that prompts and
// reads its input through the console, Stop, a class that is both applet and
// program under either "Run as", and packaged sources found from their
// package's root.
#include "toolchain/program_run.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "project/settings_api.hpp"
#include "toolchain/console.hpp"
#include "toolchain/runner.hpp"
#include "toolchain_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;

// Both prompts use print, not println, so they reach the console as unfinished lines. The trim
// lets a number be sent with blanks around it, which the first test does.
constexpr const char* kSumProgram =
    "import java.util.Scanner;\r\n"
    "\r\n"
    "public class Sum {\r\n"
    "  public static void main(String[] args) {\r\n"
    "    Scanner in = new Scanner(System.in);\r\n"
    "    System.out.print(\"Number: \");\r\n"
    "    int a = Integer.parseInt(in.nextLine().trim());\r\n"
    "    System.out.print(\"Another: \");\r\n"
    "    int b = Integer.parseInt(in.nextLine().trim());\r\n"
    "    System.out.println(\"Sum: \" + (a + b));\r\n"
    "  }\r\n"
    "}\r\n";

class ProgramRunTest : public ToolchainFixture {
 protected:
  // A compile and a JVM's start take longer than a shell's.
  bool PumpUntil(const std::function<bool()>& done) {
    // This method hides the base's method of the same name, so the call names the base class.
    // Waits made through the fixtures below share the limit of 20 seconds.
    return ToolchainFixture::PumpUntil(done, std::chrono::seconds(20));
  }
  // The whole console text is searched, so text left by an earlier program would end the wait at
  // once. A test that waits twice for the same text has to clear the console in between.
  bool PumpUntilShown(const std::string& text) {
    return PumpUntil([&] { return Shown().find(text) != std::string::npos; });
  }
  // The newest program was reaped by the console, so no zombie is left.
  void ExpectReaped() {
    // For a child already reaped, waitpid returns -1 with ECHILD. A zombie would give its pid and
    // a running child 0, and WNOHANG keeps the latter from blocking the test. errno is zeroed
    // first so that an old value cannot pass for the answer.
    const auto programs = Console().Programs();
    ASSERT_FALSE(programs.empty());
    errno = 0;
    EXPECT_EQ(::waitpid(programs.back().pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
  std::string Hint() { return form->StatusText(StatusPanel::kHint); }
};

TEST_F(ProgramRunTest, APromptShowsBeforeAnyInputAndTheSumAfterBothLines) {
  Start();
  Open("Sum", kSumProgram, dir / "sum/");
  // Run alone must compile here: no Compile click comes before it, and the class file is checked
  // afterwards.
  form->MenuClick("Run1");
  ASSERT_TRUE(form->Project().Compiled()) << PageOf(PageId::kErrors).Text();
  EXPECT_TRUE(fs::exists(dir / "sum/Sum.class"));
  EXPECT_EQ(ReadFile(dir / "sum/Sum.html"), "") << "a program needs no page";

  ASSERT_TRUE(PumpUntilShown("Number: ")) << Shown();
  // The exact comparison matters after the search above: it rules out an added line break or any
  // other text around the prompt.
  EXPECT_EQ(Shown(), "Number: ") << "the prompt came with no line break and no input";
  EXPECT_TRUE(Console().ProgramRunning());
  EXPECT_GT(sink.Count(toolchain::view::kConsoleProgram), 0);

  Console().SendLine("2");
  ASSERT_TRUE(PumpUntilShown("Another: ")) << Shown();
  EXPECT_EQ(Shown(), "Number: 2\nAnother: ") << "what was sent is echoed after the prompt";
  // The leading blank is sent on purpose. The echo keeps it, hence the two blanks in "Another:
  // 40", one from the prompt and one from the input, while the program trims it and adds 2 + 40 =
  // 42.
  Console().SendLine(" 40");
  ASSERT_TRUE(PumpUntil([&] { return !Console().ProgramRunning(); })) << Shown();
  // The end of the process and the end of its output are separate events, so the last line may
  // still be on its way when ProgramRunning turns false. The result is not checked here because
  // the comparison of the whole text below fails if output is missing.
  PumpUntil([&] { return !Console().Programs().back().printing; });
  EXPECT_EQ(Shown(), "Number: 2\nAnother:  40\nSum: 42\n");
  EXPECT_EQ(Hint(), "Program ended (exit status 0)");
  ExpectReaped();
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ProgramRunTest, StopEndsAProgramThatLoopsForEverAndAFailedReadShowsItsStatus) {
  Start();
  Open("Loop",
       "public class Loop {\r\n  public static void main(String... a) {\r\n"
       "    System.out.println(\"looping\");\r\n    while (true) { }\r\n  }\r\n}\r\n");
  form->MenuClick("Run1");
  // Stop is sent only after the program has printed, so the runtime is up and the endless loop is
  // what gets interrupted, not a compile or a start.
  ASSERT_TRUE(PumpUntilShown("looping\n")) << Shown() << PageOf(PageId::kErrors).Text();
  Console().StopProgram();
  ASSERT_TRUE(PumpUntil([&] { return !Console().ProgramRunning(); }));
  // The runtime ends on SIGTERM through its shutdown, with 128 + 15.
  EXPECT_EQ(Hint(), "Program ended (exit status 143)");
  ExpectReaped();

  // The same program's input ended at once: the read fails, and so does
  // the program, with its exception in the console.
  Console().Clear();
  Open("Sum", kSumProgram, dir / "sum/");
  form->MenuClick("Run1");
  ASSERT_TRUE(PumpUntilShown("Number: "));
  // At the end of input nextLine throws, nothing in the program catches it, and the runtime ends
  // with status 1. The first prompt is awaited before this so that the read is the step that
  // fails.
  Console().CloseInput();
  ASSERT_TRUE(PumpUntil([&] { return !Console().ProgramRunning(); }));
  EXPECT_EQ(Hint(), "Program ended (exit status 1)");
  EXPECT_NE(Shown().find("NoSuchElementException"), std::string::npos) << Shown();
}

class BothTest : public ProgramRunTest {
 protected:
  // The viewer is replaced by a script that writes its arguments to record.txt, one on a line, and
  // creates record.txt.done after that. The marker therefore never exists before the record is
  // complete. The script must exist before Start, which is given its path.
  void SetUp() override {
    fs::create_directories(dir / "viewers");
    viewer_ =
        Script(dir / "viewers/appletviewer", "printf '%s\\n' \"$@\" > \"" + (dir / "record.txt") +
                                                 "\"\n: > \"" + (dir / "record.txt.done") + "\"\n");
    Start("/usr/bin/javac", viewer_);
    Open("Both",
         "import java.applet.Applet;\r\n\r\n"
         "public class Both extends Applet {\r\n"
         "  public static void main(String[] args) { System.out.println(\"main ran\"); }\r\n"
         "}\r\n");
    // The applet cases need a page with content, since Run stops on an empty one; the program case
    // ignores it.
    PageOf(PageId::kHtml).Load("<APPLET CODE=\"Both.class\" WIDTH=9 HEIGHT=9></APPLET>\r\n");
  }
  std::string viewer_;
};

TEST_F(BothTest, AClassThatIsBothRunsAsAnAppletUnlessRunAsSaysProgram) {
  struct Case {
    const char* stored;  // "Run as"
    bool program;
  };
  for (const Case& c : {Case{"", false}, Case{"Applet", false}, Case{"Program", true}}) {
    SCOPED_TRACE(c.stored);
    // The record and its marker go before each case, so that a viewer started by an earlier case
    // cannot count for this one, nor break the check that none was started.
    fs::remove(dir / "record.txt");
    fs::remove(dir / "record.txt.done");
    form->SettingsPage().ProjectSettingChanged(SettingField::kRunAs, {0, c.stored});
    // The number is taken before the click because programs are counted over the whole life of the
    // console: a program run must raise it by exactly one, an applet run must leave it alone.
    const uint64_t programs = Console().NewestProgram();
    form->MenuClick("Run1");
    ASSERT_TRUE(form->Project().Compiled()) << PageOf(PageId::kErrors).Text();
    if (c.program) {
      // Only the last case prints this text, so it cannot be left over from the cases before it.
      ASSERT_TRUE(PumpUntilShown("main ran\n")) << Shown();
      EXPECT_EQ(Console().NewestProgram(), programs + 1);
      EXPECT_FALSE(fs::exists(dir / "record.txt")) << "no viewer started";
    } else {
      EXPECT_EQ(AwaitFile(dir / "record.txt"), "Both.html\n");
      EXPECT_EQ(Console().NewestProgram(), programs) << "no program reads the input line";
    }
  }
}

// A program in a/b/ and its helper beside it, in a folder of their own.
class PackageTest : public ProgramRunTest {
 protected:
  // The helper is only written to disk and never opened, so the compiler has to find it through
  // the package's root. The program prints its full class name, the helper's answer and its
  // working folder, and so one line of output shows all three.
  void OpenPackaged(const std::string& folder, const std::string& package) {
    fs::create_directories(folder);
    WriteFile(
        folder + "Helper.java",
        "package " + package + ";\r\nclass Helper { String say() { return \"helped\"; } }\r\n");
    Open("Hello",
         "package " + package +
             ";\r\n\r\npublic class Hello {\r\n  public static void main(String[] a) {\r\n"
             "    System.out.println(Hello.class.getName() + \" \" + new Helper().say() + \" in \" "
             "+ System.getProperty(\"user.dir\"));\r\n  }\r\n}\r\n",
         folder);
  }
};

TEST_F(PackageTest, APackagedProgramCompilesAndRunsFromItsPackagesRoot) {
  Start();
  const std::string root = dir / "root";
  OpenPackaged(root + "/a/b/", "a.b");
  form->MenuClick("Run1");
  ASSERT_TRUE(form->Project().Compiled()) << PageOf(PageId::kErrors).Text();
  // The program prints a single line, so the first line break means that the output is complete.
  ASSERT_TRUE(PumpUntilShown("\n")) << Shown();
  EXPECT_EQ(Shown(), "a.b.Hello helped in " + root + "\n");
  EXPECT_TRUE(fs::exists(root + "/a/b/Helper.class"));
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(PackageTest, APackageThatIsNotItsFolderIsSaidBeforeAnythingCompiles) {
  Start();
  // The last folder matches the package's last part but the one above does not: x/b against a.b.
  // Comparing only the innermost folder would let this through.
  const std::string folder = dir / "root/x/b/";
  OpenPackaged(folder, "a.b");
  dialogs.ExpectStop();
  form->MenuClick("Run1");
  EXPECT_EQ(dialogs.Texts(Box::kStop),
            std::vector<std::string>{toolchain::PackageMismatchText(folder + "Hello.java", "a.b")});
  EXPECT_NE(dialogs.Texts(Box::kStop)[0].find("a folder a/b"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder + "Hello.class"));
  // No program was ever started in this console, so its newest number is still 0; together with
  // the absent class file this shows that Run stopped before both steps.
  EXPECT_EQ(Console().NewestProgram(), 0u);
}

TEST(PackageRootTest, ThePackagesFoldersEndTheSourcesFolder) {
  struct Case {
    const char* folder;
    const char* package;
    std::optional<std::string> root;
  };
  // The package's parts are compared with whole folder names from the end of the path: /p/a/b less
  // a/b leaves /p. The root of /a is "/", not an empty string, and no package leaves the folder as
  // it is. xa is not a, the order counts, and a folder below the package's own does not match.
  const Case cases[] = {
      {"/p/a/b", "a.b", "/p"},
      {"/p/q", "", "/p/q"},
      {"/a", "a", "/"},
      {"/p/xa/b", "a.b", std::nullopt},
      {"/p/b/a", "a.b", std::nullopt},
      {"/p/a/b/c", "a.b", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolchain::PackageRootOf(c.folder, c.package), c.root)
        << c.folder << " " << c.package;
  }
}

}  // namespace
}  // namespace bramble::testing
