// Run, the HTML page and the Jar Maker, with real started programs: a
// recording script stands in for the viewer, and the real jar tool packs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <any>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "toolchain/html_page.hpp"
#include "toolchain/jar_maker.hpp"
#include "toolchain/process_start.hpp"
#include "toolchain/runner.hpp"
#include "toolchain_fixture.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;

class RunTest : public ToolchainFixture {
 protected:
  // A viewer named name in its own folder that records its folder and
  // arguments in record.txt, then marks the record done.
  std::string RecordingViewer(const std::string& name) {
    fs::create_directories(dir / "viewers");
    // The braces send the output of both commands to one file, the folder first and then the
    // arguments. The marker is created by a later command, so it cannot appear while the record is
    // half written. The paths are quoted for folders with blanks.
    return Script(dir / ("viewers/" + name), "{ pwd; printf '%s\\n' \"$@\"; } > \"" +
                                                 (dir / "record.txt") +
                                                 "\"\n"
                                                 ": > \"" +
                                                 (dir / "record.txt.done") + "\"\n");
  }
  void SetHtml(const std::string& text) { PageOf(PageId::kHtml).Load(text); }
  // Compiled, with an empty report: Run goes straight to the viewer.
  void Compile() {
    form->MenuClick("Compile2");
    PageOf(PageId::kErrors).Load("");
  }
};

