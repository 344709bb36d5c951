#pragma once
// What the logic relies on from every TextPage, written once and run against
// each implementation, so that the page the logic tests use cannot drift
// from the page the window shows. A test program includes this header once
// and instantiates the suite with a factory for its page:
//
//   using bramble::testing::TextPageContract;
//   INSTANTIATE_TEST_SUITE_P(Name, TextPageContract, ::testing::Values(Factory()),
//                            bramble::testing::TextPageFactoryName);
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text_page.hpp"

namespace bramble::testing {

struct TextPageFactory {
  std::string name;  // names the instantiation in the test names
  std::function<std::unique_ptr<TextPage>()> make_page;
  // The clipboard the page's Cut, Copy and Paste use, as UTF-8 text.
  std::function<void(const std::string& text)> set_clipboard_text;
  std::function<std::string()> clipboard_text;  // "" when it holds no text
  std::function<void()> clear_clipboard;
  // Lets notifications a page delivers later (from its event loop) arrive,
  // so that a late duplicate is seen; may be empty.
  std::function<void()> settle;
};

inline void PrintTo(const TextPageFactory& factory, std::ostream* out) { *out << factory.name; }

inline std::string TextPageFactoryName(const ::testing::TestParamInfo<TextPageFactory>& info) {
  return info.param.name;
}

// One notification and what the page showed when it arrived: the logic
// reads the page from inside its handlers, so the page must already be in
// its final state then.
struct PageNotice {
  char kind;  // 'T' text change, 'S' selection change
  std::string text;
  int64_t sel_start;
  int64_t sel_length;
  int caret_line;
};

class RecordingListener : public TextPageListener {
 public:
  void Watch(const TextPage* page) { page_ = page; }
  void PageTextChanged() override { Record('T'); }
  void PageSelectionChanged() override { Record('S'); }

  std::vector<PageNotice> notices;

  int Count(char kind) const {
    return static_cast<int>(std::count_if(notices.begin(), notices.end(),
                                          [&](const PageNotice& n) { return n.kind == kind; }));
  }
  // The last notice of a kind; the test has checked that there is one.
  const PageNotice& Last(char kind) const {
    return *std::find_if(notices.rbegin(), notices.rend(),
                         [&](const PageNotice& n) { return n.kind == kind; });
  }

 private:
  void Record(char kind) {
    const int64_t caret = page_->SelStart() + page_->SelLength();
    notices.push_back({kind, page_->Text(), page_->SelStart(), page_->SelLength(),
                       page_->LineFromPosition(caret)});
  }
  const TextPage* page_ = nullptr;
};

class TextPageContract : public ::testing::TestWithParam<TextPageFactory> {
 protected:
  void SetUp() override {
    page_ = GetParam().make_page();
    listener_.Watch(page_.get());
    page_->SetListener(&listener_);
  }
  void TearDown() override { page_->SetListener(nullptr); }

  void Settle() const {
    if (GetParam().settle) GetParam().settle();
  }
  // Sets the page up for a case and forgets the notifications of doing so.
  void Prepare(std::string_view bytes, int64_t start = 0, int64_t length = 0) {
    page_->Load(bytes);
    page_->SetSelection(start, length);
    Settle();
    listener_.notices.clear();
  }
  // The notifications since Prepare. They must all have arrived inside the
  // call that caused them: the logic goes on right after the call and reads
  // state (menu availability, caret panel) that they update.
  const RecordingListener& Heard() {
    const size_t inside_the_call = listener_.notices.size();
    Settle();
    EXPECT_EQ(listener_.notices.size(), inside_the_call)
        << "a notification arrived only after the call had returned";
    return listener_;
  }
  void SetClipboard(const std::string& text) const { GetParam().set_clipboard_text(text); }
  std::string Clipboard() const { return GetParam().clipboard_text(); }

  std::unique_ptr<TextPage> page_;
  RecordingListener listener_;
};

// ---- bytes ----

TEST_P(TextPageContract, BytesComeBackExactlyAsLoaded) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte.push_back(static_cast<char>(byte));
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"utf-8 text", "Gr\xC3\xBC\xC3\x9F\r\nzwei\r\n"},
      {"latin-1 text", "Gr\xFC\xDF\r\n"},
      {"a NUL byte and a lone CR", std::string("a\0b\rc", 5)},
      {"a lone LF", "a\nb"},
      {"a broken sequence", "ok \xC3( end"},
      {"every byte value", every_byte},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_->Load(c.bytes);
    EXPECT_EQ(page_->Text(), c.bytes);
    EXPECT_EQ(page_->TextView(), c.bytes);
    EXPECT_EQ(page_->Length(), static_cast<int64_t>(c.bytes.size()));
    page_->SetSelection(0, page_->Length());
    EXPECT_EQ(page_->SelText(), c.bytes);
  }
}

