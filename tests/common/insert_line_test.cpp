// Line insertion above the caret on a plain page.
#include "common/insert_line.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/memory_page.hpp"

namespace bramble {
namespace {

TEST(InsertLineAboveCaretTest, BuildsABlockAboveTheCaretLine) {
  struct Case {
    const char* name;
    std::string text;
    int64_t sel_start, sel_length;
    std::string expected;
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
  for (const Case& c : cases) {
    MemoryPage page;
    page.Load(c.text);
    page.SetSelection(c.sel_start, c.sel_length);
    InsertLineAboveCaret(page, "A");
    InsertLineAboveCaret(page, "B");
    EXPECT_EQ(page.Text(), c.expected) << c.name;
    EXPECT_EQ(page.SelStart(), c.caret) << c.name;
    EXPECT_EQ(page.SelLength(), 0) << c.name;
  }
}

}  // namespace
}  // namespace bramble
