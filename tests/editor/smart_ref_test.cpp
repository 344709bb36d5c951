// SmartRef: the word at the caret, the two lists and their lookup, the
// panels that "Auto SmartRef" and "Also Check for Keywords" show and hide,
// and when a lookup runs.
#include "editor/smart_ref.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/paths.hpp"
#include "editor/reference_lists.hpp"
#include "editor/word_at_caret.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using editor::LineCharacters;
using editor::ReferenceLists;
using editor::SmartRefPanels;
using editor::SmartRefResult;
using F = SettingField;

// ---- the word at the caret ----

TEST(WordAtCaretTest, TakesTheRunOfLettersAndDigitsTouchingTheCaret) {
  struct Case {
    const char* line;
    int64_t column;
    const char* word;
  };
  const Case cases[] = {
      {"new Thread(", 11, "Thread"},  // between the word and "("
      {"new Thread(", 5, "Thread"},   // before its first letter
      {"new Thread(", 8, "Thread"},   // inside it
      {"new Thread(", 12, ""},        // after "(": nothing touches the caret
      {"a.x", 3, "x"},                // just before x
      {"a.x", 2, "a"},                // just after a
      {"my_var", 2, "my"},            // the underscore separates words
      {"my_var", 3, "my"},
      {"my_var", 4, "var"},
      {"$price", 1, ""},  // the dollar sign is no word character either
      {"$price", 3, "price"},
      {"x2y9 = 0", 3, "x2y9"},  // digits belong to the word
      {"", 1, ""},
      {"\t  ", 2, ""},
      {"for", 1, "for"},
      {"for", 4, "for"},  // at the end of the line
      // A selection over several lines measures its column on another line:
      // beyond this one the caret stands at its end.
      {"int count", 30, "count"},
      {"int count;", 30, ""},
      {"abc", 0, "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editor::WordAtCaret(c.line, c.column), c.word) << c.line << " @" << c.column;
  }
}

TEST(WordAtCaretTest, CountsColumnsInTheLinesOwnCharacters) {
  // "ab", a two-byte letter, "cd": on a UTF-8 page column 4 is after the
  // letter; counted in bytes it would fall inside it.
  const std::string utf8 =
      "ab\xC3\xA9"
      "cd";
  EXPECT_EQ(editor::WordAtCaret(utf8, 3, LineCharacters::kUtf8), "ab");
  EXPECT_EQ(editor::WordAtCaret(utf8, 4, LineCharacters::kUtf8), "cd");
  EXPECT_EQ(editor::WordAtCaret(utf8, 6, LineCharacters::kUtf8), "cd");
  EXPECT_EQ(editor::ByteOffsetOfColumn(utf8, 4, LineCharacters::kUtf8), 4u);
  EXPECT_EQ(editor::ByteOffsetOfColumn(utf8, 9, LineCharacters::kUtf8), utf8.size());
  // Each byte of a Latin-1 page is one character, and all above 127 separate.
  const std::string latin1 =
      "ab\xE9"
      "cd";
  EXPECT_EQ(editor::WordAtCaret(latin1, 4, LineCharacters::kBytes), "cd");
  EXPECT_EQ(editor::WordAtCaret(latin1, 3, LineCharacters::kBytes), "ab");
}

// ---- the lists ----

TEST(ReferenceListsTest, LinesEndAtCrLfCrOrLf) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\n\r", {"a", ""}},  // LF then a lone CR: two breaks
      {"a\r\r\n", {"a", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(editor::SplitListLines(c.bytes), c.lines) << c.bytes;
}

TEST(ReferenceListsTest, SortsWholeLinesIgnoringCaseAndKeepsFileOrderForTies) {
  std::vector<std::string> lines = {"b=1", "FOR=b", "a_=2", "for=a", "Ab=3", "FOR=A", "for=a"};
  editor::SortListLines(lines);
  // Letters fold to lower case, so "_" (0x5F) comes before every letter;
  // "for=a" and "FOR=A" differ only in case and stay in file order.
  const std::vector<std::string> expected = {"a_=2",  "Ab=3",  "b=1",  "for=a",
                                             "FOR=A", "for=a", "FOR=b"};
  EXPECT_EQ(lines, expected);
}

// Lists that may already be in order (the shipped ones are): the order that
// counts is the folded one, never the bytes' own.
TEST(ReferenceListsTest, AListAlreadyInFoldedOrderStaysAsItIsAndByteOrderIsNotThatOrder) {
  struct Case {
    std::vector<std::string> lines, sorted;
  };
  const Case cases[] = {
      {{"B=1", "a=2"}, {"a=2", "B=1"}},  // "B" < "a" in bytes, after it folded
      {{"Zed=1", "_x=2"}, {"_x=2", "Zed=1"}},
      {{"a=1", "B=2", "b=3", "B=4"}, {"a=1", "B=2", "b=3", "B=4"}},  // ties keep file order
      {{"for=a", "FOR=A"}, {"for=a", "FOR=A"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.lines;
    editor::SortListLines(lines);
    EXPECT_EQ(lines, c.sorted) << (c.lines.empty() ? "" : c.lines.front());
  }
}

SmartRefResult Look(const ReferenceLists& lists, const std::string& word, bool keywords = true) {
  return editor::LookUpWord(lists, word, keywords);
}

TEST(ReferenceListsTest, LookupGivesTheValueOfTheFirstSortedLineWithThatName) {
  ReferenceLists lists;
  lists.SetRefList({"FOR=b", "FOR =x", "for=a", "thread=Runs code beside the program",
                    "Color=c=r,g,b", "justaword", "=What an empty word shows"});
  lists.SetKeywordList({"for", "new"});
  struct Case {
    const char* word;
    const char* reference;
  };
  const Case cases[] = {
      {"for", "a"},  // "for=a" sorts before "FOR=b"; "FOR =x" has another NAME
      {"FOR", "a"},         {"Thread", "Runs code beside the program"},  // any case on either side
      {"color", "c=r,g,b"},  // the VALUE keeps later "=" signs
      {"justaword", ""},     // a line without "=" never matches
      {"fo", ""},           {"", "What an empty word shows"},
  };
  for (const Case& c : cases) EXPECT_EQ(Look(lists, c.word).reference, c.reference) << c.word;

  ReferenceLists without_empty_name;
  without_empty_name.SetRefList({"for=a", "x"});
  EXPECT_EQ(Look(without_empty_name, "").reference, "");
}

TEST(ReferenceListsTest, KeywordMarkAndHintNameTheLowerCasedWord) {
  ReferenceLists lists;
  lists.SetKeywordList({"Thread", "for"});
  struct Case {
    const char* word;
    bool keyword_check;
    bool keyword;
    const char* hint;
  };
  const Case cases[] = {
      {"THREAD", true, true, "thread is a keyword"},
      {"For", true, true, "for is a keyword"},
      {"MyVar", true, false, "myvar is not a keyword"},
      {"", true, false, " is not a keyword"},
      // With the check off the word is never marked.
      {"for", false, false, "for is not a keyword"},
  };
  for (const Case& c : cases) {
    const SmartRefResult result = Look(lists, c.word, c.keyword_check);
    EXPECT_EQ(result.keyword, c.keyword) << c.word;
    EXPECT_EQ(result.keyword_hint, c.hint) << c.word;
  }
  // An empty line in the keyword file makes the empty word a keyword.
  lists.SetKeywordList({"for", ""});
  EXPECT_TRUE(Look(lists, "").keyword);
  EXPECT_EQ(Look(lists, "").keyword_hint, " is a keyword");
}

// The index must answer exactly as reading the sorted list from its first
// line would.
std::string LinearReference(const std::vector<std::string>& sorted, const std::string& key) {
  for (const std::string& line : sorted) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos && SameTextAscii(line.substr(0, equals), key)) {
      return line.substr(equals + 1);
    }
  }
  return "";
}

bool LinearKeyword(const std::vector<std::string>& lines, const std::string& key) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return SameTextAscii(line, key); });
}