TEST_P(TextPageContract, ALoadInPiecesIsTheLoadOfTheWholeText) {
  // A piece may end inside a UTF-8 sequence or between CR and LF; what
  // counts is the text of them all, and how it is shown (UTF-8 or Latin-1)
  // follows the whole text.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"Gr\xC3", "\xBC\xC3\x9F\r", "\nzwei\r\n"},
      {"Gr\xFC", "\xDF\r\n"},
      {"one piece\r\n"},
  };
  for (const auto& pieces : cases) {
    std::string whole;
    for (const std::string& piece : pieces) whole += piece;
    SCOPED_TRACE(whole);
    Prepare("old text\r\nthat goes\r\n", 4, 2);
    page_->ReplaceSelection("x");
    Settle();
    listener_.notices.clear();
    size_t next = 0;
    page_->LoadPieces(
        [&]() -> std::optional<std::string_view> {
          if (next == pieces.size()) return std::nullopt;
          return pieces[next++];
        },
        whole.size());
    EXPECT_EQ(page_->Text(), whole);
    EXPECT_EQ(Heard().Count('T'), 1);
    EXPECT_EQ(page_->SelStart(), 0);
    EXPECT_FALSE(page_->CanUndo());
    EXPECT_EQ(page_->CharacterCount(0, page_->Length()),
              whole == "Gr\xC3\xBC\xC3\x9F\r\nzwei\r\n" ? 12 : page_->Length());
    // The first edit after a load that made room for exactly the text.
    page_->SetSelection(page_->Length(), 0);
    page_->ReplaceSelection("!");
    EXPECT_EQ(page_->Text(), whole + "!");
    page_->Undo();
    EXPECT_EQ(page_->Text(), whole);
    EXPECT_FALSE(page_->CanUndo());
  }
}

TEST_P(TextPageContract, RangeViewHandsOutTheBytesOfARangeClampedToTheText) {
  struct Case {
    int64_t from, to;
    std::string bytes;
  };
  const std::string text("ab\r\nGr\xC3\xBC\0\xFF\r\nxyz", 15);
  const std::vector<Case> cases = {
      {0, 15, text},
      {4, 10, std::string("Gr\xC3\xBC\0\xFF", 6)},
      {2, 4, "\r\n"},
      {12, 15, "xyz"},
      {5, 5, ""},
      {-7, 2, "ab"},
      {13, 99, "yz"},
      {99, 120, ""},
      // An inverted range is empty.
      {9, 3, ""},
  };
  page_->Load(text);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
    EXPECT_EQ(page_->RangeView(c.from, c.to), c.bytes);
  }
}

TEST_P(TextPageContract, RangeViewSeesEveryEditWhereverItLies) {
  // An editor keeps its text in two parts around the place of the last
  // edit; a range before, after or across that place reads the same.
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\r\n";
  Prepare(text, 5000, 0);
  page_->ReplaceSelection("EDIT");
  text.insert(5000, "EDIT");
  const int64_t size = static_cast<int64_t>(text.size());
  for (const auto& [from, to] : std::vector<std::pair<int64_t, int64_t>>{
           {0, 20}, {4990, 5010}, {5000, 5004}, {5004, 5030}, {size - 30, size}, {0, size}}) {
    SCOPED_TRACE(std::to_string(from) + ".." + std::to_string(to));
    EXPECT_EQ(page_->RangeView(from, to), text.substr(from, to - from));
  }
  page_->SetSelection(12, 0);
  page_->ReplaceSelection("X");
  text.insert(12, "X");
  EXPECT_EQ(page_->RangeView(5000, 5006), text.substr(5000, 6));
  EXPECT_EQ(page_->RangeView(10, 14), text.substr(10, 4));
}

// ---- lines and positions ----

