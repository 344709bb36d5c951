#pragma once
// The comment- and string-aware scan of Java sources that navigation, the
// source summary and the counting tools share. It knows two things about
// Java: double-quoted strings and the two kinds of comment. Single quotes
// and backslash escapes mean nothing to it, and "//" or "/*" inside a
// string is no comment.
//
// The rules live in ScanStep and MirroredScanStep, one character at a
// time. ScanLine and ScanLineMirrored apply them to a whole line fast: they
// skip the characters that cannot change the state (everything but the
// quote and the slash, or the star going backwards) and call the step only
// on the rest, handing the commands runs of characters that share a state.
//
// Text is a page's bytes: lines end in CR LF, an empty last line after a
// final line break is no line, and positions are byte offsets.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "common/platform.hpp"

namespace bramble::scanner {

// Carried from line to line; never reset at a line end. Both flags are
// never set at once.
struct ScanState {
  bool in_string = false;
  bool in_comment = false;
  friend bool operator==(const ScanState&, const ScanState&) = default;
};

enum class Step {
  kGoOn,         // the line goes on
  kLineComment,  // "//": this character and the rest of the line are skipped
};

// The scanner step for the character at index i of line; the characters
// before and after it on the same line are its context. Updates state.
Step ScanStep(ScanState& state, std::string_view line, size_t i);

// ScanStep on the character cur with its neighbours, each a byte or
// kNoNeighbour at the line's edge: for scans that do not hold the line as
// one piece (the block scan, which inlines it).
inline constexpr int kNoNeighbour = -1;
inline Step ScanStepOn(ScanState& state, int before, char cur, int after) {
  if (!state.in_comment && cur == '"') state.in_string = !state.in_string;
  if (state.in_string || cur != '/') return Step::kGoOn;
  if (!state.in_comment && after == '/') return Step::kLineComment;
  if (after == '*') state.in_comment = true;
  if (state.in_comment && before == '*') state.in_comment = false;
  return Step::kGoOn;
}

// The step of a scan that runs from a line's end towards its start (the
// previous-declaration search): it meets a comment's "*/" first. It never
// cuts a line; the caller leaves out everything from the line's first "//".
void MirroredScanStep(ScanState& state, std::string_view line, size_t i);

// True when the line holds a declaration at 1-based position p: from p the
// line starts, in any ASCII case, with a blank (space or tab) and one of
// "CLASS ", "PUBLIC ", "PRIVATE ", "PROTECTED ", "PACKAGE ", or p is 1 and
// the line starts with one of those words. A pattern that would run past
// the line's end does not match.
bool IsDeclarationAt(std::string_view line, size_t p);

// Whether any of the 0-based indexes [begin, end) of line holds a
// declaration; the quick way to ask IsDeclarationAt about a run.
bool HasDeclarationIn(std::string_view line, size_t begin, size_t end);

// What a character is after the step ran on it.
enum class Kind {
  kCode,     // neither flag: the commands examine it
  kString,   // inside a string (an opening quote is; a closing one is code)
  kComment,  // inside a block comment
};

inline Kind KindOf(const ScanState& state) {
  return state.in_comment ? Kind::kComment : state.in_string ? Kind::kString : Kind::kCode;
}

// A command's part of a scan. ScanLine calls, in line order:
//   bool Code(line, begin, end)  the examined characters [begin, end);
//                                true ends the line's scan right there
//   void Text(line, begin, end)  characters inside a string
// Characters inside a comment reach neither.
struct IgnoreStrings {
  void Text(std::string_view, size_t, size_t) {}
};

namespace detail {

// The first index from i on where a character could change the state.
inline size_t NextForwardSpecial(const ScanState& state, std::string_view line, size_t i) {
  const char* data = line.data();
  const size_t n = line.size();
  if (state.in_string || state.in_comment) {
    const void* hit = std::memchr(data + i, state.in_string ? '"' : '/', n - i);
    return hit ? static_cast<const char*>(hit) - data : n;
  }
  // Eight bytes a step while none of them is a quote or a slash: code is
  // most of a source, and these two are rare in it.
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighs = 0x8080808080808080u;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    const uint64_t quotes = word ^ (kOnes * '"');
    const uint64_t slashes = word ^ (kOnes * '/');
    if (((quotes - kOnes) & ~quotes & kHighs) | ((slashes - kOnes) & ~slashes & kHighs)) break;
  }
  while (i < n && data[i] != '"' && data[i] != '/') ++i;
  return i;
}

// The last index below end where a character could change the state
// going backwards, or npos.
inline size_t PreviousMirroredSpecial(const ScanState& state, std::string_view line, size_t end) {
  const char* data = line.data();
  if (state.in_string || state.in_comment) {
    const void* hit = memrchr(data, state.in_string ? '"' : '*', end);
    return hit ? static_cast<const char*>(hit) - data : std::string_view::npos;
  }
  while (end > 0 && data[end - 1] != '"' && data[end - 1] != '*') --end;
  return end == 0 ? std::string_view::npos : end - 1;
}

template <typename Visitor>
bool Emit(Visitor& visitor, Kind kind, std::string_view line, size_t begin, size_t end) {
  if (begin == end) return false;
  if (kind == Kind::kCode) return visitor.Code(line, begin, end);
  if (kind == Kind::kString) visitor.Text(line, begin, end);
  return false;
}

}  // namespace detail

