// The pure rules of the toolchain: the compiler's argument vector, the
// viewer kind, the jar tool's arguments, the HTML page's lines, the report
// lines that name a source place, and the compiler's version.
#include "toolchain/command_lines.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolchain/compiler_version.hpp"
#include "toolchain/error_lines.hpp"
#include "toolchain/html_page.hpp"
#include "toolchain/jar_maker.hpp"

namespace bramble::toolchain {
namespace {

using Args = std::vector<std::string>;

// The flags fill CompileOptions by position, so their order here must follow the order of the
// struct's members. All are bools: two swapped ones would still compile and tick the wrong box.
CompileOptions Ticked(bool depend, bool nowarn, bool verbose, bool nowrite, bool deprecation) {
  // The sixth member is fixed at true, so no case built through this helper varies it.
  return {depend, nowarn, verbose, nowrite, deprecation, true};
}

// A compile command; the last three parts default to none: no project
// folder, no other sources, no release.
CompileCommand Command(std::string compiler, std::string parameters, std::string class_path,
                       CompileOptions options, std::string source, std::string encoding,
                       std::string folder = "", std::vector<std::string> other_sources = {},
                       std::optional<int> release = {}) {
  // Filled by position as well, so a new member placed among these shifts the ones after it. The
  // packaged flag is not passed here and keeps its default until Packaged() sets it.
  return {std::move(compiler),
          std::move(parameters),
          std::move(class_path),
          options,
          std::move(source),
          std::move(encoding),
          std::move(folder),
          std::move(other_sources),
          release};
}

// The same command for a packaged source, whose folder is its package's root.
CompileCommand Packaged(CompileCommand command) {
  // The command comes by value, so a temporary from Command() can be changed and handed on. The
  // flag shows in the last case below: with no class path chosen, "/r" is still expected after
  // -classpath as well as after -sourcepath, while the unpackaged Sort.java case gets -sourcepath
  // alone.
  command.packaged = true;
  return command;
}

// Whole vectors are compared, so a missing, extra or misplaced argument fails a case. The order
// expected is the compiler, the user's own parameters, the options derived from the other parts,
// the source, then the other sources. A derived option gives way when the parameters already
// settle the matter: "--release=11" or "-source 8" keeps out the 17, and "-encoding Cp1252" keeps
// out ISO-8859-1.
TEST(CompilerArgumentsTest, BuildsTheVectorFromTheConfiguredParts) {
  struct Case {
    const char* name;
    CompileCommand command;
    Args expected;
  };
  // A folder alone adds no option: "/w" with neither a class path nor other sources yields no
  // -classpath and no -sourcepath. It goes in front of a chosen class path ("/work:/classes") and
  // becomes the source path once other sources are listed. Only the parameters are split into
  // words: a double blank makes no empty argument, the quotes around "out dir" are dropped, and
  // $(rm -rf ~); comes out as three plain words. Paths are passed on as single arguments, whatever
  // characters they hold.
  const Case cases[] = {
      {"nothing configured: compiler and source",
       Command("/usr/bin/javac", "", "", {}, "/work/Hello.java", ""),
       {"/usr/bin/javac", "/work/Hello.java"}},
      {"parameters, class path after the project's folder, Depend and Deprecation in order",
       Command("/jdk/bin/javac", "-g", "/classes", Ticked(true, false, false, false, true),
               "/work/Hello.java", "", "/work"),
       {"/jdk/bin/javac", "-g", "-classpath", "/work:/classes", "-depend", "-deprecation",
        "/work/Hello.java"}},
      {"the folder's other sources after the source, found on the source path",
       Command("javac", "", "", {}, "/w/Sort.java", "", "/w", {"/w/A.java", "/w/B b.java"}),
       {"javac", "-sourcepath", "/w", "/w/Sort.java", "/w/A.java", "/w/B b.java"}},
      {"--release for an older runtime, before the source",
       Command("javac", "-g", "", {}, "/w/A.java", "", "/w", {}, 17),
       {"javac", "-g", "--release", "17", "/w/A.java"}},
      {"unless the parameters choose a release, source or target themselves",
       Command("javac", "--release=11", "", {}, "/w/A.java", "", "/w", {}, 17),
       {"javac", "--release=11", "/w/A.java"}},
      {"-source alone also settles it",
       Command("javac", "-source 8", "", {}, "/w/A.java", "", "/w", {}, 17),
       {"javac", "-source", "8", "/w/A.java"}},
      {"every box ticked",
       Command("javac", "", "", Ticked(true, true, true, true, true), "A.java", ""),
       {"javac", "-depend", "-nowarn", "-verbose", "-nowrite", "-deprecation", "A.java"}},
      {"a compiler path with blanks stays one argument",
       Command("/opt/my jdk/bin/javac", "", "", {}, "A.java", ""),
       {"/opt/my jdk/bin/javac", "A.java"}},
      {"parameters split like a shell would, never run by one",
       Command("javac", "-g  -d \"out dir\" $(rm -rf ~);", "", {}, "A.java", ""),
       {"javac", "-g", "-d", "out dir", "$(rm", "-rf", "~);", "A.java"}},
      {"a Latin-1 source is read as Latin-1",
       Command("javac", "-g", "", {}, "A.java", "ISO-8859-1"),
       {"javac", "-g", "-encoding", "ISO-8859-1", "A.java"}},
      {"unless the parameters name an encoding",
       Command("javac", "-encoding Cp1252", "", {}, "A.java", "ISO-8859-1"),
       {"javac", "-encoding", "Cp1252", "A.java"}},
      {"a decoded source is read in its own encoding",
       Command("javac", "", "", {}, "A.java", "windows-31j"),
       {"javac", "-encoding", "windows-31j", "A.java"}},
      {"a UTF-8 source gets no encoding",
       Command("javac", "", "", {}, "A.java", ""),
       {"javac", "A.java"}},
      {"a source path with quotes, $(...) and ; is one argument",
       Command("javac", "", "/c p", {}, "/w/a \"b\" $(x);y/H.java", "", "/w/a \"b\" $(x);y"),
       {"javac", "-classpath", "/w/a \"b\" $(x);y:/c p", "/w/a \"b\" $(x);y/H.java"}},
      {"a packaged source finds its package from the root, with no class path chosen too",
       Packaged(Command("javac", "", "", {}, "/r/a/b/H.java", "", "/r", {"/r/a/b/I.java"})),
       {"javac", "-classpath", "/r", "-sourcepath", "/r", "/r/a/b/H.java", "/r/a/b/I.java"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompilerArguments(c.command), c.expected) << c.name;
  }
}

// The decision rests on the last part of the path, compared whole and without regard to case. So a
// folder called appletviewer does not count, nor does the name with ".exe" after it, and an empty
// path is not the applet viewer.
TEST(ViewerKindTest, OnlyAFileNamedAppletviewerInAnyCaseIsTheAppletViewer) {
  const std::pair<const char*, bool> cases[] = {
      {"/usr/lib/jvm/bin/appletviewer", true},
      {"/opt/AppletViewer", true},
      {"APPLETVIEWER", true},
      {"/opt/appletviewer.exe", false},
      {"/opt/appletviewer/firefox", false},
      {"/usr/bin/firefox", false},
      {"", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(IsAppletViewer(path), expected) << path;
}

// JarName replaces only the last extension of the last path part: "out/My.Applet.tar" keeps
// "My.Applet", and the dot in "dir.v2" is not taken for an extension. JarArguments puts "jar" in
// place of the compiler's file name and gives each class its own -C folder and name. The jar tool
// stores the name as given after -C, so "hello/B$1.class" must keep its package folder for the
// class to be found in the archive.
TEST(JarToolTest, NamesAndArguments) {
  const std::pair<const char*, const char*> names[] = {
      {"MyApplet", "MyApplet.jar"},
      {"MyApplet.zip", "MyApplet.jar"},
      {"", ".jar"},
      {"out/My.Applet.tar", "out/My.Applet.jar"},
      {"dir.v2/Name", "dir.v2/Name.jar"},
  };
  for (const auto& [typed, expected] : names) EXPECT_EQ(JarName(typed), expected) << typed;

  // clang-format off
  EXPECT_EQ(JarArguments("/jdk/bin/javac", "MyApplet.jar",
                         {"/w/A.class", "/w/hello/B$1.class", "/other/C.class", "/wx/D.class",
                          "E.class"},
                         "/w"),
            (Args{"/jdk/bin/jar", "cvf", "MyApplet.jar",  //
                  "-C", "/w", "A.class",                  // the project's own
                  "-C", "/w", "hello/B$1.class",          // its package folder kept
                  "-C", "/other", "C.class",              // from elsewhere: the bare name
                  "-C", "/wx", "D.class",                 // a folder that only starts alike
                  "-C", ".", "E.class"}));
  // clang-format on
  // A bare compiler name has its jar tool in the same (current) folder.
  EXPECT_EQ(JarArguments("javac", "x.jar", {}, "/w"), (Args{"jar", "cvf", "x.jar"}));
}

TEST(HtmlPageLinesTest, CompleteListingAndTagAlone) {
  // The braces hold the kind, the width and the height, in that order: 200 becomes WIDTH and 100
  // HEIGHT.
  const Args complete = HtmlPageLines({HtmlKind::kCompleteListing, 200, 100}, "/work/Hello.java");
  // The first two literals have no comma between them and join into one line of the page. The
  // title keeps the source's extension, while CODE swaps it for ".class". With no package given,
  // the tag has no CODEBASE.
  const Args expected = {
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
      "\"http://www.w3.org/TR/REC-html40/loose.dtd\">",
      "",
      "<HTML>",
      "<HEAD>",
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=utf-8\">",
      "<TITLE>Hello.java</TITLE>",
      "</HEAD>",
      "<MAIN>",
      "<APPLET CODE=\"Hello.class\" WIDTH=200 HEIGHT=100></APPLET>",
      "</MAIN>",
      "</HTML>",
  };
  EXPECT_EQ(complete, expected);

  // The largest 32-bit int must be printed in full, and a source without an extension still gets
  // ".class".
  EXPECT_EQ(HtmlPageLines({HtmlKind::kAppletTagAlone, 1, 2147483647}, "Hello"),
            (Args{"<APPLET CODE=\"Hello.class\" WIDTH=1 HEIGHT=2147483647></APPLET>"}));
  const Args bare = HtmlPageLines({HtmlKind::kCompleteListing, 5, 6}, "/w/Hello");
  // Index 5 is the title: the doctype, the blank line, HTML, HEAD and META come before it. A line
  // added above the title moves this index.
  EXPECT_EQ(bare[5], "<TITLE>Hello</TITLE>");
}

// CODEBASE climbs one folder for each part of the package. For "a.b" and a page beside
// /r/a/b/Hi.java, "../.." leads to /r, and from there CODE "a/b/Hi.class" leads back down to the
// class. A package of one part needs a single "..".
TEST(HtmlPageLinesTest, APackagedAppletsCodeBaseLeadsUpToItsPackagesRoot) {
  EXPECT_EQ(HtmlPageLines({HtmlKind::kAppletTagAlone, 9, 8}, "/r/a/b/Hi.java", "a.b"),
            (Args{"<APPLET CODE=\"a/b/Hi.class\" CODEBASE=\"../..\" WIDTH=9 HEIGHT=8></APPLET>"}));
  EXPECT_EQ(HtmlPageLines({HtmlKind::kAppletTagAlone, 9, 8}, "/r/p/Hi.java", "p"),
            (Args{"<APPLET CODE=\"p/Hi.class\" CODEBASE=\"..\" WIDTH=9 HEIGHT=8></APPLET>"}));
}

// A place is a path, a colon, digits and another colon, and the path itself may hold blanks and
// colons. Without the closing colon ("Hello.java:12"), without digits, or with a number too big
// for 32 bits, the line names no place and the result is nullopt, not a partial location.
TEST(ErrorLineTest, ReadsFileAndLineOfAReportLine) {
  struct Case {
    const char* line;
    std::optional<ErrorLocation> expected;
  };
  // Where an expected location names no kind, ErrorLocation's default applies: it stands for the
  // error lines and for the old form without a kind.
  const Case cases[] = {
      {"/home/ann/Hello.java:12: error: ';' expected", ErrorLocation{"/home/ann/Hello.java", 12}},
      {"/home/a b/my: work/Hello.java:3: error: cannot find symbol",
       ErrorLocation{"/home/a b/my: work/Hello.java", 3}},
      // A folder named like a report place does not end the path.
      {"/tmp/x:7:y/Hello.java:5: warning: [removal] Applet in java.applet",
       ErrorLocation{"/tmp/x:7:y/Hello.java", 5, ReportKind::kWarning}},
      {"/w/Hello.java:8: note: Some messages have been simplified",
       ErrorLocation{"/w/Hello.java", 8, ReportKind::kNote}},
      // Older compilers wrote no kind: the place is an error's.
      {"Hello.java:4: Method drawStrin(java.lang.String, int, int) not found.",
       ErrorLocation{"Hello.java", 4}},
      // The kind is the word right after the place, not one further on.
      {"/w/A.java:2: error: warning: expected", ErrorLocation{"/w/A.java", 2}},
      {"Hello.java:1: error: class, interface, enum, or record expected",
       ErrorLocation{"Hello.java", 1}},
      // A column after the line does not hide the kind.
      {"/w/A.java:3:14: warning: [removal] w", ErrorLocation{"/w/A.java", 3, ReportKind::kWarning}},
      {"Note: Hello.java uses or overrides a deprecated API.", std::nullopt},
      {"        int x = 3", std::nullopt},
      {"                 ^", std::nullopt},
      {"1 error", std::nullopt},
      {"[parsing started SimpleFileObject[/w/Hello.java]]", std::nullopt},
      {"/w/Hello.java:99999999999: error: too far", std::nullopt},
      {"/w/Hello.java:: error", std::nullopt},
      {"/w/Hello.java:12", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseErrorLine(c.line), c.expected) << c.line;
}

// "/w/Hello.java" is 13 characters long, so parsing starts at index 13, where a colon must stand.
// "short" ends before that index and must give nullopt, as must the verbose line, which has a
// letter there. Zero is accepted, and 2147483647 is the last number that fits an int32_t.
TEST(ErrorLineTest, TheJumpSkipsThePathByItsLengthOnly) {
  struct Case {
    const char* line;
    size_t path_length;
    std::optional<int32_t> expected;
  };
  const Case cases[] = {
      {"/w/Hello.java:12: error", 13, 12},
      // The skipped text is not compared: another file of the same length.
      {"/w/Other.java:7: error", 13, 7},
      {"/w/Hello.java:0: error", 13, 0},
      {"/w/Hello.java:2147483647: x", 13, 2147483647},
      {"/w/Hello.java:2147483648: x", 13, std::nullopt},
      {"[parsing started /w/Hello.java]", 13, std::nullopt},
      {"/w/Hello.java:", 13, std::nullopt},
      {"short", 13, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineNumberAfterPath(c.line, c.path_length), c.expected) << c.line;
  }
}

TEST(ErrorLineTest, ReportedLinesOfTheSourceOnlyAscendingAndDistinctWithTheirWorstKind) {
  const std::string report =
      "/w/A.java:9: error: x\r\n  y\r\n  ^\r\n"
      "/w/Other.java:2: error: z\r\n"
      "/w/A.java:3: warning: w\n"
      "/w/A.java:9: warning: also a warning on the error's line\r"
      "/w/A.java:9: error: again\r\n"
      "/w/A.java:5: note: n\r\n"
      "2 errors\r\n";
  EXPECT_EQ(ReportedLines(report, "/w/A.java"),
            (std::vector<ReportedLine>{{3, ReportKind::kWarning, "warning: w"},
                                       {5, ReportKind::kNote, "note: n"},
                                       {9, ReportKind::kError, "error: x"}}));
  EXPECT_TRUE(ReportedLines("", "/w/A.java").empty());
}

TEST(ErrorLineTest, TheFirstErrorIsTheFirstErrorInTheSourceNotTheFirstLine) {
  struct Case {
    const char* name;
    const char* report;
    std::optional<int32_t> expected;
  };
  // "/w/B.java" is exactly as long as "/w/A.java", so skipping the path by length alone would
  // return 1 for the second case. The expected 3 needs the path itself compared. An error line
  // that merely mentions the source further on gives no number.
  const Case cases[] = {
      {"a warning before the error",
       "/w/A.java:4: warning: [removal] Applet in java.applet\r\n  x\r\n  ^\r\n"
       "/w/A.java:7: error: ';' expected\r\n",
       7},
      {"an error of another file first", "/w/B.java:1: error: b\r\n/w/A.java:3: error: a\r\n", 3},
      {"warnings only", "/w/A.java:4: warning: w\r\n1 warning\r\n", std::nullopt},
      {"an error that names no place", "error: file not found: /w/A.java\r\n", std::nullopt},
      {"a verbose report", "[parsing started /w/A.java]\r\n/w/A.java:2: error: e\r\n", 2},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FirstErrorLine(c.report, "/w/A.java"), c.expected) << c.name;
}

TEST(ErrorLineTest, CountsEachKindAndSaysWhatAGoodBuildPrinted) {
  // One warning here has a source place and the other has none, and both count, as do the two
  // "Note:" lines. The quoted source, the caret and the closing "2 warnings" count for nothing.
  const std::string modern =
      "/w/Hello.java:3: warning: [removal] Applet in java.applet has been deprecated\n"
      "public class Hello extends Applet {\n"
      "                           ^\n"
      "warning: [options] system modules path not set\n"
      "Note: /w/Hello.java uses or overrides a deprecated API.\n"
      "Note: Recompile with -Xlint:deprecation for details.\n"
      "2 warnings\n";
  // The counts stand in the order errors, warnings, notes.
  EXPECT_EQ(CountReportLines(modern), (ReportCounts{0, 2, 2}));
  // The report's own tally says 1 error, yet 2 are expected: the errors are counted line by line,
  // with or without a place, and the tally is not read.
  EXPECT_EQ(CountReportLines("/w/A.java:1: error: e\r\nerror: invalid flag: -x\r\n1 error\r\n"),
            (ReportCounts{2, 0, 0}));

  struct Case {
    ReportCounts counts;
    bool empty;
    const char* expected;
  };
  // Warnings take precedence: one warning and two notes give "Compiled: 1 warning", with the notes
  // left out. Notes are named only when there are no warnings. With all counts zero the flag
  // decides between plain "Compiled" and no text at all.
  const Case cases[] = {
      // clang-format off
      {{0, 1, 2}, false, "Compiled: 1 warning"}, {{0, 3, 0}, false, "Compiled: 3 warnings"},
      {{0, 0, 1}, false, "Compiled: 1 note"},     {{0, 0, 2}, false, "Compiled: 2 notes"},
      {{0, 0, 0}, false, "Compiled"},             {{0, 0, 0}, true, ""},
      // clang-format on
  };
  for (const Case& c : cases) EXPECT_EQ(GoodCompileNote(c.counts, c.empty), c.expected);
}

// The number is taken from the line that starts with "javac", even when another line is printed
// before it. It ends at the first dot or hyphen, so "26-ea" gives 26, except that the old
// "1.8.0_292" form gives its second part, 8.
TEST(CompilerVersionTest, ReadsTheMajorVersion) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"javac 17.0.15\n", 17},
      {"javac 21\n", 21},
      {"javac 26-ea\n", 26},
      {"Picked up JAVA_TOOL_OPTIONS: -Dx=y\njavac 25.0.1\n", 25},
      {"javac 1.8.0_292\n", 8},
      {"javac\n", std::nullopt},
      {"error: unknown option\n", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(JavaMajorVersion(text), expected) << text;
  // A compiler that cannot be run gives nullopt, the same answer as output without a version.
  EXPECT_EQ(CompilerMajorVersion("/no/such/javac"), std::nullopt);
  // Only the version number is looked for, so the note's wording can change without breaking this
  // test.
  EXPECT_NE(NoAppletApiNote(26).find("26"), std::string::npos);
}

}  // namespace
}  // namespace bramble::toolchain
