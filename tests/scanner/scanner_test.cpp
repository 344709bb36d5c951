// The scanner step, its mirrored form and the declaration test, character
// by character; then the fast line scans against a plain loop of those
// steps on many generated lines, and the line walks of a page's text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "scanner/scanner_api.hpp"

namespace bramble::scanner {
namespace {

// The state after each character of a line scanned from its start, as a
// string: '.' code, 's' string, 'c' comment, and '|' where the line is cut.
std::string ForwardStates(ScanState state, std::string_view line) {
  std::string states;
  for (size_t i = 0; i < line.size(); ++i) {
    if (ScanStep(state, line, i) == Step::kLineComment) return states + '|';
    states += state.in_comment ? 'c' : state.in_string ? 's' : '.';
  }
  return states;
}

std::string MirroredStates(ScanState state, std::string_view line) {
  std::string states(line.size(), '?');
  for (size_t i = line.size(); i-- > 0;) {
    MirroredScanStep(state, line, i);
    states[i] = state.in_comment ? 'c' : state.in_string ? 's' : '.';
  }
  return states;
}

TEST(ScanStepTest, StatesCharacterByCharacter) {
  struct Case {
    const char* line;
    ScanState start;
    const char* states;
  };
  const Case cases[] = {
      {"a\"b\"c", {}, ".ss.."},  // the closing quote is code again
      {"a // b", {}, "..|"},     // the first slash is cut off already
      {"\"//\"x", {}, "sss.."},  // no comment inside a string
      {"\"/*\"x", {}, "sss.."},
      {"a/*b*/c", {}, ".cccc.."},    // the closing slash is code
      {"/*/", {}, "cc."},            // the star of "/*" closes it too
      {"*/*", {}, "..."},            // opened and closed on one slash
      {"\"a", {}, "ss"},             // a string runs on past the line
      {"b\"", {true, false}, "s."},  // and ends on a later one
      {"x*/y", {false, true}, "cc.."},
      {"/x", {false, true}, "cc"},     // no star before the first character
      {"\"*/", {false, true}, "cc."},  // quotes mean nothing in a comment
      {"//", {false, true}, "cc"},     // nor does a line comment
      {"'\"'x", {}, ".sss"},           // single quotes mean nothing
      {"\\\"x", {}, ".ss"},            // nor does a backslash
      {"a/b", {}, "..."},
      {"a/", {}, ".."},  // a slash at the end has no next
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ForwardStates(c.start, c.line), c.states) << c.line;
  }
}

TEST(ScanStepTest, MirroredStatesMeetTheCommentEndFirst) {
  struct Case {
    const char* line;
    ScanState start;
    const char* states;
  };
  const Case cases[] = {
      {"a/*b*/c", {}, "...cc.."},  // seen from the right: "*/" opens, "/*" closes
      {"a\"b\"c", {}, "..ss."},    // the leftmost quote closes the string
      {"x/*", {false, true}, "..."},
      {"*/", {}, "c."},
      {"\"*/\"", {}, ".sss"},  // no comment inside a string
      {"/*/", {}, "..."},      // the slash of "*/" opens it on the left star
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MirroredStates(c.start, c.line), c.states) << c.line;
  }
}

TEST(IsDeclarationAtTest, WordsBlanksAndPositions) {
  struct Case {
    const char* line;
    size_t p;
    bool declaration;
  };
  const Case cases[] = {
      {"public void run()", 1, true},
      {"class A", 1, true},
      {"CLASS A", 1, true},
      {"PaCkAgE x;", 1, true},
      {"    private int x;", 4, true},   // the blank in front of the word
      {"    private int x;", 5, false},  // the word itself needs a blank before it
      {"\tprotected int x;", 1, true},
      {"static public int x;", 7, true},
      {"publicity", 1, false},
      {"public", 1, false},  // the pattern's space would run past the end
      {" public", 1, false},
      {"public\tx", 1, false},  // a tab after the word is no space
      {"class  A", 1, true},    // exactly one space follows, whatever comes next
      {"x class A", 2, true},
      {"x class A", 1, false},
      {"public int x", 0, false},
      {"public int x", 13, false},
      {"", 1, false},
      {"\xC3\xA9public x", 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDeclarationAt(c.line, c.p), c.declaration) << c.line << " at " << c.p;
  }
}