TEST_P(TextPageContract, LineCountLeavesOutAnEmptyLastLine) {
  struct Case {
    const char* text;
    int lines;
  };
  for (const Case& c :
       {Case{"", 0}, Case{"a", 1}, Case{"a\r\n", 1}, Case{"\r\n", 1}, Case{"a\r\nb", 2},
        Case{"a\r\n\r\n", 2}, Case{"\r\n\r\n", 2}, Case{"abc\r\n\r\nxy\r\n", 3}}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    page_->Load(c.text);
    EXPECT_EQ(page_->LineCount(), c.lines);
  }
}

TEST_P(TextPageContract, LineStartAndLengthCountALineBreakAsTwo) {
  struct Case {
    const char* text;
    int line;
    int64_t start, length;
  };
  const Case cases[] = {
      {"abc\r\n\r\nxy", 0, 0, 3},
      {"abc\r\n\r\nxy", 1, 5, 0},
      {"abc\r\n\r\nxy", 2, 7, 2},
      // Beyond the last line: the start is the end of the text, the line empty.
      {"abc\r\n\r\nxy", 3, 9, 0},
      {"abc\r\n\r\nxy", 40, 9, 0},
      // The empty line after a final break is not counted but starts at the end.
      {"a\r\n", 1, 3, 0},
      {"", 0, 0, 0},
      {"", 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " line " + std::to_string(c.line));
    page_->Load(c.text);
    EXPECT_EQ(page_->LineStart(c.line), c.start);
    EXPECT_EQ(page_->LineLength(c.line), c.length);
  }
}

TEST_P(TextPageContract, LineFromPositionFindsTheLineHoldingIt) {
  struct Case {
    const char* text;
    int64_t position;
    int line;
  };
  const Case cases[] = {
      {"abc\r\n\r\nxy", 0, 0},
      {"abc\r\n\r\nxy", 3, 0},  // before the CR
      {"abc\r\n\r\nxy", 4, 0},  // between CR and LF
      {"abc\r\n\r\nxy", 5, 1},
      {"abc\r\n\r\nxy", 7, 2},
      {"abc\r\n\r\nxy", 9, 2},   // the end of the text
      {"abc\r\n\r\nxy", 99, 2},  // beyond it
      // A caret behind the final break stands on the uncounted empty line.
      {"a\r\n", 3, 1},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " at " +
                 std::to_string(c.position));
    page_->Load(c.text);
    EXPECT_EQ(page_->LineFromPosition(c.position), c.line);
  }
}

