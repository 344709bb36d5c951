// The ten bookmarks of the Source Code page: set and jumped to by Ctrl+Shift
// and Ctrl with a digit, moved by the line tracker at key presses, kept in
// the .jps, and the Bookmarks help form.
#include "editor/bookmarks.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/ini_file.hpp"
#include "editor/smart_ref.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using editor::BookmarkHelpRequest;
using editor::BookmarkHelpResult;

// Checks the line arithmetic for moving bookmarks on its own first, then the same rules through
// the whole form with scripted dialogs. The form tests load text into the source page, set
// bookmarks by key press or directly on the settings page, and read back the caret, the focus
// count and the status panel. Line counts are compared at key presses, so several tests send a
// neutral key after loading, to have the new count taken in before a bookmark is placed. Bookmarks
// hold 1-based lines with -1 for not set, while LineStart counts from 0.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// With lines added, a bookmark moves by the difference if its 1-based number is at least the
// 0-based caret line; with lines removed, only if it is greater than caret_line + 1. From 30 to 33
// lines with caret_line 17, 17 becomes 20 and 16 stays; from 30 to 27 with caret_line 11, 13
// becomes 10 and 12 stays. Negative bookmarks lie below both limits and so keep their value.
TEST(MovedBookmarkTest, AddedLinesMoveFromTheLineAboveTheCaretRemovedOnlyBelowIt) {
  struct Case {
    const char* what;
    int32_t bookmark, last_count, line_count;
    int caret_line;  // 0-based
    int32_t moved;
  };
  // The last two rows pin the ends of the range. A removal is not held at 0, so 3 less 5 lines
  // gives -2, while kMax plus 10 would overflow int32_t and must stay kMax.
  const Case cases[] = {
      // Three lines pasted at line 15: the caret then stands on line 18 (a = 17).
      {"below the paste", 20, 30, 33, 17, 23},
      {"above the paste", 10, 30, 33, 17, 10},
      {"on the line just above the caret's", 17, 30, 33, 17, 20},
      {"on the caret's line", 18, 30, 33, 17, 21},
      {"two lines above the caret's", 16, 30, 33, 17, 16},
      // Lines 12 to 14 deleted, the caret ending on line 12 (L = 12).
      {"below the deletion", 20, 30, 27, 11, 17},
      {"on the caret's line", 12, 30, 27, 11, 12},
      {"just below the caret's line", 13, 30, 27, 11, 10},
      {"above the deletion", 5, 30, 27, 11, 5},
      {"no change of count", 20, 30, 30, 0, 20},
      {"not set, lines added", -1, 10, 20, 0, -1},
      {"not set, lines removed", -1, 20, 10, 0, -1},
      {"moved below 0 earlier", -3, 10, 20, 0, -3},
      {"moved below 0 now", 3, 10, 5, 0, -2},
      {"a stored bookmark at the top of the range", kMax, 10, 20, 0, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editor::MovedBookmark(c.bookmark, c.last_count, c.line_count, c.caret_line), c.moved)
        << c.what;
  }
}

class BookmarksTest : public FormFixture {
 protected:
  MemoryPage& Source() { return PageOf(PageId::kSource); }
  // Lines "line 1" .. "line n", each ending in CR LF.
  static std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
  }
  // Takes a 1-based line and puts the caret on its third column, so that a jump to the start of
  // the same line can be told from a caret that never moved.
  void CaretToLine(int line) { Source().SetSelection(Source().LineStart(line - 1) + 2, 0); }
  // A key goes down and comes up on the source page, as a person's would.
  void Press(KeyStroke stroke) {
    form->PageEvents().EditorKeyDown(PageId::kSource, stroke);
    form->PageEvents().EditorKeyUp(PageId::kSource, stroke);
  }
  // The stroke's values run key, shift, ctrl, so Ctrl alone needs an explicit false for Shift.
  static KeyStroke Ctrl(Key key) { return {key, false, true}; }
  static KeyStroke CtrlShift(Key key) { return {key, true, true}; }
};

TEST_F(BookmarksTest, CtrlShiftThreeThenCtrlThreeReturnsToTheStartOfThatLine) {
  TMainForm& f = Create();
  Source().Load(Lines(20));
  CaretToLine(7);
  const int64_t marked_at = Source().SelStart();
  Press(CtrlShift(Key::kDigit3));
  EXPECT_EQ(f.SettingsPage().Bookmark(3), 7);
  EXPECT_EQ(Source().SelStart(), marked_at) << "setting a bookmark moves nothing";

  CaretToLine(15);
  // Read after the caret has been moved, so that the one extra focus expected below belongs to the
  // jump.
  const int focus = Source().FocusCount();
  Press(Ctrl(Key::kDigit3));
  EXPECT_EQ(Source().SelStart(), Source().LineStart(6));
  EXPECT_EQ(Source().SelLength(), 0);
  EXPECT_EQ(Source().FocusCount(), focus + 1);
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "1 : 7");
}

