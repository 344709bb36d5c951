// Status panels 1 and 3: where the caret is on the active page, and whether
// that page inserts or overwrites.
#include <gtest/gtest.h>

#include <string>

#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

// The pages that have a caret to report. The settings page is left out because its panel reads "-
// : -", which the caret test checks on its own.
constexpr PageId kTextPages[] = {PageId::kSource, PageId::kErrors, PageId::kHtml, PageId::kLogbook};

std::string Caption(PageId page) { return RowOf(page).caption; }

using PageStatusTest = FormFixture;

// Every row runs on each page in kTextPages, so the four must agree on how they count. Selection
// offsets are bytes, while the panel's columns are characters: two three-byte letters after
// "x\r\n" put the caret at byte 9, yet the panel reads "3 : 2".
TEST_F(PageStatusTest, CaretPanelShowsColumnThenLine) {
  TMainForm& f = Create();
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "1 : 1");
  struct Case {
    const char* text;
    int64_t sel_start, sel_length;
    const char* panel;
  };
  const Case cases[] = {
      {"", 0, 0, "1 : 1"},
      {"abc\r\ndef\r\n", 0, 0, "1 : 1"},
      {"abc\r\ndef\r\n", 3, 0, "4 : 1"},
      {"abc", 3, 0, "4 : 1"},
      {"abc\r\ndef\r\n", 5, 0, "1 : 2"},
      {"abc\r\ndef\r\n", 10, 0, "1 : 3"},
      // Columns count characters: three two-byte letters, then the caret.
      {"\xC3\xA4\xC3\xB6\xC3\xBC\r\nx", 6, 0, "4 : 1"},
      {"x\r\n\xE2\x82\xAC\xE2\x82\xAC!", 9, 0, "3 : 2"},
      // Column from the caret's line start to the selection end; line from
      // the selection start.
      {"abc\r\ndefgh\r\n", 1, 7, "4 : 1"},
      {"abc\r\ndefgh\r\n", 6, 2, "4 : 2"},
  };
  for (PageId page : kTextPages) {
    f.PageControlChange(page);
    for (const Case& c : cases) {
      PageOf(page).Load(c.text);
      PageOf(page).SetSelection(c.sel_start, c.sel_length);
      // Refreshed by hand, so the row does not depend on whether loading or selecting updates the
      // panel.
      f.UpdateCaretPanel();
      EXPECT_EQ(f.StatusText(StatusPanel::kCaret), c.panel)
          << Caption(page) << ": " << c.text << " @" << c.sel_start << "+" << c.sel_length;
    }
  }
  f.PageControlChange(PageId::kSettings);
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "- : -");
  // An explicit refresh must not bring back the caret of the page that was left.
  f.UpdateCaretPanel();
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "- : -");
}

TEST_F(PageStatusTest, CaretPanelFollowsTheActivePageOnly) {
  TMainForm& f = Create();
  PageOf(PageId::kSource).Load("abcdef");
  PageOf(PageId::kSource).SetSelection(5, 0);
  PageOf(PageId::kLogbook).Load("a\r\nb\r\nc");
  PageOf(PageId::kLogbook).SetSelection(6, 0);
  // Both carets were placed before this change, and at different spots, so the panel can read "1 :
  // 3" only if it takes the logbook's caret and not the source's.
  f.PageControlChange(PageId::kLogbook);
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "1 : 3");
  f.PageControlChange(PageId::kSource);
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "6 : 1");
  // A key released on the source page refreshes the panel.
  PageOf(PageId::kSource).SetSelection(2, 0);
  f.PageEvents().EditorKeyUp(PageId::kSource, {Key::kOther});
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "3 : 1");
}

TEST_F(PageStatusTest, InsertPanelShowsEachPagesOwnMode) {
  TMainForm& f = Create();
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Insert");
  // The error page is not in this list because it stays "Read Only" whatever key is released; it
  // is checked further down.
  for (PageId page : {PageId::kSource, PageId::kHtml, PageId::kLogbook}) {
    f.PageControlChange(page);
    EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Insert") << Caption(page);
    f.PageEvents().EditorKeyUp(page, {Key::kInsert});
    EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Overwrite") << Caption(page);
    EXPECT_FALSE(f.PageStatus().InsertMode(page)) << Caption(page);
    // An Insert with a modifier is another command, not the toggle.
    f.PageEvents().EditorKeyUp(page, {Key::kInsert, /*shift=*/false, /*ctrl=*/true});
    f.PageEvents().EditorKeyUp(page, {Key::kInsert, /*shift=*/true});
    EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Overwrite") << Caption(page);
    // The second plain Insert also leaves each page inserting, which the checks across page
    // changes below start from.
    f.PageEvents().EditorKeyUp(page, {Key::kInsert});
    EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Insert") << Caption(page);
  }

  // Each page keeps its own flag across page changes.
  f.PageControlChange(PageId::kHtml);
  // The HTML page stays in overwrite mode from here to the end of the test, so the last check can
  // tell whether a later key touched its flag.
  f.PageEvents().EditorKeyUp(PageId::kHtml, {Key::kInsert});
  f.PageControlChange(PageId::kSource);
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Insert");
  f.PageControlChange(PageId::kLogbook);
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Insert");
  f.PageControlChange(PageId::kHtml);
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Overwrite");

  f.PageControlChange(PageId::kErrors);
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Read Only");
  f.PageEvents().EditorKeyUp(PageId::kErrors, {Key::kInsert});
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Read Only");
  f.PageControlChange(PageId::kSettings);
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "");
  f.PageControlChange(PageId::kHtml);
  EXPECT_EQ(f.StatusText(StatusPanel::kInsert), "Overwrite")
      << "the Error Messages key changed nothing";
}

TEST_F(PageStatusTest, NewFormStartsEveryPageInserting) {
  TMainForm& f = Create();
  f.PageControlChange(PageId::kLogbook);
  f.PageEvents().EditorKeyUp(PageId::kLogbook, {Key::kInsert});
  // Without a flag known to be off on the first form, the checks on the second one would prove
  // nothing.
  ASSERT_FALSE(f.PageStatus().InsertMode(PageId::kLogbook));
  TMainForm& again = Create();
  for (PageId page : {PageId::kSource, PageId::kHtml, PageId::kLogbook}) {
    EXPECT_TRUE(again.PageStatus().InsertMode(page)) << Caption(page);
  }
  // The settings page takes no typed text, so it reports false even on a new form.
  EXPECT_FALSE(again.PageStatus().InsertMode(PageId::kSettings));
}

}  // namespace
}  // namespace bramble::testing
