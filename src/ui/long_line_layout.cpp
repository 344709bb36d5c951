#include "ui/long_line_layout.hpp"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace long_line_layout {
namespace {

// The styles of the text; all three look the same (the page copies the
// default style into every style).
constexpr char kPlainStyle = 0;
constexpr char kFirstStyle = 1;
constexpr char kSecondStyle = 2;
// Runs of one style up to this many bytes in a long line are left as they
// are: typed text arrives in the plain style and is short enough to be one
// cheap segment, and restyling it would make Scintilla lay the whole line
// out a second time.
constexpr int64_t kShortRunBytes = 8;
// Up to this far into a line (2^22 characters, about 2^25 pixels) the
// editor's float x positions step by at most a quarter of a character;
// beyond, segments grow by one character for every 2^22 more.
constexpr int kPreciseLineBits = 22;
// A long line is styled in pieces of this size, so the copy of its bytes
// and styles stays small however long the line is.
constexpr int64_t kStyleChunkBytes = int64_t{1} << 20;

long Send(QsciScintillaBase& editor, unsigned int message, unsigned long w = 0, long l = 0) {
  return editor.SendScintilla(message, w, l);
}

int64_t Length(QsciScintillaBase& editor) { return Send(editor, QsciScintillaBase::SCI_GETLENGTH); }

// The start of a line; beyond the last line, the end of the text.
int64_t LineStart(QsciScintillaBase& editor, long line) {
  const long start =
      Send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  return start < 0 ? Length(editor) : start;
}

// Where the first line of bytes (which start a line) that is longer than
// kLongLineBytes with its line break starts, or npos. Only LF is looked
// for: a lone CR also ends a line in the editor, so this can only err
// towards long, and the editor's own line is measured before it counts.
size_t FirstLongLine(std::string_view bytes) {
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t window = std::min<size_t>(bytes.size() - start, kLongLineBytes + 1);
    const void* lf = std::memchr(bytes.data() + start, '\n', window);
    if (!lf) return window > static_cast<size_t>(kLongLineBytes) ? start : std::string_view::npos;
    start = static_cast<size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
  }
  return std::string_view::npos;
}

// The start of the first line from `from` (a line start) on that may be
// long, or `to` when none starts before it.
int64_t NextLongLine(QsciScintillaBase& editor, int64_t from, int64_t to) {
  if (from >= to) return to;
  // A line that starts before `to` is seen whole, or far enough to know.
  const int64_t limit = std::min(Length(editor), to + kLongLineBytes + 1);
  const auto* bytes = reinterpret_cast<const char*>(
      Send(editor, QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from),
           static_cast<long>(limit - from)));
  const size_t found = FirstLongLine({bytes, static_cast<size_t>(limit - from)});
  return found == std::string_view::npos ? to : std::min(to, from + static_cast<int64_t>(found));
}

void StyleLongLine(QsciScintillaBase& editor, int64_t from, int64_t to, int64_t line_start,
                   bool just_loaded) {
  char previous = from > line_start
                      ? static_cast<char>(Send(editor, QsciScintillaBase::SCI_GETSTYLEAT,
                                               static_cast<unsigned long>(from - 1)))
                      : kSecondStyle;
  // Each ASCII character starts a segment of its own; other bytes join it.
  // Far along the line, where Scintilla's x positions (floats) step by more
  // than a fraction of a character, a segment holds several ASCII
  // characters, so that it is always wider than a step: one-character
  // segments there would land on one x or overlap.
  int64_t left_in_segment = 0;
  auto alternate = [&](unsigned char byte, int64_t position) {
    if (byte < 0x80 && --left_in_segment <= 0) {
      previous = previous == kFirstStyle ? kSecondStyle : kFirstStyle;
      left_in_segment = std::max<int64_t>(1, (position - line_start) >> kPreciseLineBits);
    }
    return previous;
  };
  const int64_t chunk = std::min(to - from, kStyleChunkBytes);
  std::string styles(static_cast<size_t>(chunk), kPlainStyle);
  if (just_loaded) {
    // Text just loaded is plain throughout: there is nothing to keep, and
    // reading the styles back would cost as much as writing them.
    const auto* bytes = reinterpret_cast<const unsigned char*>(
        Send(editor, QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from),
             static_cast<long>(to - from)));
    for (int64_t start = from; start < to; start += chunk) {
      const int64_t size = std::min(chunk, to - start);
      for (int64_t k = 0; k < size; ++k) {
        styles[static_cast<size_t>(k)] = alternate(bytes[start - from + k], start + k);
      }
      editor.SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(size),
                           styles.data());
    }
    return;
  }
  // Scintilla hands out bytes and their styles interleaved, with two NULs
  // after them.
  std::vector<char> styled(static_cast<size_t>(2 * chunk + 2));
  for (int64_t start = from; start < to; start += chunk) {
    const int64_t size = std::min(chunk, to - start);
    editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEDTEXT, static_cast<long>(start),
                         static_cast<long>(start + size), styled.data());
    auto byte = [&](int64_t i) { return static_cast<unsigned char>(styled[2 * i]); };
    auto style = [&](int64_t i) { return styled[2 * i + 1]; };
    int64_t i = 0;
    while (i < size) {
      int64_t run_end = i + 1;
      while (run_end < size && style(run_end) == style(i)) ++run_end;
      if (run_end - i <= kShortRunBytes) {
        // Already short enough (an earlier pass, or typed text): kept, so
        // that the layout made right after the edit stays valid.
        std::fill(styles.begin() + i, styles.begin() + run_end, style(i));
        previous = style(i);
        left_in_segment = 0;
      } else {
        for (int64_t k = i; k < run_end; ++k) {
          styles[static_cast<size_t>(k)] = alternate(byte(k), start + k);
        }
      }
      i = run_end;
    }
    editor.SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(size),
                         styles.data());
  }
}

}  // namespace

bool HasLongLine(std::string_view bytes) { return FirstLongLine(bytes) != std::string_view::npos; }

void StyleText(QsciScintillaBase& editor, int64_t from, int64_t to, bool just_loaded) {
  to = std::min(to, Length(editor));
  if (from >= to) return;
  Send(editor, QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(from));
  // Short lines are styled together, a run of them in one call, and found
  // by a scan of the bytes: asking the editor line by line made styling
  // ordinary text cost more than painting it.
  int64_t plain_from = from;
  int64_t position = from;
  while (position < to) {
    const long line =
        Send(editor, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const int64_t line_start = LineStart(editor, line);
    const int64_t next_start = LineStart(editor, line + 1);
    const int64_t end = std::min(next_start, to);
    if (next_start - line_start > kLongLineBytes) {
      if (position > plain_from) {
        Send(editor, QsciScintillaBase::SCI_SETSTYLING,
             static_cast<unsigned long>(position - plain_from), kPlainStyle);
      }
      StyleLongLine(editor, position, end, line_start, just_loaded);
      plain_from = end;
      position = end;
    } else {
      position = NextLongLine(editor, end, to);
    }
  }
  if (to > plain_from) {
    Send(editor, QsciScintillaBase::SCI_SETSTYLING, static_cast<unsigned long>(to - plain_from),
         kPlainStyle);
  }
}

}  // namespace long_line_layout