TEST(ReferenceListsTest, IndexAgreesWithAScanOfTheSortedListOnRandomLists) {
  std::mt19937 random(20240607);
  const std::string alphabet = "aAbB= _\xE9";
  auto random_text = [&](int max_length) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, max_length)(random);
    for (int i = 0; i < length; ++i) {
      text += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
    }
    return text;
  };
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) lines.push_back(random_text(5));
    ReferenceLists lists;
    lists.SetRefList(lines);
    lists.SetKeywordList(lines);
    const std::vector<std::string>& sorted = lists.RefList();

    // Sorted is the file's lines, stably sorted by their lower-cased text.
    std::vector<std::string> expected = lines;
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
      return editor::AsciiLower(a) < editor::AsciiLower(b);
    });
    ASSERT_EQ(sorted, expected) << "round " << round;

    for (int i = 0; i < 100; ++i) {
      const std::string key = random_text(3);
      EXPECT_EQ(lists.Reference(key), LinearReference(sorted, key)) << "key " << key;
      EXPECT_EQ(lists.IsKeyword(key), LinearKeyword(lines, key)) << "key " << key;
    }
  }
}

// ---- the controller on a form ----

class SmartRefTest : public FormFixture {
 protected:
  // The lists beside the pretend executable, then the form.
  TMainForm& CreateWithLists(const std::string& ref, const std::string& keywords) {
    WriteFile(dir / "bramble.ref", ref);
    WriteFile(dir / "bramble.lst", keywords);
    return Create();
  }
  const SmartRefPanels& Panels() const { return form->SmartRef().Panels(); }
  MemoryPage& Source() { return PageOf(PageId::kSource); }
  // Moves the source caret without any event that looks up.
  void PutCaret(int64_t position) { Source().SetSelection(position, 0); }
  void SetAutoRef(int32_t state) {
    form->SettingsPage().ProjectSettingChanged(F::kAutoRef, {state, {}});
  }
};