// Scans line from index `from` to its end (or its line comment) with the
// scanner step. The character before `from` is still its context. Returns
// true when the visitor ended the scan; state is then as it was there.
template <typename Visitor>
bool ScanLine(ScanState& state, std::string_view line, size_t from, Visitor& visitor) {
  const size_t n = line.size();
  size_t run_begin = from;
  Kind run_kind = KindOf(state);
  size_t i = from;
  while (true) {
    i = detail::NextForwardSpecial(state, line, i);
    if (i >= n) break;
    // The run before i goes to the visitor before the state moves on, so
    // that a visitor that stops there leaves the state as it was there.
    ScanState after = state;
    if (ScanStep(after, line, i) == Step::kLineComment) {
      return detail::Emit(visitor, run_kind, line, run_begin, i);
    }
    const Kind kind = KindOf(after);
    if (kind != run_kind) {
      if (detail::Emit(visitor, run_kind, line, run_begin, i)) return true;
      run_begin = i;
      run_kind = kind;
    }
    state = after;
    ++i;
  }
  return detail::Emit(visitor, run_kind, line, run_begin, n);
}

// Scans line from its last character down to its first with the mirrored
// step; the visitor gets the examined runs from the right to the left. The
// caller has already cut the line at its first "//".
template <typename Visitor>
bool ScanLineMirrored(ScanState& state, std::string_view line, Visitor& visitor) {
  size_t run_end = line.size();
  Kind run_kind = KindOf(state);
  size_t end = line.size();
  while (true) {
    const size_t i = detail::PreviousMirroredSpecial(state, line, end);
    if (i == std::string_view::npos) break;
    ScanState after = state;
    MirroredScanStep(after, line, i);
    const Kind kind = KindOf(after);
    if (kind != run_kind) {
      if (detail::Emit(visitor, run_kind, line, i + 1, run_end)) return true;
      run_end = i + 1;
      run_kind = kind;
    }
    state = after;
    end = i;
  }
  return detail::Emit(visitor, run_kind, line, 0, run_end);
}

// Called now and then during a long scan (about every 64 KiB of text), so
// that the caller can keep its window painted; may be empty.
using Pulse = std::function<void()>;

inline constexpr size_t kPulseBytes = 64 * 1024;

// A pulse that lets the window repaint once 20 ms of scanning have passed
// since the last time, so that painting never slows the scan down much.
class ScanPump {
 public:
  explicit ScanPump(Platform& platform);
  void operator()();

 private:
  Platform* platform_;
  int64_t last_;
};

// Calls fn(line, line_start) for each line of text whose start is at or
// after `from` (itself a line start), in order, until fn returns false.
template <typename Fn>
void ForEachLine(std::string_view text, size_t from, const Pulse& pulse, Fn&& fn) {
  const char* data = text.data();
  const size_t n = text.size();
  size_t start = from;
  size_t next_pulse = from + kPulseBytes;
  while (start < n) {
    if (pulse && start >= next_pulse) {
      pulse();
      next_pulse = start + kPulseBytes;
    }
    size_t end = start;
    size_t after = n;
    while (true) {
      const void* hit = std::memchr(data + end, '\r', n - end);
      if (!hit) {
        end = n;
        break;
      }
      end = static_cast<const char*>(hit) - data;
      if (end + 1 < n && data[end + 1] == '\n') {
        after = end + 2;
        break;
      }
      ++end;  // a lone CR stays inside the line
    }
    if (!fn(text.substr(start, end - start), start)) return;
    start = after;
  }
}

// Calls fn(line, line_start) for each line that ends before `before` (a
// line start), from the nearest one up to the first line, until fn returns
// false.
template <typename Fn>
void ForEachLineBackward(std::string_view text, size_t before, const Pulse& pulse, Fn&& fn) {
  const char* data = text.data();
  if (before < 2) return;
  size_t end = before - 2;  // the CR LF that ends the line above
  size_t next_pulse = end > kPulseBytes ? end - kPulseBytes : 0;
  while (true) {
    if (pulse && end < next_pulse) {
      pulse();
      next_pulse = end > kPulseBytes ? end - kPulseBytes : 0;
    }
    size_t start = 0;
    size_t search = end;
    while (search > 0) {
      const void* hit = memrchr(data, '\n', search);
      if (!hit) break;
      const size_t lf = static_cast<const char*>(hit) - data;
      if (lf > 0 && data[lf - 1] == '\r') {
        start = lf + 1;
        break;
      }
      search = lf;  // a lone LF stays inside the line
    }
    if (!fn(text.substr(start, end - start), start)) return;
    if (start < 2) return;
    end = start - 2;
  }
}

}  // namespace bramble::scanner