TEST_F(BookmarksTest, JumpPlacesTheCaretAtTheStartOfTheLineOrTheLastLine) {
  TMainForm& f = Create();
  struct Case {
    const char* what;
    int lines;
    int32_t bookmark;
    int expected_line;  // 1-based; 0 for the start of the text
  };
  const Case cases[] = {
      {"on line 1", 25, 1, 0},
      {"on line 12", 25, 12, 12},
      {"beyond the last line", 25, 40, 25},
      {"on the last line", 25, 25, 25},
      {"moved up to 0", 25, 0, 0},
      {"on an empty page", 0, 3, 0},
  };
  for (const Case& c : cases) {
    Source().Load(Lines(c.lines));
    // Lets the tracker take in the new text before the bookmark is set. Otherwise the jump's own
    // key press could move it: in the last row the count falls from 25 to 0, which would turn
    // bookmark 3 into -22.
    Press({Key::kOther});
    f.SettingsPage().SetBookmark(5, c.bookmark);
    // Starts from the end of the text so that a jump shows. On the empty page the end is also
    // position 0, and only the focus count tells that the jump ran.
    Source().SetSelection(Source().Length(), 0);
    const int focus = Source().FocusCount();
    Press(Ctrl(Key::kDigit5));
    const int64_t expected = c.expected_line <= 1 ? 0 : Source().LineStart(c.expected_line - 1);
    EXPECT_EQ(Source().SelStart(), expected) << c.what;
    EXPECT_EQ(Source().SelLength(), 0) << c.what;
    EXPECT_EQ(Source().FocusCount(), focus + 1) << c.what;
  }
}

TEST_F(BookmarksTest, JumpToABookmarkNeverSetChangesNothingButLooksUpAndRefreshes) {
  WriteFile(dir / "bramble.ref", "alpha=first letter\r\n");
  TMainForm& f = Create();
  Source().Load("line 1\r\nline 2\r\nalpha beta\r\n");
  ASSERT_EQ(f.SettingsPage().Bookmark(4), editor::kBookmarkNotSet);
  Source().SetSelection(18, 0);  // inside "alpha", without a lookup
  const int focus = Source().FocusCount();
  Press(Ctrl(Key::kDigit4));
  EXPECT_EQ(Source().SelStart(), 18);
  EXPECT_EQ(Source().FocusCount(), focus);
  EXPECT_EQ(f.SmartRef().Panels().reference, "first letter");
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "3 : 3");
}

TEST_F(BookmarksTest, PastedLinesMoveTheBookmarksBelowAtTheNextKeyPress) {
  TMainForm& f = Create();
  Source().Load(Lines(30));
  // Sets the starting count to 30, so that the paste below is seen as exactly three added lines.
  Press({Key::kOther});
  ASSERT_EQ(f.Bookmarks().LastLineCount(), 30);
  f.SettingsPage().SetBookmark(1, 10);
  f.SettingsPage().SetBookmark(2, 20);
  Source().SetSelection(Source().LineStart(14), 0);  // line 15
  Source().ReplaceSelection("a\r\nb\r\nc\r\n");      // as Paste from the menu would
  EXPECT_EQ(f.SettingsPage().Bookmark(2), 20) << "counted only at the next key press";
  Press({Key::kOther});
  EXPECT_EQ(f.SettingsPage().Bookmark(1), 10);
  EXPECT_EQ(f.SettingsPage().Bookmark(2), 23);
  EXPECT_EQ(f.Bookmarks().LastLineCount(), 33);
  Press({Key::kOther});
  EXPECT_EQ(f.SettingsPage().Bookmark(2), 23) << "each change is counted once";
}