TEST_F(RunTest, TheAppletViewerRunsInTheProjectFolderOnTheBarePageName) {
  // The capitals are deliberate: the viewer still gets the bare page name, so the check for the
  // applet viewer's name ignores case.
  const std::string viewer = RecordingViewer("AppletViewer");
  Start(Script(dir / "cc", "exit 0\n"), viewer);
  const std::string folder = dir / "my project/";
  Open("Hello", "class Hello {}\r\n", folder);
  Compile();
  SetHtml("<APPLET CODE=\"Hello.class\" WIDTH=200 HEIGHT=100></APPLET>\r\n");
  // The folder must change only in the started program. The editor's own current folder is noted
  // here and compared after the run, since a change there would shift its relative paths.
  const std::string cwd = fs::current_path().string();

  form->MenuClick("Run1");
  // pwd prints no final slash, so it is cut from the expected folder. The blank in "my project"
  // also shows that the folder reaches the program whole.
  EXPECT_EQ(AwaitFile(dir / "record.txt"), folder.substr(0, folder.size() - 1) + "\nHello.html\n");
  // The page held CRLF, but the saved file is expected to hold a bare LF.
  EXPECT_EQ(ReadFile(folder + "Hello.html"),
            "<APPLET CODE=\"Hello.class\" WIDTH=200 HEIGHT=100></APPLET>\n");
  EXPECT_EQ(fs::current_path().string(), cwd);
  EXPECT_EQ(form->StatusText(StatusPanel::kHint), "");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(RunTest, AnyOtherViewerGetsThePagesFullPath) {
  const std::string viewer = RecordingViewer("browser");
  Start(Script(dir / "cc", "exit 0\n"), viewer);
  Open("Page", "class Page {}\r\n");
  Compile();
  SetHtml("<p>\r\n");
  form->MenuClick("Run1");
  // The record's first line is the temporary folder without its final slash; the second must be
  // the page's whole path, not its name as in the test above.
  const std::string cwd = dir.Path().substr(0, dir.Path().size() - 1);
  EXPECT_EQ(AwaitFile(dir / "record.txt"), cwd + "\n" + (dir / "Page.html") + "\n");
}

TEST_F(RunTest, TheViewerFindsTheProjectThenTheClassPathAndRunsOnTheCompilersKit) {
  fs::create_directories(dir / "viewers");
  const std::string viewer =
      Script(dir / "viewers/appletviewer",
             "printf '%s\\n%s\\n' \"$CLASSPATH\" \"$BRAMBLE_JAVA\" > \"" + (dir / "env.txt") +
                 "\"\n: > \"" + (dir / "env.txt.done") + "\"\n");
  fs::create_directories(dir / "lib");
  // The settings file is written before the form is created so that the form starts with all three
  // paths. Create and FormShow are called directly here because the class path is set as well.
  WriteFile(IniPath(), "[Paths]\nCompiler=/usr/bin/javac\nViewer=" + viewer +
                           "\nClasses=" + (dir / "lib") + "\n");
  Create();
  form->FormShow({});
  Open("Env", "public class Env {}\r\n", dir / "app/");
  SetHtml("<p>\r\n");
  form->MenuClick("Run1");
  // The project's folder comes before the configured class path, so its own classes are found
  // first. The java path is built from the resolved compiler path, as /usr/bin/javac is usually a
  // link and its neighbour there may belong to another kit.
  EXPECT_EQ(AwaitFile(dir / "env.txt"), (dir / "app") + ":" + (dir / "lib") + "\n" +
                                            fs::canonical("/usr/bin/javac").parent_path().string() +
                                            "/java\n");
}

TEST_F(RunTest, AGoodBuildsWarningsAreNoReasonToAsk) {
  const std::string java = dir / "Warned.java";
  // The script prints a warning in javac's form but exits with 0, so the build is good although
  // its report is not empty. Run must not judge by the report's text alone.
  Start(Script(dir / "cc", "echo \"" + java + ":1: warning: [removal] Applet\"\nexit 0\n"),
        RecordingViewer("appletviewer"));
  Open("Warned", "class Warned {}\r\n");
  SetHtml("<p>\r\n");
  form->MenuClick("Run1");
  // No answer was prepared for a question, and the dialogs must show none.
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_NE(AwaitFile(dir / "record.txt"), "");
  EXPECT_EQ(PageOf(PageId::kErrors).LineCount(), 1) << "the warning stays to be read";
}

TEST_F(RunTest, AnEmptyHtmlPageStopsBeforeAnythingIsWritten) {
  Start(Script(dir / "cc", "exit 0\n"), RecordingViewer("appletviewer"));
  Open("Empty", "class Empty {}\r\n");
  // A page file left by opening the project would spoil the last check; with it removed, a file
  // found there can only have been written by Compile or Run.
  fs::remove(dir / "Empty.html");
  Compile();
  // The expected box is announced before the click, because Run shows it within the click.
  dialogs.ExpectStop();
  form->MenuClick("Run1");
  EXPECT_EQ(dialogs.Texts(Box::kStop), std::vector<std::string>{toolchain::kNoHtmlStop});
  EXPECT_EQ(form->ActivePage(), PageId::kHtml);
  EXPECT_FALSE(fs::exists(dir / "Empty.html"));
  EXPECT_EQ(form->StatusText(StatusPanel::kHint), "");
}

TEST_F(RunTest, AnEditCompilesFirstAndAReportAsksBeforeViewing) {
  const std::string java = dir / "Edit.java";
  // The compiler fails with one error in javac's form, so the first Run, made without a Compile
  // click, finds a report to ask about.
  Start(Script(dir / "cc", "echo \"" + java + ":1: error: x\"\nexit 1\n"),
        RecordingViewer("appletviewer"));
  Open("Edit", "class Edit {}\r\n");
  SetHtml("<p>\r\n");
  // The answer no keeps the viewer from starting and leaves the error page in front; the answer
  // yes further down starts the viewer in spite of the errors.
  dialogs.ExpectWarning(false);
  form->MenuClick("Run1");
  EXPECT_EQ(dialogs.Texts(Box::kWarning), std::vector<std::string>{toolchain::kStillErrorsWarning});
  EXPECT_EQ(form->ActivePage(), PageId::kErrors);
  EXPECT_FALSE(fs::exists(dir / "record.txt"));

  dialogs.ExpectWarning(true);
  form->MenuClick("Run1");
  EXPECT_NE(AwaitFile(dir / "record.txt"), "");

  // After an edit Run compiles again; a good build asks nothing.
  fs::remove(dir / "record.txt.done");
  // The script is replaced under the same path, so the form's settings stay as they are and the
  // next compile succeeds.
  Script(dir / "cc", "exit 0\n");
  PageOf(PageId::kSource).ReplaceSelection(" ");
  form->MenuClick("Run1");
  // The two warnings are those of the earlier runs; a third would mean that the good build had
  // asked as well.
  EXPECT_EQ(dialogs.Texts(Box::kWarning).size(), 2u);
  EXPECT_NE(AwaitFile(dir / "record.txt"), "");
}

TEST_F(RunTest, AViewerThatCannotStartSaysNothing) {
  const std::string viewer = RecordingViewer("appletviewer");
  Start(Script(dir / "cc", "exit 0\n"), viewer);
  Open("Gone", "class Gone {}\r\n");
  Compile();
  SetHtml("<p>\r\n");
  // The viewer is removed only after the form has been started with its path, so the failure
  // happens at the start of the program itself.
  fs::remove(viewer);
  form->MenuClick("Run1");
  EXPECT_TRUE(dialogs.Shown().empty());
  // The page is saved before the viewer is started, and stays on disk when the start fails.
  EXPECT_TRUE(fs::exists(dir / "Gone.html"));
}

TEST(DetachedProgramTest, StartsInItsFolderWithItsEnvironmentAndIsReapedWithoutWaiting) {
  TempDir dir;
  const std::string marker = dir / "here";
  ::setenv("BRAMBLE_TEST_KEPT", "kept", 1);
  ::setenv("BRAMBLE_TEST_REPLACED", "old", 1);
  // The three variables cover one inherited from this process, one replaced and one added, whose
  // value holds a blank and an equals sign. The shell writes to here.part and renames it at the
  // end, so the marker appears with its whole content or not at all.
  ASSERT_TRUE(toolchain::StartDetachedProgram(
      {{"/bin/sh", "-c",
        "pwd > here.part; echo \"$BRAMBLE_TEST_KEPT $BRAMBLE_TEST_REPLACED "
        "$BRAMBLE_TEST_ADDED\" >> here.part; mv here.part here"},
       dir.Path(),
       {{"BRAMBLE_TEST_REPLACED", "new"}, {"BRAMBLE_TEST_ADDED", "a b=c"}}}));
  ::unsetenv("BRAMBLE_TEST_KEPT");
  ::unsetenv("BRAMBLE_TEST_REPLACED");
  // A missing program and a missing folder must both come back as false to the caller, though
  // either shows only when the new process is being set up.
  EXPECT_FALSE(toolchain::StartDetachedProgram({{dir / "missing"}, "", {}}));
  EXPECT_FALSE(toolchain::StartDetachedProgram({{"/bin/true"}, dir / "no-folder", {}}));
  // The program is not waited for, so its file is polled, for about 4 seconds at most.
  for (int i = 0; i < 400 && ReadFile(marker).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ReadFile(marker), dir.Path().substr(0, dir.Path().size() - 1) + "\nkept new a b=c\n");
  // The watcher reaps it: no child of ours is left to wait for.
  pid_t left = 0;
  for (int i = 0; i < 400; ++i) {
    // With -1 waitpid asks about any child: 0 means that one still runs, and -1 with ECHILD that
    // none is left. Only the latter ends the loop early, since the watcher may reap the program a
    // little after its file appears.
    left = ::waitpid(-1, nullptr, WNOHANG);
    if (left < 0 && errno == ECHILD) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(left < 0 && errno == ECHILD);
}

// ---- the HTML page ----

TEST_F(RunTest, GeneratedHtmlGoesAboveTheCaretLine) {
  Start();
  Open("Hello", "class Hello {}\r\n");
  MemoryPage& html = PageOf(PageId::kHtml);
  html.Load("one\r\ntwo\r\nthree\r\n");
  // "three" starts at offset 10, two lines of 3 letters and CRLF each, and the selection covers
  // offsets 12 and 13. The block must go to the start of that line and must not replace the
  // selected text.
  html.SetSelection(html.LineStart(2) + 2, 2);  // in the middle of "three"
  form->PageControlChange(PageId::kHtml);       // the item shows on that page only

  // The answer is prepared before the menu click that asks for it, and is matched by the type of
  // the request.
  dialogs.ExpectForm<toolchain::GenerateHtmlRequest>(
      toolchain::GenerateHtmlResult{toolchain::HtmlKind::kAppletTagAlone, 300, 40});
  form->MenuClick("GenerateHTMLCode1");
  const std::string tag = "<APPLET CODE=\"Hello.class\" WIDTH=300 HEIGHT=40></APPLET>\r\n";
  EXPECT_EQ(html.Text(), "one\r\ntwo\r\n" + tag + "three\r\n");
  // The caret ends just after the inserted block, at the start of "three", so a second insertion
  // lands below the first.
  EXPECT_EQ(html.SelStart(), static_cast<int64_t>(10 + tag.size()));
  EXPECT_EQ(html.SelLength(), 0);
  EXPECT_TRUE(form->Project().Modified());

  // Twice: a second block, nothing replaced; the complete listing is eleven.
  dialogs.ExpectForm<toolchain::GenerateHtmlRequest>(toolchain::GenerateHtmlResult{});
  form->MenuClick("GenerateHTMLCode1");
  EXPECT_EQ(html.LineCount(), 3 + 1 + 11);
  // The eleven lines are one step to undo.
  const std::string one_block = "one\r\ntwo\r\n" + tag + "three\r\n";
  form->MenuClick("Undo1");
  EXPECT_EQ(html.Text(), one_block);
  // The second undo takes back the single tag. After it nothing is left to undo, so loading the
  // page is not an undo step itself.
  form->MenuClick("Undo1");
  EXPECT_EQ(html.Text(), "one\r\ntwo\r\nthree\r\n");
  EXPECT_FALSE(html.CanUndo());

  const std::string before = html.Text();
  // An empty answer stands for a cancelled form, and the page must then stay untouched.
  dialogs.ExpectForm<toolchain::GenerateHtmlRequest>(std::nullopt);
  form->MenuClick("GenerateHTMLCode1");
  EXPECT_EQ(html.Text(), before);
}

// ---- the Jar Maker ----

TEST_F(RunTest, JarMakerPacksTheListedClassesWithTheRealJarTool) {
  Start();
  // The nested class makes javac write a second file with a dollar sign in its name, which has to
  // reach the jar tool unchanged.
  Open("Pack", "public class Pack { class Inner {} }\r\n");
  form->MenuClick("Compile2");
  ASSERT_TRUE(fs::exists(dir / "Pack.class"));
  ASSERT_TRUE(fs::exists(dir / "Pack$Inner.class"));

  // The session is given the compiler's path, from which it derives the jar tool, and the folder
  // without its final slash, to which the archive's entries are made relative.
  toolchain::JarMakerSession session(dialogs, "/usr/bin/javac",
                                     dir.Path().substr(0, dir.Path().size() - 1),
                                     toolchain::StartDetachedProgram);
  dialogs.ExpectStop();
  session.MakeJarButtonClick();
  EXPECT_EQ(dialogs.Texts(Box::kStop).back(), "Please specify classes first!");

  dialogs.ExpectOpen(dir / "Pack.class").ExpectOpen(dir / "Pack$Inner.class");
  session.AddButtonClick();
  session.AddButtonClick();
  // A typed ending of another kind is replaced, not extended: "Packed.zip" gives Packed.jar, the
  // name looked for below.
  dialogs.ExpectInput("Packed.zip");
  session.MakeJarButtonClick();
  EXPECT_EQ(session.Classes().size(), 2u) << "the list stays for another archive";
  EXPECT_EQ(dialogs.FileRequests().front().title, "Add class");

  // The tool runs in the background; its archive is complete once jar tf
  // can list it.
  std::string listing;
  // The wait ends when the listing names the last class packed, or after 200 rounds with 50 ms of
  // sleep in each. An archive still being written makes jar tf fail or list less, and then the
  // loop tries again; the redirect keeps the error text out of the test's output.
  for (int i = 0; i < 200 && listing.find("Pack$Inner.class") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!fs::exists(dir / "Packed.jar")) continue;
    Script(dir / "list", "cd \"" + dir.Path() + "\" && jar tf Packed.jar > listing.txt 2>&1\n");
    std::system((dir / "list").c_str());
    listing = ReadFile(dir / "listing.txt");
  }
  // Entries relative to the project's folder, so the archive can be a
  // page's ARCHIVE.
  EXPECT_EQ(listing, "META-INF/\nMETA-INF/MANIFEST.MF\nPack.class\nPack$Inner.class\n");
}

TEST(JarMakerSessionTest, TheListAndTheStartedCommand) {
  ScriptedDialogs dialogs;
  std::vector<std::vector<std::string>> started;
  // The starter is a parameter, so the test can record the command and report success without
  // running anything.
  toolchain::JarMakerSession session(dialogs, "/jdk/bin/javac", "/w",
                                     [&](const toolchain::ProgramLaunch& launch) {
                                       started.push_back(launch.arguments);
                                       return true;
                                     });
  // Removing with no selection, given as -1, and emptying an empty list must both do nothing.
  session.RemoveButtonClick(-1);
  session.RemoveAllButtonClick();
  EXPECT_TRUE(session.Classes().empty());

  dialogs.ExpectOpen("/w/A.class").ExpectOpen("/w/B.class").ExpectOpen("/w/C.class");
  // The fourth file dialog is cancelled, so four clicks leave three classes.
  dialogs.ExpectOpen(std::nullopt);
  for (int i = 0; i < 4; ++i) session.AddButtonClick();
  EXPECT_EQ(session.Classes(),
            (std::vector<std::string>{"/w/A.class", "/w/B.class", "/w/C.class"}));
  session.RemoveButtonClick(-1);
  // An index beyond the end is ignored like -1; the list keeps its 3 classes.
  session.RemoveButtonClick(7);
  EXPECT_EQ(session.Classes().size(), 3u);

  // The third name dialog is cancelled, so three clicks start only two commands. The two are
  // equal, which shows that making an archive leaves the list and its order alone.
  dialogs.ExpectInput("MyApplet").ExpectInput("MyApplet").ExpectInput(std::nullopt);
  session.MakeJarButtonClick();
  session.MakeJarButtonClick();
  session.MakeJarButtonClick();
  // The jar tool applies -C only to the file that follows it, so the folder is repeated for each
  // class. The tool is taken from the compiler's folder, and ".jar" is added to the bare name.
  const std::vector<std::string> expected = {// clang-format off
      "/jdk/bin/jar", "cvf", "MyApplet.jar", "-C",      "/w", "A.class",
      "-C",           "/w",  "B.class",      "-C",      "/w", "C.class"};
                                             // clang-format on
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{expected, expected}));

  // The index counts from 0, so 1 removes B.class and the others keep their order.
  session.RemoveButtonClick(1);
  EXPECT_EQ(session.Classes(), (std::vector<std::string>{"/w/A.class", "/w/C.class"}));
  session.RemoveAllButtonClick();
  EXPECT_TRUE(session.Classes().empty());
}

