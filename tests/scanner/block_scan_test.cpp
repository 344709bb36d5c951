// The block scan against the line-by-line scan it must agree with: every
// byte of a text gets the same kind from both, on texts that cut strings,
// comments and CR LF pairs at every place a 64-byte block can.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scanner/block_scan_api.hpp"

namespace bramble::scanner {
namespace {

// The kind of every byte, from ForEachLine and ScanStep one character at a
// time: bytes after a line comment's first slash, and that line's CR LF,
// are comment; a line end otherwise has the kind the state has there. With
// stop set, a line's scan also ends after its first code byte `stop`, and
// the rest of the line counts as comment too.
std::vector<Kind> KindsByLines(std::string_view text, char stop = 0) {
  std::vector<Kind> kinds(text.size(), Kind::kCode);
  ScanState state;
  ForEachLine(text, 0, {}, [&](std::string_view line, size_t start) {
    bool in_line_comment = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (in_line_comment) {
        kinds[start + i] = Kind::kComment;
        continue;
      }
      if (ScanStep(state, line, i) == Step::kLineComment) in_line_comment = true;
      kinds[start + i] = in_line_comment ? Kind::kComment : KindOf(state);
      if (stop != 0 && line[i] == stop && KindOf(state) == Kind::kCode) in_line_comment = true;
    }
    for (size_t i = start + line.size(); i < text.size() && i < start + line.size() + 2; ++i) {
      kinds[i] = in_line_comment ? Kind::kComment : KindOf(state);
    }
    return true;
  });
  return kinds;
}

// Records each byte's kind and the runs' shape; with stop set, it ends a
// line's scan once a code run has given it that byte. The bytes after that
// byte are recorded as comment: whether a few of them still come in a code
// run is no matter, since no step has looked at them.
struct KindRecorder {
  KindRecorder(std::string_view text, char stop) : text(text), stop(stop), kinds(text.size()) {}
  std::string_view text;
  char stop;
  std::vector<Kind> kinds;
  std::vector<size_t> line_ends;
  size_t next = 0;       // the byte the next run must start at
  bool stopped = false;  // on the open line
  std::string fault;

  bool Run(const Block& block, Kind kind, uint64_t run) {
    const size_t base = next - next % kBlockBytes;
    if (run == 0) fault = "an empty run";
    for (size_t j = 0; j < kBlockBytes; ++j) {
      if ((run >> j & 1) == 0) continue;
      if (base + j != next)
        fault = "a run leaves a gap or goes back at " + std::to_string(base + j);
      if (base + j >= kinds.size()) fault = "a run goes past the text's end";
      if (!fault.empty()) return false;
      kinds[next] = stopped ? Kind::kComment : kind;
      if (stop != 0 && kind == Kind::kCode && text[next] == stop) stopped = true;
      if (block.line_ends >> j & 1) {
        line_ends.push_back(next);
        stopped = false;
      }
      ++next;
    }
    return stopped;
  }
};

std::vector<size_t> CrLfEnds(std::string_view text) {
  std::vector<size_t> ends;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i - 1] == '\r' && text[i] == '\n') ends.push_back(i);
  }
  return ends;
}

void ExpectSameKinds(const std::string& text) {
  for (const char stop : {'\0', 'x'}) {
    KindRecorder recorder(text, stop);
    ScanBlocks(text, {}, recorder);
    ASSERT_EQ(recorder.fault, "") << text;
    ASSERT_EQ(recorder.next, text.size()) << "the runs do not cover the text: " << text;
    ASSERT_EQ(recorder.kinds, KindsByLines(text, stop)) << "stop " << stop << ": " << text;
    ASSERT_EQ(recorder.line_ends, CrLfEnds(text)) << text;
  }
}

TEST(BlockScanTest, KindsAtBlockEdges) {
  const std::string pad(62, 'x');
  const std::string cases[] = {
      "",
      "a",
      "int a; // note\r\nint b;",
      "s = \"a // not a comment\" + b; /* one\r\nstill */ c",
      "x /*/ y */ z",
      "\"open string\r\ngoes on\" done",
      pad + "\r\n" + "after",  // a CR LF across two blocks
      pad + "//\r\nx",         // a line comment from a block's last bytes
      pad + "/" + "/comment across blocks " + std::string(80, 'c') + "\r\ncode",
      pad + "\"\"" + std::string(70, 'q') + "\"",
      std::string(63, ' ') + "/*" + std::string(64, '*') + "*/end",
      "a\rb\nc\r\r\n\n\r",  // lone CRs and LFs end no line
      "x /* not seen once the scan stops at x\r\ny */ z",
      pad + " x\"" + std::string(70, 's') + "\r\n\"x",  // a stop before a block's end
  };
  for (const std::string& text : cases) ExpectSameKinds(text);
}

TEST(BlockScanTest, AgreesWithTheLineScanOnGeneratedTexts) {
  std::mt19937 random(4711);
  static constexpr char kAlphabet[] = "\"/*/* a\t*/\"x\r\n\r\n7//";
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 400, ' ');
    for (char& c : text) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    ExpectSameKinds(text);
  }
}

TEST(BlockScanTest, VectorMasksAgreeWithThePlainOnes) {
  std::mt19937 random(17);
  char bytes[kBlockBytes];
  for (int round = 0; round < 2000; ++round) {
    // Every byte value, and blocks dense with the ones the masks pick.
    static constexpr char kDense[] = "\r\n\"/09azAZ@[`{";
    for (char& c : bytes) {
      c = round % 2 ? static_cast<char>(random()) : kDense[random() % (sizeof kDense - 1)];
    }
    const BlockMasks plain = BlockMasksPlain(bytes);
    const BlockMasks fast = MasksOfBlock(bytes);
    ASSERT_EQ(fast.cr, plain.cr);
    ASSERT_EQ(fast.lf, plain.lf);
    ASSERT_EQ(fast.specials, plain.specials);
    ASSERT_EQ(fast.alphanumeric, plain.alphanumeric);
  }
}

struct NoVisitor {
  bool Run(const Block&, Kind, uint64_t) { return false; }
};

TEST(BlockScanTest, PulsesAboutEvery64KiB) {
  const std::string text(1 << 20, 'x');
  int pulses = 0;
  NoVisitor visitor;
  ScanBlocks(
      text, [&] { ++pulses; }, visitor);
  EXPECT_EQ(pulses, static_cast<int>(text.size() / kPulseBytes));
  pulses = 0;
  ScanBlocks(
      std::string_view(text).substr(0, 1000), [&] { ++pulses; }, visitor);
  EXPECT_EQ(pulses, 0);
}

}  // namespace
}  // namespace bramble::scanner
