// bramble-tools, run as a real child process of this build on files and on
// standard input: it prints what the editor's Tools commands show for the
// same source, and says clearly what went wrong otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "support/child_run.hpp"
#include "support/form_fixture.hpp"
#include "support/temp_dir.hpp"
#include "tools/source_scans.hpp"

using bramble::tools::BracketReport;
using bramble::tools::ChecksumReport;
using bramble::tools::CodeChecksum;
using bramble::tools::CountBrackets;
using bramble::tools::CountLines;
using bramble::tools::LineReport;
using bramble::tools::SummaryEntries;
using bramble::tools::SummaryEntry;

namespace bramble::testing {
namespace {

using Outcome = ChildResult;

// Runs the program with args and standard input from stdin_path.
Outcome RunTools(const TempDir&, const std::vector<std::string>& args,
                 const std::string& stdin_path = "/dev/null") {
  // The program's path comes first, as the command word, and the arguments follow it in the order
  // given.
  std::vector<std::string> words = {BRAMBLE_TOOLS};
  words.insert(words.end(), args.begin(), args.end());
  ChildOptions options;
  // With the default, /dev/null, a run that names no file meets the end of input at once and
  // reports on an empty source instead of waiting for someone to type.
  options.stdin_path = stdin_path;
  return RunChild(words, options);
}

// A source with LF breaks on disk, as most files come.
constexpr const char* kHello =
    "import java.applet.Applet;\n"
    "import java.awt.Graphics;\n"
    "\n"
    "/* A greeting. public class Hidden { */\n"
    "public class Hello extends Applet {\n"
    "\tprivate String text = \"Hello, (world)\"; // the text\n"
    "\n"
    "    public void paint(Graphics g) {\n"
    "        g.drawString(text, 20, 20);\n"
    "    }\n"
    "}\n";

using ToolsCliTest = FormFixture;

// The editor's Info text, its carriage returns as line feeds, plus a final one.
std::string AsPrinted(std::string report) {
  // The report functions separate lines with a lone CR, so each becomes one LF: the "\r\r" in the
  // line count's report turns into an empty line. The LF added at the end is the program's own
  // line ending, which the box's text lacks.
  for (char& c : report) {
    if (c == '\r') c = '\n';
  }
  return report + "\n";
}

TEST_F(ToolsCliTest, PrintsWhatTheEditorShowsForAFile) {
  const std::string path = dir / "Hello.java";
  WriteFile(path, kHello);
  TMainForm& f = Create();
  // The page gets the file's text through ToPageText, while the program is handed the path and
  // reads the LF bytes itself. Equal reports therefore also show that the two ways of reading
  // agree.
  PageOf(PageId::kSource).Load(ToPageText(*ReadFileBytes(path)));
  const struct {
    const char* command;
    const char* menu_item;
  } rows[] = {
      {"brackets", "BracketCount1"}, {"lines", "LineCount1"}, {"checksum", "CodeChecksum1"}};
  for (const auto& row : rows) {
    dialogs.ExpectInfo();
    f.MenuClick(row.menu_item);
    const Outcome run = RunTools(dir, {row.command, path});
    EXPECT_EQ(run.status, 0) << row.command << run.err;
    // back() takes the text of the latest box, the one this row's click opened.
    EXPECT_EQ(run.out, AsPrinted(dialogs.Texts(Box::kInfo).back())) << row.command;
    EXPECT_EQ(run.err, "");
  }
  const Outcome summary = RunTools(dir, {"summary", path});
  EXPECT_EQ(summary.status, 0);
  EXPECT_EQ(summary.out,
            "5\tpublic class Hello extends Applet {\n"
            "6\t      private String text = \"Hello, (world)\"; // the text\n"
            "8\t    public void paint(Graphics g) {\n");
}

TEST_F(ToolsCliTest, ReadsStandardInputAndReportsEachFileUnderItsName) {
  const std::string path = dir / "Hello.java";
  WriteFile(path, kHello);
  const std::string other = dir / "Two.java";
  WriteFile(other, "class Two {}\r\n");
  Create();
  // A single source is printed without a "==>" header. That is why the output for a path, for no
  // argument and for "-" can be compared whole, though the names differ.
  const Outcome whole = RunTools(dir, {"lines", path});
  const Outcome piped = RunTools(dir, {"lines"}, path);
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, whole.out);
  EXPECT_EQ(RunTools(dir, {"lines", "-"}, path).out, whole.out);

