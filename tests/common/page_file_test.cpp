// Files, and file text in memory, loaded into a page piece by piece give
// the page a whole load would: line breaks split across pieces, the file's
// style, no file at all.
#include "common/page_file.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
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
      {"breaks only", "\n\r\r\n\r", LineBreak::kLf},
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

    // The same text already in memory, converted a piece at a time into
    // room made for exactly its converted size.
    MemoryPage from_text;
    from_text.Load("old");
    LoadTextIntoPage(c.bytes, from_text);
    EXPECT_TRUE(from_text.Text() == ToPageText(c.bytes)) << c.name;
    EXPECT_EQ(PageTextSize(c.bytes), ToPageText(c.bytes).size()) << c.name;
  }
}

// What an open must know before it fills a page (is the file UTF-8, how
// large is its page text) is told from pieces of the file, whose edges may
// fall inside a character.
TEST(PageFileSourceTest, TellsUtf8AndThePageSizeAcrossPieceEdges) {
  const std::string e_acute = "\xC3\xA9", euro = "\xE2\x82\xAC", clef = "\xF0\x9D\x84\x9E";
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"ASCII", "class A {}\n", true},
      {"two bytes split at the edge", std::string(kPiece - 1, 'x') + e_acute + "\n", true},
      {"three bytes split after one", std::string(kPiece - 1, 'x') + euro, true},
      {"four bytes split after three", std::string(kPiece - 3, 'x') + clef + "y", true},
      {"a character ending the file at the edge", std::string(kPiece - 2, 'x') + e_acute, true},
      {"Latin-1 byte at the edge", std::string(kPiece - 1, 'x') + "\xE9" + "\n", false},
      {"Latin-1 byte at the end", "caf\xE9", false},
      {"a character cut short by the file's end", "x" + euro.substr(0, 2), false},
      {"a continuation byte starting the second piece", std::string(kPiece, 'x') + "\x80", false},
      {"five continuation bytes across the edge",
       std::string(kPiece - 3, 'x') + "\xF0\x9D\x84" + "\x9E\x9E", false},
      {"a CR LF pair split at the edge", EndingWith(kPiece, "\r") + "\nend\r", true},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "file", c.bytes);
    const std::optional<PageFileSource> source = PageFileSource::Open(dir / "file");
    ASSERT_TRUE(source) << c.name;
    EXPECT_EQ(source->IsValidUtf8(), c.utf8) << c.name;
    EXPECT_EQ(source->IsValidUtf8(), IsValidUtf8(c.bytes)) << c.name;
    EXPECT_EQ(source->PageSize(), ToPageText(c.bytes).size()) << c.name;
    EXPECT_EQ(source->Style(), DetectLineBreak(c.bytes)) << c.name;
    // A pass that may stop at the first byte that is not UTF-8 says the same.
    const std::optional<PageFileSource> until =
        PageFileSource::Open(dir / "file", PageFileSource::Pass::kUntilNotUtf8);
    ASSERT_TRUE(until) << c.name;
    EXPECT_EQ(until->IsValidUtf8(), c.utf8) << c.name;
    if (c.utf8) {
      EXPECT_EQ(until->PageSize(), source->PageSize()) << c.name;
    }
  }
}

// A pass stopped early knows too little to fill a page: the load refuses
// rather than giving the page part of the file.
TEST(PageFileSourceTest, APassStoppedAtABadByteRefusesToLoad) {
  TempDir dir;
  WriteFile(dir / "file", "caf\xE9\n" + std::string(3 * kPiece, 'x'));
  std::optional<PageFileSource> source =
      PageFileSource::Open(dir / "file", PageFileSource::Pass::kUntilNotUtf8);
  ASSERT_TRUE(source);
  EXPECT_FALSE(source->IsValidUtf8());
  MemoryPage page;
  page.Load("kept\r\n");
  EXPECT_THROW(source->LoadInto(page), std::logic_error);
  EXPECT_EQ(page.Text(), "kept\r\n");
}

// The page is filled from the file kept open since it was checked: a save
// that replaces the file meanwhile (by a rename, as every save does) does
// not change what the page gets.
TEST(PageFileSourceTest, FillsThePageWithTheBytesThatWereChecked) {
  TempDir dir;
  WriteFile(dir / "file", "checked\n");
  std::optional<PageFileSource> source = PageFileSource::Open(dir / "file");
  ASSERT_TRUE(source);
  WriteFileAtomic(dir / "file", "replaced meanwhile\n");
  MemoryPage page;
  source->LoadInto(page);
  EXPECT_EQ(page.Text(), "checked\r\n");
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
