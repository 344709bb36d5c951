// Line insertion above the caret on a plain page.
#include "common/insert_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/memory_page.hpp"

namespace bramble {
namespace {

// The block goes in at the start of the line holding the caret, wherever in that line the caret
// is, and the lines below keep their text.
TEST(InsertLinesAboveCaretTest, BuildsABlockAboveTheCaretLineThatOneUndoTakesBack) {
  struct Case {
    const char* name;
    std::string text;
    int64_t sel_start, sel_length;
    std::string expected;
    // Where the caret's line started plus the six bytes of "A\r\nB\r\n". With the caret at 7 in
    // "one\r\ntwo" the line starts at 5, so it ends at 11.
    int64_t caret;
  };
  const Case cases[] = {
      {"empty page", "", 0, 0, "A\r\nB\r\n", 6},
      {"caret on the first line", "one\r\ntwo", 2, 0, "A\r\nB\r\none\r\ntwo", 6},
      {"caret on the last line, no break after it", "one\r\ntwo", 7, 0, "one\r\nA\r\nB\r\ntwo", 11},
      {"caret behind the last break", "one\r\n", 5, 0, "one\r\nA\r\nB\r\n", 11},
      {"a selection stays in the page, unselected", "one\r\ntwo\r\n", 6, 3,
       "one\r\nA\r\nB\r\ntwo\r\n", 11},
  };
  const std::string_view lines[] = {"A", "B"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPage page;
    page.Load(c.text);
    page.SetSelection(c.sel_start, c.sel_length);
    InsertLinesAboveCaret(page, lines);
    EXPECT_EQ(page.Text(), c.expected);
    EXPECT_EQ(page.SelStart(), c.caret);
    EXPECT_EQ(page.SelLength(), 0);
    // One call has to restore the text and use up the history, so the insertion is a single undo
    // step and Load leaves none.
    page.Undo();
    EXPECT_EQ(page.Text(), c.text);
    EXPECT_FALSE(page.CanUndo());
  }
}

TEST(InsertLinesAboveCaretTest, NoLinesChangeNothing) {
  MemoryPage page;
  page.Load("one\r\ntwo\r\n");
  page.SetSelection(6, 2);
  // Unlike an insertion, an empty span must leave the selection standing.
  InsertLinesAboveCaret(page, std::span<const std::string>{});
  EXPECT_EQ(page.Text(), "one\r\ntwo\r\n");
  EXPECT_EQ(page.SelStart(), 6);
  EXPECT_EQ(page.SelLength(), 2);
  EXPECT_FALSE(page.CanUndo());
}

}  // namespace
}  // namespace bramble