// What a command sees of a line: each examined index, each string index,
// and whether it stopped, written out so that two scans compare as text.
struct Recorder {
  std::string seen;
  size_t stop_at = std::string::npos;  // stop when this index is examined
  bool Code(std::string_view, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      seen += "c" + std::to_string(i) + " ";
      if (i == stop_at) return true;
    }
    return false;
  }
  void Text(std::string_view, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) seen += "s" + std::to_string(i) + " ";
  }
};

// The same, one ScanStep per character.
std::pair<std::string, ScanState> PlainForward(ScanState state, std::string_view line, size_t from,
                                               size_t stop_at) {
  std::string seen;
  for (size_t i = from; i < line.size(); ++i) {
    ScanState after = state;
    if (ScanStep(after, line, i) == Step::kLineComment) break;
    if (!after.in_string && !after.in_comment) {
      seen += "c" + std::to_string(i) + " ";
      // The command's own step ends the scan with the flags as the step
      // left them on this character.
      if (i == stop_at) return {seen, after};
    } else if (after.in_string) {
      seen += "s" + std::to_string(i) + " ";
    }
    state = after;
  }
  return {seen, state};
}

std::pair<std::string, ScanState> PlainMirrored(ScanState state, std::string_view line) {
  std::string seen;
  for (size_t i = line.size(); i-- > 0;) {
    MirroredScanStep(state, line, i);
    if (!state.in_string && !state.in_comment) seen = "c" + std::to_string(i) + " " + seen;
  }
  return {seen, state};
}

std::string RandomLine(std::mt19937& random) {
  static constexpr char kAlphabet[] = "\"/*/* a\t*/\"x";
  std::uniform_int_distribution<size_t> length(0, 14);
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::string line(length(random), ' ');
  for (char& c : line) c = kAlphabet[pick(random)];
  return line;
}

ScanState RandomState(std::mt19937& random) {
  switch (random() % 3) {
    case 0:
      return {};
    case 1:
      return {true, false};
    default:
      return {false, true};
  }
}

TEST(ScanLineTest, AgreesWithTheStepOnEveryCharacter) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 20000; ++round) {
    const std::string line = RandomLine(random);
    const ScanState start = RandomState(random);
    const size_t from = line.empty() ? 0 : random() % (line.size() + 1);
    const size_t stop_at =
        random() % 3 == 0 && !line.empty() ? random() % line.size() : std::string::npos;
    const auto [expected, expected_state] = PlainForward(start, line, from, stop_at);
    ScanState state = start;
    Recorder recorder;
    recorder.stop_at = stop_at;
    ScanLine(state, line, from, recorder);
    ASSERT_EQ(recorder.seen, expected) << "[" << line << "] from " << from;
    ASSERT_EQ(state, expected_state) << "[" << line << "] from " << from << " stop " << stop_at;
  }
}

TEST(ScanLineTest, MirroredAgreesWithTheMirroredStep) {
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    const std::string line = RandomLine(random);
    const ScanState start = RandomState(random);
    const auto [expected, expected_state] = PlainMirrored(start, line);
    ScanState state = start;
    std::vector<std::pair<size_t, size_t>> runs;
    struct RunRecorder : IgnoreStrings {
      std::vector<std::pair<size_t, size_t>>* runs;
      bool Code(std::string_view, size_t begin, size_t end) {
        runs->push_back({begin, end});
        return false;
      }
    } recorder;
    recorder.runs = &runs;
    ScanLineMirrored(state, line, recorder);
    std::string seen;
    // Runs come from the right; written out left to right to compare.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
      for (size_t i = it->first; i < it->second; ++i) seen += "c" + std::to_string(i) + " ";
    }
    ASSERT_EQ(seen, expected) << "[" << line << "]";
    ASSERT_EQ(state, expected_state) << "[" << line << "]";
  }
}

TEST(HasDeclarationInTest, AgreesWithIsDeclarationAtOverARun) {
  const std::string line = " x class\tpublic  Private y\tpackage z Class";
  for (size_t begin = 0; begin <= line.size(); ++begin) {
    for (size_t end = begin; end <= line.size(); ++end) {
      bool expected = false;
      for (size_t i = begin; i < end; ++i) expected = expected || IsDeclarationAt(line, i + 1);
      ASSERT_EQ(HasDeclarationIn(line, begin, end), expected) << begin << ".." << end;
    }
  }
}