constexpr const char* kRefFile = "for=loop\r\nwhile=repeat\r\nclass=type\r\nint=number\r\n";
constexpr const char* kKeywordFile = "for\nwhile\nclass\n";
// Words at positions 0, 4, 10 and 16.
constexpr const char* kSource = "for while class int";

TEST_F(SmartRefTest, ListsComeFromTheFilesBesideTheExecutableSorted) {
  TMainForm& f = CreateWithLists("while=repeat\r\nFor=loop\nclass=type\r", "while\r\nfor\r\n");
  const std::vector<std::string> refs = {"class=type", "For=loop", "while=repeat"};
  const std::vector<std::string> keywords = {"for", "while"};
  EXPECT_EQ(f.SmartRef().Lists().RefList(), refs);
  EXPECT_EQ(f.SmartRef().Lists().KeywordList(), keywords);
  // The Source Code page colours the same words as keywords; no other page
  // is written in Java.
  EXPECT_EQ(PageOf(PageId::kSource).Keywords(), keywords);
  for (PageId page : {PageId::kErrors, PageId::kHtml, PageId::kLogbook}) {
    EXPECT_TRUE(PageOf(page).Keywords().empty()) << static_cast<int>(page);
  }
}

TEST_F(SmartRefTest, MissingOrUnreadableFilesGiveEmptyListsAndNoMessage) {
  // A folder where the .lst file would be: no file to read.
  std::filesystem::create_directory(dir / "bramble.lst");
  TMainForm& f = Create();
  EXPECT_TRUE(f.SmartRef().Lists().KeywordList().empty());
  // No .ref file at all.
  EXPECT_TRUE(f.SmartRef().Lists().RefList().empty());
  EXPECT_TRUE(dialogs.Shown().empty());

  // /proc/self/mem opens as a regular file, but reading its first byte
  // fails: a list that fails while it is read is empty too.
  std::filesystem::create_symlink("/proc/self/mem", dir / "bramble.ref");
  std::filesystem::remove(dir / "bramble.lst");
  WriteFile(dir / "bramble.lst", "for\r\n");
  Create();
  EXPECT_TRUE(form->SmartRef().Lists().RefList().empty());
  EXPECT_EQ(form->SmartRef().Lists().KeywordList().size(), 1u);
  EXPECT_TRUE(dialogs.Shown().empty());
  Source().Load("for x");
  EXPECT_EQ(Panels().reference, "");
  EXPECT_EQ(Panels().keyword_mark, "*");
}

