// The Tools menu's source commands on the form with scripted dialogs: they
// read the Source Code page whichever page is active, report in the Info
// box, and the summary jumps to the entry chosen.
#include "tools/source_tools.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using tools::SummaryEntry;
using tools::SummaryRequest;
using tools::SummaryResult;

// Drives the Tools menu's source commands through the main form. A test makes the form with
// Create, fills pages with Load, queues the dialog answers, clicks the menu item by name, then
// reads what the dialogs recorded and where the selection stands. Answers are queued before the
// click, because the command asks for them while MenuClick runs.
class SourceToolsTest : public FormFixture {
 protected:
  MemoryPage& Source() { return PageOf(PageId::kSource); }
};

TEST_F(SourceToolsTest, CountsReportOnTheSourceWhicheverPageIsActive) {
  TMainForm& f = Create();
  // The brace in the string and the parenthesis in the comment stay out of the counts: of the two
  // { only the one after A counts, and of the two ( only the call's.
  Source().Load("class A { // (\r\n  int[] b = f(\"{\");\r\n}\r\n");
  // A command that read the active page would report four ( here.
  PageOf(PageId::kLogbook).Load("((((");
  f.PageControlChange(PageId::kLogbook);
  Source().SetSelection(3, 2);
  f.Project().ClearModified();
  const std::string text = Source().Text();
  struct Case {
    const char* command;
    const char* report;
  };
  const Case cases[] = {
      {"BracketCount1", "{ = 1    } = 1\r( = 1    ) = 1\r[ = 1    ] = 1"},
      {"LineCount1",
       "I have counted 3 lines of plain text\r\rit contained 2 lines of Java Source Code!"},
      // zlib.crc32(b'classA{int[]b=f("{");}'), worked out apart
      {"CodeChecksum1", "Your source code has the following checksum: 096130B24h"},
  };
  for (const Case& c : cases) {
    dialogs.ExpectInfo();
    f.MenuClick(c.command);
    // Calling back() on an empty list is undefined, so a missing report ends the test here.
    ASSERT_FALSE(dialogs.Texts(Box::kInfo).empty());
    EXPECT_EQ(dialogs.Texts(Box::kInfo).back(), c.report) << c.command;
  }
  EXPECT_EQ(f.ActivePage(), PageId::kLogbook);
  EXPECT_EQ(Source().SelStart(), 3);
  EXPECT_EQ(Source().SelLength(), 2);
  EXPECT_EQ(Source().Text(), text);
  EXPECT_FALSE(f.Project().Modified());
}

TEST_F(SourceToolsTest, EmptySourceGivesZeros) {
  TMainForm& f = Create();
  const char* reports[] = {
      "{ = 0    } = 0\r( = 0    ) = 0\r[ = 0    ] = 0",
      "I have counted 0 lines of plain text\r\rit contained 0 lines of Java Source Code!",
      "Your source code has the following checksum: 000000000h",
  };
  // The order matters, since the texts are compared below as one list. The checksum of no bytes is
  // 0, written as eight digits between a leading 0 and the h.
  for (const char* command : {"BracketCount1", "LineCount1", "CodeChecksum1"}) {
    dialogs.ExpectInfo();
    f.MenuClick(command);
  }
  EXPECT_EQ(dialogs.Texts(Box::kInfo),
            std::vector<std::string>(std::begin(reports), std::end(reports)));
}

TEST_F(SourceToolsTest, SummaryJumpsToTheChosenLine) {
  WriteFile(dir / "bramble.ref", "private=only here\r\n");
  TMainForm& f = Create();
  // Lines of 10 and 0 characters, then the declaration on line 3.
  Source().Load("// ten ...\r\n\r\nprivate int x;\r\n\tpublic class B {\r\n");
  f.PageControlChange(PageId::kHtml);
  Source().SetSelection(5, 0);
  // The answer is a line number, not an index into the entries: 3 is accepted though two entries
  // are listed.
  dialogs.ExpectForm<SummaryRequest>(SummaryResult{3});
  f.MenuClick("SourceSummary1");
  ASSERT_EQ(dialogs.FormRequests<SummaryRequest>().size(), 1u);
  EXPECT_EQ(dialogs.FormRequests<SummaryRequest>()[0].entries,
            (std::vector<SummaryEntry>{{"private int x;", 3}, {"      public class B {", 4}}));
  EXPECT_EQ(Source().SelStart(), 14);
  EXPECT_EQ(Source().SelLength(), 0);
  EXPECT_EQ(f.SmartRef().Panels().reference, "only here");
  EXPECT_EQ(f.ActivePage(), PageId::kHtml) << "the active page stays";

  dialogs.ExpectForm<SummaryRequest>(SummaryResult{1});
  f.MenuClick("SourceSummary1");
  EXPECT_EQ(Source().SelStart(), 0);
}

TEST_F(SourceToolsTest, SummaryClosedWithoutAChoiceLeavesTheCaret) {
  TMainForm& f = Create();
  Source().Load("class A {\r\n}\r\n");
  Source().SetSelection(4, 3);
  dialogs.ExpectForm<SummaryRequest>(std::nullopt);
  // A result of -1 counts as no choice, just like a dialog closed without a result.
  dialogs.ExpectForm<SummaryRequest>(SummaryResult{-1});
  f.MenuClick("SourceSummary1");
  f.MenuClick("SourceSummary1");
  EXPECT_EQ(Source().SelStart(), 4);
  EXPECT_EQ(Source().SelLength(), 3);

  // With no source text the dialog still opens, on an empty list.
  Source().Load("");
  dialogs.ExpectForm<SummaryRequest>(std::nullopt);
  f.MenuClick("SourceSummary1");
  EXPECT_TRUE(dialogs.FormRequests<SummaryRequest>().back().entries.empty());
}

}  // namespace
}  // namespace bramble::testing