using Lines = std::vector<std::pair<std::string, size_t>>;

Lines Forward(std::string_view text, size_t from) {
  Lines lines;
  ForEachLine(text, from, {}, [&](std::string_view line, size_t start) {
    lines.push_back({std::string(line), start});
    return true;
  });
  return lines;
}

Lines Backward(std::string_view text, size_t before) {
  Lines lines;
  ForEachLineBackward(text, before, {}, [&](std::string_view line, size_t start) {
    lines.push_back({std::string(line), start});
    return true;
  });
  return lines;
}

TEST(ForEachLineTest, LinesEndInCrLfAndAnEmptyLastLineIsNone) {
  EXPECT_EQ(Forward("", 0), Lines{});
  EXPECT_EQ(Forward("a", 0), (Lines{{"a", 0}}));
  EXPECT_EQ(Forward("a\r\n", 0), (Lines{{"a", 0}}));
  EXPECT_EQ(Forward("a\r\n\r\nbc", 0), (Lines{{"a", 0}, {"", 3}, {"bc", 5}}));
  EXPECT_EQ(Forward("a\r\n\r\nbc", 3), (Lines{{"", 3}, {"bc", 5}}));
  // A lone CR or LF is part of its line, as on the page.
  EXPECT_EQ(Forward("a\rb\nc\r\nd\r", 0), (Lines{{"a\rb\nc", 0}, {"d\r", 7}}));

  EXPECT_EQ(Backward("a\r\n\r\nbc", 5), (Lines{{"", 3}, {"a", 0}}));
  EXPECT_EQ(Backward("a\r\n\r\nbc", 3), (Lines{{"a", 0}}));
  EXPECT_EQ(Backward("a\r\n\r\nbc", 0), Lines{});
  EXPECT_EQ(Backward("a\rb\nc\r\nd\r", 7), (Lines{{"a\rb\nc", 0}}));
  EXPECT_EQ(Backward("\nx\r\ny", 4), (Lines{{"\nx", 0}}));
}

TEST(ForEachLineTest, PulsesOnLongTextsOnly) {
  const std::string line = std::string(99, 'x') + "\r\n";
  std::string text;
  for (int i = 0; i < 10000; ++i) text += line;  // about 1 MB
  int pulses = 0;
  const Pulse count = [&] { ++pulses; };
  int lines = 0;
  ForEachLine(text, 0, count, [&](std::string_view, size_t) { return ++lines > 0; });
  EXPECT_EQ(lines, 10000);
  EXPECT_GE(pulses, static_cast<int>(text.size() / kPulseBytes) - 1);
  EXPECT_LE(pulses, static_cast<int>(text.size() / kPulseBytes) + 1);
  pulses = 0;
  ForEachLineBackward(text, text.size(), count, [&](std::string_view, size_t) { return true; });
  EXPECT_GE(pulses, static_cast<int>(text.size() / kPulseBytes) - 1);
  pulses = 0;
  ForEachLine(line, 0, count, [&](std::string_view, size_t) { return true; });
  EXPECT_EQ(pulses, 0);
}

// A platform whose clock a test moves.
class ClockPlatform : public PosixPlatform {
 public:
  int64_t TickMilliseconds() const override { return now; }
  void ProcessMessages() override { ++pumped; }
  int64_t now = 1000;
  int pumped = 0;
};

TEST(ScanPumpTest, LetsTheWindowPaintEveryTwentyMilliseconds) {
  ClockPlatform platform;
  ScanPump pump(platform);
  pump();
  platform.now += 19;
  pump();
  EXPECT_EQ(platform.pumped, 0);
  platform.now += 1;
  pump();
  EXPECT_EQ(platform.pumped, 1);
  platform.now += 5;
  pump();
  EXPECT_EQ(platform.pumped, 1);
  platform.now += 100;
  pump();
  EXPECT_EQ(platform.pumped, 2);
}

}  // namespace
}  // namespace bramble::scanner