TEST_F(SmartRefTest, PanelsStartAsTheSettingsRecordSays) {
  TMainForm& f = CreateWithLists(kRefFile, kKeywordFile);
  EXPECT_EQ(f.SettingsPage().AutoSmartRefState(), kAutoSmartRefChecked);
  EXPECT_TRUE(Panels().panels_shown);
  EXPECT_TRUE(Panels().keyword_shown);
  EXPECT_TRUE(Panels().keyword_box_enabled);
  EXPECT_EQ(Panels().reference, "");
  EXPECT_EQ(Panels().keyword_mark, "");
  EXPECT_GE(sink.Count(editor::view::kSmartRef), 1);
}

TEST_F(SmartRefTest, LookupShowsReferenceAndKeywordOfTheSourceCaretWord) {
  CreateWithLists(kRefFile + std::string("Thread=Runs beside the program\r\n"), kKeywordFile);
  Source().Load("x = new Thread(");  // looks up, as every change of the source
  PutCaret(14);                      // between Thread and "("
  sink.parts.clear();
  form->SmartRef().SmartRefLookup();
  EXPECT_EQ(Panels().reference, "Runs beside the program");
  EXPECT_EQ(Panels().keyword_mark, "");
  EXPECT_EQ(Panels().keyword_hint, "thread is not a keyword");
  EXPECT_EQ(sink.Count(editor::view::kSmartRef), 1);

  Source().Load("\tfor (;;)");
  PutCaret(2);
  form->SmartRef().SmartRefLookup();
  EXPECT_EQ(Panels().reference, "loop");
  EXPECT_EQ(Panels().keyword_mark, "*");
  EXPECT_EQ(Panels().keyword_hint, "for is a keyword");

  // A lookup that finds what is shown already tells the window nothing.
  sink.parts.clear();
  form->SmartRef().SmartRefLookup();
  EXPECT_EQ(sink.Count(editor::view::kSmartRef), 0);
}

TEST_F(SmartRefTest, AWordWithNothingToShowChangesOnlyTheHint) {
  CreateWithLists(kRefFile, kKeywordFile);
  Source().Load("abc def");
  PutCaret(1);
  form->SmartRef().SmartRefLookup();
  // Typing moves from word to word that the lists do not hold: the panels
  // show the same, so only the hint's part is told, which repaints nothing.
  sink.parts.clear();
  PutCaret(5);
  form->SmartRef().SmartRefLookup();
  EXPECT_EQ(Panels().keyword_hint, "def is not a keyword");
  EXPECT_EQ(sink.Count(editor::view::kSmartRef), 0);
  EXPECT_EQ(sink.Count(editor::view::kSmartRefHint), 1);
  // A word with a reference changes what shows: the panels' part.
  Source().Load("abc for");
  sink.parts.clear();
  PutCaret(5);
  form->SmartRef().SmartRefLookup();
  EXPECT_EQ(Panels().reference, "loop");
  EXPECT_EQ(sink.Count(editor::view::kSmartRef), 1);
  EXPECT_EQ(sink.Count(editor::view::kSmartRefHint), 0);
}

TEST_F(SmartRefTest, LookupOnAUtf8LineFindsTheWordAfterAWideCharacter) {
  CreateWithLists(kRefFile, kKeywordFile);
  // "é" (two bytes) then "int": the caret after "in" is at byte 4.
  Source().Load("\xC3\xA9int x");
  PutCaret(4);
  form->SmartRef().SmartRefLookup();
  EXPECT_EQ(Panels().reference, "number");
}

