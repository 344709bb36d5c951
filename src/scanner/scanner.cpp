/*
 * Holds the out-of-line parts of the line scan: single steps in either direction, the search for
 * declaration words, and a pump that paces window messages. The steps change only the ScanState
 * handed to them, so the caller must visit characters in order and carry the state from line to
 * line. The declaration search keeps no state and narrows candidates through a byte table built at
 * compile time before it compares whole words.
 */
#include <algorithm>
#include <array>

#include "common/ascii.hpp"
#include "scanner/scanner_api.hpp"

namespace bramble::scanner {
namespace {

// The declaration words; each ends with the one space that must follow.
constexpr std::array<std::string_view, 5> kDeclarationWords = {
    "CLASS ", "PUBLIC ", "PRIVATE ", "PROTECTED ", "PACKAGE ",
};

// Which bytes, in either case, begin a declaration word.
constexpr std::array<bool, 256> MakeWordStarts() {
  // Four of the five words share a first letter, so only C, c, P and p end up set.
  std::array<bool, 256> starts{};
  for (const std::string_view word : kDeclarationWords) {
    starts[static_cast<unsigned char>(word[0])] = true;
    starts[static_cast<unsigned char>(ToAsciiLower(word[0]))] = true;
  }
  return starts;
}
constexpr std::array<bool, 256> kWordStarts = MakeWordStarts();

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
constexpr bool StartsAWord(char c) { return kWordStarts[static_cast<unsigned char>(c)]; }

bool StartsWithWord(std::string_view text) {
  if (text.empty() || !StartsAWord(text[0])) return false;
  // Only the words that start with the text's first letter can match.
  const char first = ToAsciiUpper(text[0]);
  for (const std::string_view word : kDeclarationWords) {
    // The length test must come before the loop below, which reads text[k] up to the word's
    // length.
    if (word[0] != first || text.size() < word.size()) continue;
    size_t k = 1;
    while (k < word.size() && ToAsciiUpper(text[k]) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Step ScanStep(ScanState& state, std::string_view line, size_t i) {
  const int before = i > 0 ? static_cast<unsigned char>(line[i - 1]) : kNoNeighbour;
  const int after = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : kNoNeighbour;
  return ScanStepOn(state, before, line[i], after);
}

void MirroredScanStep(ScanState& state, std::string_view line, size_t i) {
  const char cur = line[i];
  if (!state.in_comment && cur == '"') state.in_string = !state.in_string;
  if (state.in_string || cur != '*') return;
  if (i + 1 < line.size() && line[i + 1] == '/') state.in_comment = true;
  if (state.in_comment && i > 0 && line[i - 1] == '/') state.in_comment = false;
}

bool IsDeclarationAt(std::string_view line, size_t p) {
  if (p < 1 || p > line.size()) return false;
  const size_t i = p - 1;
  // With p equal to the line's length the rest is empty and cannot match.
  if (IsBlank(line[i]) && StartsWithWord(line.substr(i + 1))) return true;
  return p == 1 && StartsWithWord(line);
}

bool HasDeclarationIn(std::string_view line, size_t begin, size_t end) {
  if (begin >= end) return false;
  // A word at the very start has no blank before it, so the loop below would miss it.
  if (begin == 0 && IsDeclarationAt(line, 1)) return true;
  // Only a blank before a word's first letter can begin a match.
  const char* data = line.data();
  const size_t last = std::min(end, line.size() - 1);  // a blank needs a letter after it
  for (size_t i = begin; i < last; ++i) {
    if (IsBlank(data[i]) && StartsAWord(data[i + 1]) && IsDeclarationAt(line, i + 1)) return true;
  }
  return false;
}

ScanPump::ScanPump(Platform& platform) : platform_(&platform), last_(platform.TickMilliseconds()) {}

void ScanPump::operator()() {
  constexpr int64_t kPaintInterval = 20;  // ms
  const int64_t now = platform_->TickMilliseconds();
  if (now - last_ < kPaintInterval) return;
  platform_->ProcessMessages();
  // Read again so that time spent handling messages does not count towards the next interval.
  last_ = platform_->TickMilliseconds();
}

}  // namespace bramble::scanner