TEST_P(TextPageContract, CharacterCountCountsCharactersNotBytes) {
  struct Case {
    const char* name;
    std::string text;
    int64_t from, to, count;
  };
  const std::vector<Case> cases = {
      {"two two-byte letters", "\xC3\xBC\xC3\xBCx", 0, 4, 2},
      {"two two-byte letters and x", "\xC3\xBC\xC3\xBCx", 0, 5, 3},
      {"from the second letter", "\xC3\xBC\xC3\xBCx", 2, 5, 2},
      {"three- and four-byte letters", "\xE2\x82\xAC\xF0\x9D\x84\x9E!", 0, 8, 3},
      {"a line break is two characters", "a\r\nb", 0, 4, 4},
      {"latin-1 letters are one byte each", "\xFC\xFCx", 0, 3, 3},
      {"the range is clamped to the text", "\xC3\xBC\xC3\xBCx", -3, 99, 3},
      {"an inverted range is empty", "abc", 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_->Load(c.text);
    EXPECT_EQ(page_->CharacterCount(c.from, c.to), c.count);
  }
}

// ---- selection ----

TEST_P(TextPageContract, SetSelectionIsClampedToTheText) {
  struct Case {
    int64_t start, length;
    int64_t sel_start, sel_length;
    const char* sel_text;
  };
  const Case cases[] = {
      {6, 5, 6, 5, "world"}, {3, 100, 3, 8, "lo world"}, {100, 5, 11, 0, ""},
      {-4, 3, 0, 3, "hel"},  {2, -1, 2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + ", " + std::to_string(c.length));
    Prepare("hello world");
    page_->SetSelection(c.start, c.length);
    EXPECT_EQ(page_->SelStart(), c.sel_start);
    EXPECT_EQ(page_->SelLength(), c.sel_length);
    EXPECT_EQ(page_->SelText(), c.sel_text);
    EXPECT_EQ(page_->Text(), "hello world");
  }
}

TEST_P(TextPageContract, SelectionChangeIsRaisedOnlyWhenTheSelectionMoved) {
  Prepare("hello world");
  page_->SetSelection(6, 5);
  ASSERT_EQ(Heard().Count('S'), 1);
  EXPECT_EQ(listener_.Last('S').sel_start, 6);
  EXPECT_EQ(listener_.Last('S').sel_length, 5);

  page_->SetSelection(6, 5);
  page_->SetSelection(6, 99);  // clamped to the same selection
  EXPECT_EQ(Heard().Count('S'), 1);

  page_->SetSelection(0, 0);
  EXPECT_EQ(Heard().Count('S'), 2);
  EXPECT_EQ(listener_.Count('T'), 0);
}

// ---- edits ----

TEST_P(TextPageContract, ReplaceSelectionLeavesTheCaretBehindTheInsertedText) {
  struct Case {
    const char* name;
    int64_t start, length;
    std::string insert;
    std::string text;
    int64_t caret;
    int caret_line;
  };
  const std::vector<Case> cases = {
      {"replaces the selection", 0, 5, std::string("G\0od", 4), std::string("G\0od world", 10), 4,
       0},
      {"inserts at the caret", 5, 0, ",", "hello, world", 6, 0},
      {"removes the selection", 5, 6, "", "hello", 5, 0},
      {"breaks the line", 5, 1, "\r\n", "hello\r\nworld", 7, 1},
      {"appends", 11, 0, "\r\n", "hello world\r\n", 13, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare("hello world", c.start, c.length);
    page_->ReplaceSelection(c.insert);
    EXPECT_EQ(page_->Text(), c.text);
    EXPECT_EQ(page_->SelStart(), c.caret);
    EXPECT_EQ(page_->SelLength(), 0);
    // One change, reported once the edit is complete: the logic reads the
    // text, the caret and its line from inside the handler.
    ASSERT_EQ(Heard().Count('T'), 1);
    const PageNotice& change = listener_.Last('T');
    EXPECT_EQ(change.text, c.text);
    EXPECT_EQ(change.sel_start, c.caret);
    EXPECT_EQ(change.sel_length, 0);
    EXPECT_EQ(change.caret_line, c.caret_line);
    ASSERT_EQ(listener_.Count('S'), 1);
    EXPECT_EQ(listener_.Last('S').sel_start, c.caret);
  }
}

TEST_P(TextPageContract, ReplacingNothingByNothingIsNoEdit) {
  // Every text change marks the project modified, so an edit that changes
  // nothing must not raise one.
  Prepare("hello", 2, 0);
  page_->ReplaceSelection("");
  EXPECT_EQ(page_->Text(), "hello");
  EXPECT_TRUE(Heard().notices.empty());
  EXPECT_FALSE(page_->CanUndo());
}

TEST_P(TextPageContract, LoadIsOneChangeWithTheCaretAtTheStartAndCannotBeUndone) {
  // A load reports the selection as well, also when the caret was at the
  // start already: to the logic the page is a new one.
  struct Case {
    const char* name;
    int64_t start, length;
  };
  for (const Case& c : {Case{"from a selection", 2, 3}, Case{"from the start", 0, 0}}) {
    SCOPED_TRACE(c.name);
    Prepare("first\r\n", 7, 0);
    page_->ReplaceSelection("edited");
    ASSERT_TRUE(page_->CanUndo());
    page_->SetSelection(c.start, c.length);
    Settle();
    listener_.notices.clear();

    const std::string second = "a much longer second text\r\nwith two lines\r\n";
    page_->Load(second);
    ASSERT_EQ(Heard().Count('T'), 1);
    const PageNotice& change = listener_.Last('T');
    EXPECT_EQ(change.text, second);
    EXPECT_EQ(change.sel_start, 0);
    EXPECT_EQ(change.sel_length, 0);
    ASSERT_EQ(listener_.Count('S'), 1);
    EXPECT_EQ(listener_.Last('S').sel_start, 0);
    EXPECT_EQ(listener_.Last('S').sel_length, 0);
    EXPECT_EQ(page_->SelStart(), 0);
    EXPECT_EQ(page_->SelLength(), 0);

    EXPECT_FALSE(page_->CanUndo());
    listener_.notices.clear();
    page_->Undo();
    EXPECT_EQ(page_->Text(), second);
    EXPECT_TRUE(Heard().notices.empty());
  }
}

TEST_P(TextPageContract, UndoTakesBackTheLastEditOnly) {
  Prepare("abc", 3, 0);
  page_->ReplaceSelection("d");
  page_->ReplaceSelection("e");
  page_->SetSelection(0, 2);
  page_->ReplaceSelection("X");
  ASSERT_EQ(page_->Text(), "Xcde");
  listener_.notices.clear();

  page_->Undo();
  EXPECT_EQ(page_->Text(), "abcde");
  ASSERT_EQ(Heard().Count('T'), 1);
  EXPECT_EQ(listener_.Last('T').text, "abcde");
  page_->Undo();
  EXPECT_EQ(page_->Text(), "abcd");
  page_->Undo();
  EXPECT_EQ(page_->Text(), "abc");
  EXPECT_FALSE(page_->CanUndo());
}

// The undo cases: an edit of "hello world" and where the caret stands once
// it is taken back, behind the text the undo put back.
struct UndoCase {
  const char* name;
  int64_t start, length;
  const char* insert;
  int64_t caret;
};
inline constexpr UndoCase kUndoCases[] = {
    {"a replacement", 6, 5, "there", 11},
    {"an insertion", 5, 0, ",", 5},
    {"a removal", 5, 6, "", 11},
};

TEST_P(TextPageContract, UndoPutsTheTextBackWithTheCaretBehindIt) {
  for (const UndoCase& c : kUndoCases) {
    SCOPED_TRACE(c.name);
    Prepare("hello world", c.start, c.length);
    page_->ReplaceSelection(c.insert);
    Settle();
    listener_.notices.clear();
    page_->Undo();
    EXPECT_EQ(page_->Text(), "hello world");
    EXPECT_EQ(page_->SelStart() + page_->SelLength(), c.caret);
    ASSERT_EQ(Heard().Count('T'), 1);
    EXPECT_EQ(listener_.Last('T').text, "hello world");
    EXPECT_EQ(listener_.Last('T').sel_start + listener_.Last('T').sel_length, c.caret);
  }
}

TEST_P(TextPageContract, UndoLeavesNothingSelected) {
  // Cut, Copy and Delete follow the selection, so a page that selects the
  // restored text enables them where the window does not.
  for (const UndoCase& c : kUndoCases) {
    SCOPED_TRACE(c.name);
    Prepare("hello world", c.start, c.length);
    page_->ReplaceSelection(c.insert);
    page_->Undo();
    EXPECT_EQ(page_->SelStart(), c.caret);
    EXPECT_EQ(page_->SelLength(), 0);
  }
}

// ---- rewriting a range ----

// What a test's rewriter makes of a part: its new text, or nullopt to keep it.
using PartMaker = std::function<std::optional<std::string>(std::string_view)>;

// A rewriter that takes `step` old bytes at a time from the end (the rest
// at the start) and makes each what `make` says; it records the windows it
// was shown.
struct StepRewriter {
  size_t step;
  PartMaker make;
  std::vector<size_t> windows;
  TextPage::RewriteStep operator()(std::string_view old, std::string& out) {
    windows.push_back(old.size());
    const std::string_view part = old.substr(old.size() - std::min(step, old.size()));
    const std::optional<std::string> made = make(part);
    if (!made) return {part.size(), true};
    out += *made;
    return {part.size(), false};
  }
};

struct RewriteCase {
  const char* name;
  std::string text;
  int64_t from, to;
  size_t step;
  PartMaker make;
  std::string result;
  int64_t caret, caret_after_undo;
};

TEST_P(TextPageContract, RewriteRangeIsOneEditInSteps) {
  const PartMaker upper = [](std::string_view part) {
    std::string up(part);
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::optional(up);
  };
  const PartMaker doubled = [](std::string_view part) {
    return std::optional(std::string(part) + std::string(part));
  };
  const PartMaker none = [](std::string_view) { return std::optional(std::string()); };
  const PartMaker only_dashes = [](std::string_view part) {
    return part == "-" ? std::optional(std::string("==")) : std::nullopt;
  };
  const std::string big(3 * TextPage::kRewriteWindow + 5, 'b');
  const std::vector<RewriteCase> cases = {
      {"one step", "hello world", 6, 11, 99, upper, "hello WORLD", 11, 11},
      {"steps of two", "hello world", 0, 5, 2, upper, "HELLO world", 5, 5},
      {"steps that grow", "abc", 0, 3, 1, doubled, "aabbcc", 6, 3},
      {"steps that remove", "a-b-c", 1, 4, 1, none, "ac", 1, 4},
      {"steps that keep", "ab-c-d", 0, 6, 1, only_dashes, "ab==c==d", 8, 5},
      {"line breaks inside", "a\r\nb\r\nc", 1, 6, 3, doubled, "a\r\n\r\nb\r\nb\r\nc", 11, 6},
      {"a range past the end is cut to the text", "abc", 1, 99, 99, upper, "aBC", 3, 3},
      {"windows over a long text", big, 1, static_cast<int64_t>(big.size()), big.size(), doubled,
       "b" + std::string(2 * (big.size() - 1), 'b'), static_cast<int64_t>(2 * big.size() - 1),
       static_cast<int64_t>(big.size())},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.text, 0, 0);
    StepRewriter rewriter{c.step, c.make, {}};
    page_->RewriteRange(c.from, c.to, std::ref(rewriter));
    EXPECT_EQ(page_->Text(), c.result);
    EXPECT_EQ(page_->SelStart(), c.caret);
    EXPECT_EQ(page_->SelLength(), 0);
    for (const size_t window : rewriter.windows) EXPECT_LE(window, TextPage::kRewriteWindow);
    // One change told, once the whole range is rewritten.
    ASSERT_EQ(Heard().Count('T'), 1);
    EXPECT_EQ(listener_.Last('T').text, c.result);
    listener_.notices.clear();

    page_->Undo();
    EXPECT_EQ(page_->Text(), c.text);
    EXPECT_EQ(page_->SelStart(), c.caret_after_undo);
    EXPECT_EQ(page_->SelLength(), 0);
    EXPECT_FALSE(page_->CanUndo());
  }
}

TEST_P(TextPageContract, RewriteRangeStepsMayReachPastTheirWindow) {
  // A part longer than its window (a long match, say) is taken whole.
  const std::string text = "<" + std::string(TextPage::kRewriteWindow + 10, 'x') + ">";
  Prepare(text, 0, 0);
  page_->RewriteRange(1, static_cast<int64_t>(text.size()) - 1,
                      [](std::string_view old, std::string& out) {
                        EXPECT_EQ(old.size(), TextPage::kRewriteWindow);
                        out += "short";
                        return TextPage::RewriteStep{TextPage::kRewriteWindow + 10, false};
                      });
  EXPECT_EQ(page_->Text(), "<short>");
  EXPECT_EQ(page_->SelStart(), 6);

  // A rewriter that claims nothing, or more than is left, still ends.
  Prepare("abcd", 0, 0);
  page_->RewriteRange(1, 3, [](std::string_view old, std::string& out) {
    out += old.substr(old.size() - 1);
    return TextPage::RewriteStep{0, false};
  });
  EXPECT_EQ(page_->Text(), "abcd");
  page_->RewriteRange(1, 3, [](std::string_view, std::string& out) {
    out += "Z";
    return TextPage::RewriteStep{99, false};
  });
  EXPECT_EQ(page_->Text(), "aZd");
}

TEST_P(TextPageContract, RewritingNothingOrKeepingAllIsNoEdit) {
  int calls = 0;
  const auto keep_all = [&](std::string_view old, std::string&) {
    ++calls;
    return TextPage::RewriteStep{old.size(), true};
  };
  for (const int64_t to : {2, 3}) {
    SCOPED_TRACE(to);
    Prepare("abc", 1, 1);
    calls = 0;
    page_->RewriteRange(2, to, keep_all);
    EXPECT_EQ(calls, to == 2 ? 0 : 1);
    EXPECT_EQ(page_->Text(), "abc");
    EXPECT_EQ(page_->SelStart(), 1);
    EXPECT_EQ(page_->SelLength(), 1);
    EXPECT_FALSE(page_->CanUndo());
    EXPECT_EQ(Heard().notices.size(), 0u);
  }
}

// ---- clipboard ----

TEST_P(TextPageContract, CutMovesTheSelectionToTheClipboard) {
  SetClipboard("old");
  Prepare("cut Gr\xC3\xBC\xC3\x9F me", 4, 7);
  page_->CutToClipboard();
  EXPECT_EQ(Clipboard(), "Gr\xC3\xBC\xC3\x9F ");
  EXPECT_EQ(page_->Text(), "cut me");
  EXPECT_EQ(page_->SelStart(), 4);
  EXPECT_EQ(page_->SelLength(), 0);
  ASSERT_EQ(Heard().Count('T'), 1);
  EXPECT_EQ(listener_.Last('T').text, "cut me");

  // What was cut comes back byte for byte, and the cut can be undone.
  page_->SetSelection(0, 0);
  page_->PasteFromClipboard();
  EXPECT_EQ(page_->Text(), "Gr\xC3\xBC\xC3\x9F cut me");
  page_->Undo();
  page_->Undo();
  EXPECT_EQ(page_->Text(), "cut Gr\xC3\xBC\xC3\x9F me");
}

TEST_P(TextPageContract, CopyPutsTheSelectionOnTheClipboardAndLeavesTheText) {
  SetClipboard("old");
  Prepare("copy this", 5, 4);
  page_->CopyToClipboard();
  EXPECT_EQ(Clipboard(), "this");
  EXPECT_EQ(page_->Text(), "copy this");
  EXPECT_EQ(page_->SelText(), "this");
  EXPECT_EQ(Heard().Count('T'), 0);
}

TEST_P(TextPageContract, CutAndCopyWithNothingSelectedLeaveTheClipboardAlone) {
  SetClipboard("keep");
  Prepare("text", 2, 0);
  page_->CopyToClipboard();
  page_->CutToClipboard();
  EXPECT_EQ(Clipboard(), "keep");
  EXPECT_EQ(page_->Text(), "text");
  EXPECT_TRUE(Heard().notices.empty());
  EXPECT_FALSE(page_->CanUndo());
}

TEST_P(TextPageContract, PasteReplacesTheSelectionWithTheClipboardText) {
  SetClipboard("Gr\xC3\xBC\xC3\x9F\r\nzwei");
  Prepare("abc def", 0, 3);
  page_->PasteFromClipboard();
  const std::string pasted = "Gr\xC3\xBC\xC3\x9F\r\nzwei def";
  EXPECT_EQ(page_->Text(), pasted);
  EXPECT_EQ(page_->SelStart(), 12);
  EXPECT_EQ(page_->SelLength(), 0);
  ASSERT_EQ(Heard().Count('T'), 1);
  EXPECT_EQ(listener_.Last('T').text, pasted);
  EXPECT_EQ(listener_.Last('T').caret_line, 1);
  EXPECT_EQ(page_->LineCount(), 2);
}

TEST_P(TextPageContract, PasteDoesNothingWhenTheClipboardHoldsNoText) {
  GetParam().clear_clipboard();
  Prepare("abc def", 0, 3);
  page_->PasteFromClipboard();
  EXPECT_EQ(page_->Text(), "abc def");
  EXPECT_EQ(page_->SelText(), "abc");
  EXPECT_TRUE(Heard().notices.empty());
  EXPECT_FALSE(page_->CanUndo());
}

TEST_P(TextPageContract, PasteTurnsEveryLineBreakIntoCrLf) {
  // Text from other programs ends its lines in LF; the page holds CR LF only,
  // or every position after the paste would be off by one per line.
  SetClipboard("one\ntwo\rthree\r\n");
  Prepare("", 0, 0);
  page_->PasteFromClipboard();
  EXPECT_EQ(page_->Text(), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(page_->LineCount(), 3);
  EXPECT_EQ(page_->SelStart(), page_->Length());
}

TEST_P(TextPageContract, ClearSelectionRemovesOnlySelectedText) {
  SetClipboard("keep");
  Prepare("abc def", 3, 4);
  page_->ClearSelection();
  EXPECT_EQ(page_->Text(), "abc");
  EXPECT_EQ(page_->SelStart(), 3);
  EXPECT_EQ(Clipboard(), "keep");
  ASSERT_EQ(Heard().Count('T'), 1);
  EXPECT_EQ(listener_.Last('T').text, "abc");

  listener_.notices.clear();
  page_->SetSelection(1, 0);
  Settle();
  listener_.notices.clear();
  page_->ClearSelection();  // nothing selected: nothing removed
  EXPECT_EQ(page_->Text(), "abc");
  EXPECT_TRUE(Heard().notices.empty());
  page_->Undo();
  EXPECT_EQ(page_->Text(), "abc def");
}

}  // namespace bramble::testing