  // With more than one source, each report gets a header and an empty line parts it from the one
  // before. Here "-" reads Two.java through standard input, hence one "{" and one "}".
  const Outcome several = RunTools(dir, {"brackets", path, "-"}, other);
  EXPECT_EQ(several.status, 0);
  EXPECT_EQ(several.out, "==> " + path + " <==\n" + RunTools(dir, {"brackets", path}).out +
                             "\n==> - <==\n{ = 1    } = 1\n( = 0    ) = 0\n[ = 0    ] = 0\n");
  // No bytes are kept from an empty source, and the CRC-32 of nothing is 0, shown as a leading 0
  // and eight hex digits. A summary without entries prints nothing at all, not even a line feed.
  const Outcome empty = RunTools(dir, {"checksum"});
  EXPECT_EQ(empty.out, "Your source code has the following checksum: 000000000h\n");
  EXPECT_EQ(RunTools(dir, {"summary"}).out, "");
}

TEST_F(ToolsCliTest, WrongUseAndUnreadableFilesExitWithTwo) {
  const std::string path = dir / "Two.java";
  WriteFile(path, "class Two {}\n");
  Create();
  struct Case {
    std::vector<std::string> args;
    const char* message;  // part of what standard error says
  };
  const Case cases[] = {
      {{}, "no command given"},
      {{"count"}, "unknown command 'count'"},
      {{"lines", "--fast", path}, "unknown option '--fast'"},
      {{"lines", dir / "Missing.java"}, "Missing.java: cannot be read"},
      {{"lines", dir.Path()}, "cannot be read"},  // a folder
  };
  for (const Case& c : cases) {
    const Outcome run = RunTools(dir, c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    // Only a part of the message is looked for, so the wording around it may change without
    // breaking the test.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // The files that can be read are still reported.
  const Outcome mixed = RunTools(dir, {"lines", dir / "Missing.java", path});
  // One unreadable file is enough for status 2, whatever the others give. The header still appears
  // over the only report, since two names were given.
  EXPECT_EQ(mixed.status, 2);
  EXPECT_NE(mixed.out.find("==> " + path + " <==\nI have counted 1 lines"), std::string::npos)
      << mixed.out;
  // "--" lets a file's name start with "-".
  WriteFile(dir / "-odd.java", "int a;\n");
  // The name has to be relative, as a full path would not start with "-". RunTools sets no working
  // directory, so the file is found only if the child already runs in the temporary folder.
  const Outcome odd = RunTools(dir, {"lines", "--", "-odd.java"});
  EXPECT_EQ(odd.status, 0) << odd.err;
}

// The JDK's own sources: each report of the program on files as written
// (LF breaks, tabs, every kind of comment, non-ASCII text) is the one the
// editor's scans give on the loaded page.
TEST_F(ToolsCliTest, ReportsOnTheJdkSourcesAsTheEditorsScans) {
  const std::string zip = "/usr/lib/jvm/temurin-25-jdk-amd64/lib/src.zip";
  if (!FileExists(zip)) GTEST_SKIP() << "no JDK 25 sources at " << zip;
  const Outcome unpacked =
      RunChild({"unzip", "-q", zip, "java.base/java/util/*.java", "-d", dir.Path()});
  // A failed unpacking says nothing about the program under test, so it skips the test rather than
  // failing it.
  if (unpacked.status != 0) GTEST_SKIP() << "unzip did not unpack the sources: " << unpacked.err;
  std::vector<std::string> files;
  for (const char* name : {"HashMap", "Formatter", "Scanner", "Arrays", "Collections", "ArrayList",
                           "Locale", "Calendar", "BitSet", "Spliterators"}) {
    files.push_back(dir / ("java.base/java/util/" + std::string(name) + ".java"));
  }
  // Lambdas that capture nothing convert to plain function pointers, which lets one table pair
  // each command with its scan.
  const struct {
    const char* command;
    std::string (*report)(const std::string& page);
  } rows[] = {
      {"brackets", [](const std::string& page) { return BracketReport(CountBrackets(page)); }},
      {"lines", [](const std::string& page) { return LineReport(CountLines(page)); }},
      {"checksum", [](const std::string& page) { return ChecksumReport(CodeChecksum(page)); }},
      {"summary",
       [](const std::string& page) {
         std::string listing;
         for (const SummaryEntry& entry : SummaryEntries(page)) {
           listing += std::to_string(entry.line) + '\t' + entry.text + '\r';
         }
         // The last CR is dropped because AsPrinted adds the final line feed. It would add one to
         // an empty listing too, where the program prints nothing, so each file chosen above needs
         // at least one summary entry.
         return listing.empty() ? listing : listing.substr(0, listing.size() - 1);
       }},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = {row.command};
    args.insert(args.end(), files.begin(), files.end());
    std::string expected;
    for (const std::string& file : files) {
      const auto bytes = ReadFileBytes(file);
      // This must stop the test, as the bytes are dereferenced just below. A name that the archive
      // does not hold ends up here.
      ASSERT_TRUE(bytes) << file;
      // The separator depends on whether anything was gathered yet: none before the first header,
      // an empty line before each later one.
      expected += (expected.empty() ? "" : "\n") + std::string("==> ") + file + " <==\n" +
                  AsPrinted(row.report(ToPageText(*bytes)));
    }
    const Outcome run = RunTools(dir, args);
    EXPECT_EQ(run.status, 0) << row.command << run.err;
    // Comparing inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print the reports
    // of all the files.
    EXPECT_TRUE(run.out == expected) << row.command << ": the reports differ";
  }
}

TEST_F(ToolsCliTest, HelpListsTheCommands) {
  Create();
  const Outcome run = RunTools(dir, {"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* command : {"summary", "brackets", "lines", "checksum"}) {
    // The two spaces before and the one after match a command's entry in the list, not just the
    // word somewhere in a sentence.
    EXPECT_NE(run.out.find(std::string("  ") + command + " "), std::string::npos) << command;
  }
  // After a command, "--help" gives the same general text, and no file is needed.
  EXPECT_EQ(RunTools(dir, {"lines", "--help"}).out, run.out);
}

}  // namespace
}  // namespace bramble::testing