TEST_F(BookmarksTest, DeletedLinesMoveOnlyTheBookmarksBelowTheCaretsLine) {
  TMainForm& f = Create();
  Source().Load(Lines(30));
  Press({Key::kOther});
  f.SettingsPage().SetBookmark(7, 20);
  f.SettingsPage().SetBookmark(8, 12);
  // Lines 12 to 14 go; the caret ends at the start of line 12.
  Source().SetSelection(Source().LineStart(11), Source().LineStart(14) - Source().LineStart(11));
  Source().ClearSelection();
  Press({Key::kOther});
  EXPECT_EQ(f.SettingsPage().Bookmark(7), 17);
  EXPECT_EQ(f.SettingsPage().Bookmark(8), 12);
  // Bookmarks that are not set must not take part in the move, or -1 would become -4 and no longer
  // read as not set.
  for (int digit : {0, 1, 2, 3, 4, 5, 6, 9}) {
    EXPECT_EQ(f.SettingsPage().Bookmark(digit), editor::kBookmarkNotSet) << digit;
  }
}

TEST_F(BookmarksTest, BookmarksAreSavedToTheJpsAndReadBack) {
  TMainForm& f = Create();
  Source().Load(Lines(10));
  Press({Key::kOther});
  CaretToLine(3);
  Press(CtrlShift(Key::kDigit0));
  CaretToLine(7);
  Press(CtrlShift(Key::kDigit9));
  const std::string path = dir / "Marks.java";
  dialogs.ExpectSave(path);
  f.MenuClick("SaveAs1");

  const IniFile jps(dir / "Marks.jps");
  EXPECT_EQ(jps.ReadInteger("Markers", "0", 0), 3);
  EXPECT_EQ(jps.ReadInteger("Markers", "9", 0), 7);
  // The default of 0 tells a missing key from a stored one: -1 comes back only if the unset
  // bookmark was written too.
  EXPECT_EQ(jps.ReadInteger("Markers", "5", 0), -1);

  dialogs.ExpectInput("Other");
  f.MenuClick("New1");
  EXPECT_EQ(f.SettingsPage().Bookmark(0), editor::kBookmarkNotSet);
  EXPECT_EQ(f.SettingsPage().Bookmark(9), editor::kBookmarkNotSet);

  f.Project().LoadProject(path, project::Reporting::kCollected);
  EXPECT_EQ(f.SettingsPage().Bookmark(0), 3);
  EXPECT_EQ(f.SettingsPage().Bookmark(9), 7);
  EXPECT_EQ(f.SettingsPage().Bookmark(5), editor::kBookmarkNotSet);
  EXPECT_TRUE(dialogs.AllAnswered());
}

TEST_F(BookmarksTest, ALoadedProjectsBookmarksStayAsStoredUntilThePersonEdits) {
  TMainForm& f = Create();
  MakeProject("Stored", Lines(40));
  WriteFile(dir / "Stored.jps", "[Markers]\n1=30\n2=5\n");
  Press({Key::kOther});  // the tracker has seen the empty source
  f.Project().LoadProject(dir / "Stored.java", project::Reporting::kCollected);
  // Loading must bring the count up to date itself. If it were still 0, the next key press with
  // the caret at the top would count 40 added lines and turn 30 into 70 and 5 into 45.
  EXPECT_EQ(f.Bookmarks().LastLineCount(), 40);
  Press({Key::kOther});
  EXPECT_EQ(f.SettingsPage().Bookmark(1), 30);
  EXPECT_EQ(f.SettingsPage().Bookmark(2), 5);
  // A new project empties the source: its first key press moves nothing.
  dialogs.ExpectInput("Fresh");
  f.MenuClick("New1");
  EXPECT_EQ(f.Bookmarks().LastLineCount(), 0);
  f.SettingsPage().SetBookmark(3, 1);
  Press({Key::kOther});
  EXPECT_EQ(f.SettingsPage().Bookmark(3), 1);
}

TEST_F(BookmarksTest, TrackerStartsFromTheSourceAsTheFormStarts) {
  // The text is in the page before the form exists, so the count of 12 must come from the form's
  // start, with no key pressed.
  Source().Load(Lines(12));
  TMainForm& f = Create();
  EXPECT_EQ(f.Bookmarks().LastLineCount(), 12);
}

TEST_F(BookmarksTest, HelpOpensFromTheMenuAndTheAboutButton) {
  TMainForm& f = Create();
  // Each answer is queued before the click that opens the form, one for each of the two ways in.
  dialogs.ExpectForm<BookmarkHelpRequest>(BookmarkHelpResult{});
  f.MenuClick("Bookmarks1");
  dialogs.ExpectForm<BookmarkHelpRequest>(std::nullopt);  // closed without OK
  f.ToolButtonClick("AboutButton");
  EXPECT_EQ(dialogs.FormRequests<BookmarkHelpRequest>().size(), 2u);
  EXPECT_TRUE(dialogs.AllAnswered());
  EXPECT_FALSE(f.Project().Modified());
}

}  // namespace
}  // namespace bramble::testing