TEST_F(SmartRefTest, SelectionOverSeveralLinesTakesTheColumnOnTheFirstLine) {
  CreateWithLists("ab=first\r\ncd=second\r\nint=number\r\n", "");
  // The selection starts on line 1 and ends on line 2 at column 13, beyond
  // the end of line 1: the caret counts as at the end of "int".
  Source().Load("for int\r\nwhile class x");
  Source().SetSelection(0, 9 + 12);
  form->SmartRef().SmartRefLookup();
  EXPECT_EQ(Panels().reference, "number");
  // Ending after two two-byte letters on line 2 is column 3 (byte 4): on
  // line 1 that is the caret after "ab", not after "c".
  Source().Load("ab cd\r\n\xC3\xA9\xC3\xA9x");
  Source().SetSelection(1, 10);
  form->SmartRef().SmartRefLookup();
  EXPECT_EQ(Panels().reference, "first");
  // Column 3 of line 2 on a first line with a two-byte letter: before "ab"
  // (its third character), not before the blank (its third byte).
  Source().Load("\xC3\xA9 ab\r\nxyz");
  Source().SetSelection(0, 7 + 2);
  form->SmartRef().SmartRefLookup();
  EXPECT_EQ(Panels().reference, "first");
}

TEST_F(SmartRefTest, KeywordCheckOffLeavesTheMarkEmptyAndTheHintNegative) {
  CreateWithLists(kRefFile, kKeywordFile);
  Source().Load(kSource);
  ASSERT_EQ(Panels().keyword_mark, "*");
  form->SettingsPage().ProjectSettingChanged(F::kKeywords, {0, {}});
  EXPECT_FALSE(Panels().keyword_shown);
  EXPECT_EQ(Panels().keyword_mark, "");
  EXPECT_EQ(Panels().keyword_hint, "for is not a keyword");
  EXPECT_EQ(Panels().reference, "loop");
  EXPECT_TRUE(form->Project().Modified());
  // Checked again: shown, and looked up at once.
  PutCaret(4);
  form->SettingsPage().ProjectSettingChanged(F::kKeywords, {1, {}});
  EXPECT_TRUE(Panels().keyword_shown);
  EXPECT_EQ(Panels().keyword_mark, "*");
  EXPECT_EQ(Panels().keyword_hint, "while is a keyword");
}

TEST_F(SmartRefTest, EachAutoSmartRefClickSetsThePanelsAndLooksUp) {
  TMainForm& f = CreateWithLists(kRefFile, kKeywordFile);
  Source().Load(kSource);
  f.ClearModified();
  struct Step {
    int64_t caret;  // moved there first, without a lookup
    int32_t state;  // after the click
    bool shown;     // panels shown, keyword box enabled
    const char* reference;
  };
  // checked -> unchecked -> grayed -> checked
  const Step steps[] = {
      {4, kAutoSmartRefUnchecked, false, "repeat"},
      {10, kAutoSmartRefGrayed, true, "type"},
      {16, kAutoSmartRefChecked, true, "number"},
  };
  for (const Step& step : steps) {
    PutCaret(step.caret);
    f.ClearModified();
    f.SettingsPage().AutoSmartRefCheckBoxClick();
    EXPECT_EQ(f.SettingsPage().AutoSmartRefState(), step.state);
    EXPECT_EQ(Panels().panels_shown, step.shown) << step.state;
    EXPECT_EQ(Panels().keyword_box_enabled, step.shown) << step.state;
    EXPECT_TRUE(Panels().keyword_shown) << step.state;
    EXPECT_EQ(Panels().reference, step.reference) << "looked up in state " << step.state;
    EXPECT_TRUE(f.Project().Modified()) << step.state;
  }
}

TEST_F(SmartRefTest, ReadingAndResettingTheSettingsRunTheSameHandling) {
  TMainForm& f = CreateWithLists(kRefFile, kKeywordFile);
  Source().Load(kSource);
  const std::string jps = dir / "Off.jps";
  WriteFile(jps, "[EditorSettings]\nAutoRef=0\nKeywords=0\n");
  PutCaret(4);
  f.SettingsPage().ReadProjectSettings(jps);
  EXPECT_FALSE(Panels().panels_shown);
  EXPECT_FALSE(Panels().keyword_box_enabled);
  EXPECT_FALSE(Panels().keyword_shown);
  EXPECT_EQ(Panels().reference, "repeat") << "a change of state looks up even when off";

  // Reset turns Auto SmartRef on again; the keyword box keeps its state.
  PutCaret(10);
  f.SettingsPage().ResetProjectSettings();
  EXPECT_TRUE(Panels().panels_shown);
  EXPECT_TRUE(Panels().keyword_box_enabled);
  EXPECT_FALSE(Panels().keyword_shown);
  EXPECT_EQ(Panels().reference, "type");
}