// Looks into each Jar Maker while it is shown, as its window would.
class JarMakerWatchingDialogs : public ScriptedDialogs {
 public:
  // The values are copied during the showing, because the session is reached through a pointer in
  // the request and is not relied on afterwards.
  struct Seen {
    std::string compiler;
    size_t classes;
  };
  std::vector<Seen> seen;

 protected:
  // The base class runs first to check the request and take the prepared answer. The list is
  // recorded before a class is added to it, so a list carried over to the next showing would be
  // seen there with 1 entry instead of 0.
  std::any ShowForm(const std::any& request) override {
    std::any answer = ScriptedDialogs::ShowForm(request);
    if (const auto* jar = std::any_cast<toolchain::JarMakerRequest>(&request)) {
      seen.push_back({jar->session->CompilerPath(), jar->session->Classes().size()});
      ExpectOpen("/w/A.class");
      jar->session->AddButtonClick();  // this showing's list only
    }
    return answer;
  }
};

TEST_F(RunTest, EachJarMakerStartsWithAnEmptyListAndTheCurrentCompiler) {
  Start();
  JarMakerWatchingDialogs watching;
  // A second form is built on the fixture's pages and platform because the watching dialogs have
  // to be handed over at construction. FormCreate and FormShow follow in that order before any
  // menu is used.
  TMainForm f(TextPages{&pages[0], &pages[1], &pages[2], &pages[3]}, watching, watching, *platform);
  f.FormCreate();
  f.FormShow({});
  watching.ExpectForm<toolchain::JarMakerRequest>(toolchain::JarMakerResult{});
  f.MenuClick("JarMaker1");
  // An empty file is enough for choosing a compiler path, as nothing is compiled here.
  WriteFile(dir / "other-javac", "");
  watching.ExpectOpen(dir / "other-javac");
  f.MenuClick("CompilerPath1");
  // The same form opens its Jar Maker again after the path has changed, so a session kept from the
  // first showing would still name the old compiler.
  watching.ExpectForm<toolchain::JarMakerRequest>(toolchain::JarMakerResult{});
  f.MenuClick("JarMaker1");
  ASSERT_EQ(watching.seen.size(), 2u);
  EXPECT_EQ(watching.seen[0].compiler, "/usr/bin/javac");
  EXPECT_EQ(watching.seen[1].compiler, dir / "other-javac");
  EXPECT_EQ(watching.seen[0].classes, 0u);
  EXPECT_EQ(watching.seen[1].classes, 0u);
}

}  // namespace
}  // namespace bramble::testing
