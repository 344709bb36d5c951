// Files loaded into a page piece by piece give the page a whole load would:
// line breaks split across pieces, the file's style, no file at all.
#include "common/page_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "common/memory_page.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

using testing::TempDir;
using testing::WriteFile;

constexpr size_t kPiece = FilePieces::kPieceSize;

// size bytes of 'x' with bytes placed at the end: what lands on a piece's
// edge.
std::string EndingWith(size_t size, const std::string& tail) {
  return std::string(size - tail.size(), 'x') + tail;
}

TEST(LoadFileIntoPageTest, GivesThePageAWholeLoadWouldAndTheFilesStyle) {
  struct Case {
    const char* name;
    std::string bytes;
    LineBreak style;
  };
  const Case cases[] = {
      {"empty", "", LineBreak::kLf},
      {"no break", "abc", LineBreak::kLf},
      {"LF", "a\nb\n", LineBreak::kLf},
      {"CR LF", "a\r\nb\r\n", LineBreak::kCrLf},
      {"CR", "a\rb\r", LineBreak::kCr},
      {"a lone CR at the very end", "a\r", LineBreak::kCr},
      {"CR LF split between two pieces", EndingWith(kPiece, "\r") + "\nnext\r\n", LineBreak::kCrLf},
      {"a lone CR at a piece's end", EndingWith(kPiece, "\r") + "next", LineBreak::kCr},
      {"CR ending the first piece of an LF file", EndingWith(kPiece, "\r") + "\n\n\n",
       LineBreak::kCrLf},
      {"the first break in the third piece", std::string(2 * kPiece + 5, 'y') + "\nz",
       LineBreak::kLf},
      {"mixed", "a\r\nb\nc\rd", LineBreak::kCrLf},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "file", c.bytes);
    MemoryPage page;
    page.Load("old");
    const auto style = LoadFileIntoPage(dir / "file", page);
    ASSERT_TRUE(style) << c.name;
    EXPECT_EQ(*style, c.style) << c.name;
    EXPECT_TRUE(page.Text() == ToPageText(c.bytes)) << c.name;
  }
}

TEST(LoadFileIntoPageTest, NoRegularFileLeavesThePageAsItWas) {
  TempDir dir;
  MemoryPage page;
  page.Load("kept\r\n");
  EXPECT_FALSE(LoadFileIntoPage(dir / "missing", page));
  EXPECT_FALSE(LoadFileIntoPage(dir.Path(), page));
  EXPECT_FALSE(LoadFileIntoPage("/dev/null", page));
  EXPECT_EQ(page.Text(), "kept\r\n");
}

}  // namespace
}  // namespace bramble