// Which events look up, in each state: the panel shows the word at the
// caret after the event exactly when it looked up.
TEST_F(SmartRefTest, AutomaticLookupsRunOnlyWhileChecked) {
  TMainForm& f = CreateWithLists(kRefFile, kKeywordFile);
  Source().Load(kSource);
  struct Event {
    const char* name;
    std::function<void()> run;
  };
  const Event events[] = {
      {"text change", [&] { Source().ReplaceSelection(" "); }},
      {"key release", [&] { f.PageEvents().EditorKeyUp(PageId::kSource, {Key::kOther}); }},
      {"mouse press", [&] { f.PageEvents().EditorMouseDown(PageId::kSource); }},
      {"F1 released without Ctrl",
       [&] { f.PageEvents().EditorKeyUp(PageId::kSource, {Key::kF1}); }},
  };
  struct State {
    int32_t state;
    bool looks_up;
  };
  const State states[] = {
      {kAutoSmartRefChecked, true}, {kAutoSmartRefGrayed, false}, {kAutoSmartRefUnchecked, false}};
  for (const State& s : states) {
    SetAutoRef(s.state);
    for (const Event& event : events) {
      Source().Load(kSource);
      PutCaret(0);
      f.SmartRef().SmartRefLookup();
      ASSERT_EQ(Panels().reference, "loop");
      PutCaret(10);  // on "class"
      event.run();
      EXPECT_EQ(Panels().reference, s.looks_up ? "type" : "loop")
          << event.name << " in state " << s.state;
    }
  }
}

TEST_F(SmartRefTest, CtrlF1LooksUpOnlyWhileGrayed) {
  TMainForm& f = CreateWithLists(kRefFile, kKeywordFile);
  Source().Load(kSource);
  struct Case {
    int32_t state;
    KeyStroke stroke;
    bool looks_up;
  };
  const Case cases[] = {
      {kAutoSmartRefGrayed, {Key::kF1, false, true}, true},
      {kAutoSmartRefGrayed, {Key::kF1, true, true}, false},                // Ctrl+Shift+F1
      {kAutoSmartRefGrayed, {Key::kF1, false, true, true}, false},         // Ctrl+Alt+F1
      {kAutoSmartRefGrayed, {Key::kF1, false, true, false, true}, false},  // a mouse button held
      {kAutoSmartRefUnchecked, {Key::kF1, false, true}, false},
  };
  for (const Case& c : cases) {
    SetAutoRef(c.state);
    PutCaret(0);
    f.SmartRef().SmartRefLookup();
    ASSERT_EQ(Panels().reference, "loop");
    PutCaret(4);
    f.PageEvents().EditorKeyDown(PageId::kSource, c.stroke);
    f.PageEvents().EditorKeyUp(PageId::kSource, c.stroke);
    EXPECT_EQ(Panels().reference, c.looks_up ? "repeat" : "loop")
        << "state " << c.state << " shift " << c.stroke.shift << " alt " << c.stroke.alt;
  }
}

TEST_F(SmartRefTest, LoadingAProjectLooksUpAtItsStoredCaret) {
  TMainForm& f = CreateWithLists(kRefFile, kKeywordFile);
  MakeProject("Loop", "int i;\r\nwhile (true) {}\r\n");
  WriteFile(dir / "Loop.jps", "[Positions]\nSourceX=3\nSourceY=2\n");
  f.Project().LoadProject(dir / "Loop.java", project::Reporting::kCollected);
  EXPECT_EQ(Panels().reference, "repeat");
  EXPECT_EQ(Panels().keyword_mark, "*");
}

}  // namespace
}  // namespace bramble::testing
