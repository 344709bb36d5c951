#include "ui/scintilla_page.hpp"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "common/line_breaks.hpp"
#include "shell/menu_table.hpp"

namespace {

using bramble::Key;

struct KeyMapping {
  int qt_key;
  Key key;
};

// Keys the logic names. Digits count only from the main keyboard, so keypad
// digits (which carry the keypad modifier) are left out below.
constexpr std::array kKeyTable = {
    KeyMapping{Qt::Key_Insert, Key::kInsert}, KeyMapping{Qt::Key_Return, Key::kReturn},
    KeyMapping{Qt::Key_Enter, Key::kReturn},  KeyMapping{Qt::Key_Tab, Key::kTab},
    KeyMapping{Qt::Key_Backtab, Key::kTab},   KeyMapping{Qt::Key_F1, Key::kF1},
    KeyMapping{Qt::Key_0, Key::kDigit0},      KeyMapping{Qt::Key_1, Key::kDigit1},
    KeyMapping{Qt::Key_2, Key::kDigit2},      KeyMapping{Qt::Key_3, Key::kDigit3},
    KeyMapping{Qt::Key_4, Key::kDigit4},      KeyMapping{Qt::Key_5, Key::kDigit5},
    KeyMapping{Qt::Key_6, Key::kDigit6},      KeyMapping{Qt::Key_7, Key::kDigit7},
    KeyMapping{Qt::Key_8, Key::kDigit8},      KeyMapping{Qt::Key_9, Key::kDigit9},
};

constexpr std::array kDigitKeys = {Key::kDigit0, Key::kDigit1, Key::kDigit2, Key::kDigit3,
                                   Key::kDigit4, Key::kDigit5, Key::kDigit6, Key::kDigit7,
                                   Key::kDigit8, Key::kDigit9};

// With Shift held, X11 and Wayland report the shifted symbol ("#" for 3);
// the hardware codes 10 to 19 are the digit row 1 .. 9, 0 on every layout.
constexpr quint32 kFirstDigitScanCode = 10;
constexpr quint32 kLastDigitScanCode = 19;

constexpr int kPagePixelHeight = 13;

// Lines longer than this are laid out one character at a time from the
// position cache (see ScintillaPage::StyleText). Qt lays out a line this
// long in about 15 ms; past it, the cost of each keystroke on the line
// would be felt.
constexpr int64_t kLongLineBytes = 16 * 1024;
// The styles of the text; all three look the same (SetColors copies the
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
// Entries of Scintilla's cache of measured segments: room for every
// one-character segment of several scripts in all three styles, and for
// the pairs and triples of characters far along a very long line.
constexpr unsigned long kPositionCacheEntries = 16384;

// Scintilla's own accessibility support counts the characters from the
// start of the text to the caret after every caret move (10 MB: 100 ms),
// and Qt creates it for every shown editor even when no screen reader
// listens. While none does, the page is a plain editable-text widget to
// accessibility; with one listening, the editor's full support is used.
QAccessibleInterface* PageAccessible(const QString& class_name, QObject* object) {
  if (QAccessible::isActive() || !object || !object->isWidgetType() ||
      class_name != QLatin1String(ScintillaPage::staticMetaObject.className())) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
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

// The menu shortcuts, as Qt key combinations, parsed once.
const std::vector<int>& MenuShortcutKeys() {
  static const std::vector<int> keys = [] {
    std::vector<int> result;
    for (const bramble::MenuRow& row : bramble::BuiltInMenuTable()) {
      if (*row.shortcut == '\0') continue;
      const QKeySequence sequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText);
      if (!sequence.isEmpty()) result.push_back(sequence[0].toCombined());
    }
    return result;
  }();
  return keys;
}

int CombinedKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())).toCombined();
}

bool IsEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool IsTab(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
         !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

long Bgr(bramble::Rgb color) { return color.red | (color.green << 8) | (color.blue << 16); }

QFont PageFont(const QWidget& widget) {
  const bool courier =
      QFontDatabase::families().contains(QStringLiteral("Courier New"), Qt::CaseInsensitive);
  QFont font = courier ? QFont(QStringLiteral("Courier New"))
                       : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Scintilla sizes fonts in points; this is the same pixel height on any screen.
  const int dpi = widget.logicalDpiY() > 0 ? widget.logicalDpiY() : 96;
  font.setPointSizeF(kPagePixelHeight * 72.0 / dpi);
  return font;
}

// Counts the nesting of edits and events; notifications wait until it is 0.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

ScintillaPage::ScintillaPage(bramble::PageBehaviour behaviour, QWidget* parent)
    : QsciScintilla(parent), behaviour_(behaviour) {
  Send(SCI_SETEOLMODE, SC_EOL_CRLF);
  Send(SCI_SETCODEPAGE, SC_CP_UTF8);
  Send(SCI_SETMARGINS, 0);
  Send(SCI_SETHSCROLLBAR, 1);
  Send(SCI_SETVSCROLLBAR, 1);
  // The horizontal range follows the longest line seen instead of a fixed width.
  Send(SCI_SETSCROLLWIDTH, 1);
  Send(SCI_SETSCROLLWIDTHTRACKING, 1);
  Send(SCI_HIDESELECTION, 0);
  Send(SCI_SETWRAPMODE, SC_WRAP_NONE);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFont(PageFont(*this));
  SetColors({0, 0, 0}, {255, 255, 255});
  if (behaviour_.read_only) Send(SCI_SETREADONLY, 1);
  setFocusPolicy(behaviour_.tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
  ReleaseMenuShortcuts();
  // Only the "before" notifications are asked for: the widget's own
  // handling of the "after" ones converts every inserted or deleted text
  // and counts the characters from the start of the document to the edit,
  // which made each keystroke cost time in proportion to the text before
  // the caret. The page reports a change after the edit anyway (see Batch),
  // so knowing that one is coming is all it needs.
  Send(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
  Send(SCI_SETPOSITIONCACHE, kPositionCacheEntries);
  // The widget's own handler of this notification works out the caret's
  // column by walking the line from its start, after every caret move, to
  // tell listeners the page does not have (and to match braces, which the
  // page does not do). On a 10 MB line that is 100 ms a keystroke.
  disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
  [[maybe_unused]] static const bool accessible_factory_installed = [] {
    QAccessible::installFactory(&PageAccessible);
    return true;
  }();

  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int, int, int, int, int, int, int) {
            OnModified(position, type);
          });
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this,
          [this](int updated) { OnUpdateUi(updated); });
  // The page styles its own text (no lexer); Scintilla asks before it
  // paints.
  connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this,
          [this](int position) { StyleText(Send(SCI_GETENDSTYLED), position, false); });
}

// ---- notifications ----

void ScintillaPage::OnModified(int /*position*/, int type) {
  if (loading_ || !(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
  text_pending_ = true;
  if (batch_depth_ == 0) ScheduleFlush();
}

void ScintillaPage::OnUpdateUi(int updated) {
  // Arrives at paint time, possibly from inside a paint: leave the logic
  // out of it and deliver right after.
  if (updated & SC_UPDATE_SELECTION) ScheduleFlush();
}

void ScintillaPage::Edit(const std::function<void()>& scintilla_calls) {
  {
    DepthGuard guard(batch_depth_);
    scintilla_calls();
  }
  if (batch_depth_ != 0) return;
  StyleEdited();
  Flush();
}

void ScintillaPage::HandleEvent(const std::function<void()>& base_handler) {
  {
    DepthGuard guard(batch_depth_);
    base_handler();
  }
  if (batch_depth_ != 0) return;
  StyleEdited();
  if (event_runner_) {
    event_runner_([this] { Flush(); });
  } else {
    Flush();
  }
}

void ScintillaPage::StyleEdited() {
  // Styling what an edit left unstyled now, before the paint, spares the
  // paint's own request for it: that request makes Scintilla compare every
  // byte and style of a long line with the layout it has, 70 ms on a 10 MB
  // line, although nothing changed.
  if (long_lines_) StyleText(Send(SCI_GETENDSTYLED), EndOfView(), false);
}

void ScintillaPage::ScheduleFlush() {
  if (flush_scheduled_) return;
  flush_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    flush_scheduled_ = false;
    HandleEvent([] {});
  });
}

void ScintillaPage::Flush() {
  if (text_pending_) {
    text_pending_ = false;
    NotifyTextChanged();
  }
  const int64_t start = SelStart();
  const int64_t length = SelLength();
  if (start == notified_start_ && length == notified_length_) return;
  notified_start_ = start;
  notified_length_ = length;
  NotifySelectionChanged();
}

// ---- content ----

std::string ScintillaPage::Text() const { return std::string(TextView()); }

std::string_view ScintillaPage::TextView() const {
  // The editor closes its gap and hands out its own buffer.
  const auto* bytes = reinterpret_cast<const char*>(Send(SCI_GETCHARACTERPOINTER));
  return {bytes, static_cast<size_t>(Length())};
}

void ScintillaPage::Load(std::string_view page_bytes) {
  Edit([&] {
    loading_ = true;
    const long read_only = Send(SCI_GETREADONLY);
    Send(SCI_SETREADONLY, 0);
    Send(SCI_SETCODEPAGE, bramble::IsValidUtf8(page_bytes) ? SC_CP_UTF8 : 0);
    long_lines_ = FirstLongLine(page_bytes) != std::string_view::npos;
    // With word wrap on, the editor wraps the inserted text in view there
    // and then, in its single style (4 s for a 10 MB line); a long line is
    // wrapped once it is styled.
    const bool wrap_after_styling = long_lines_ && WordWrapOn();
    if (wrap_after_styling) Send(SCI_SETWRAPMODE, SC_WRAP_NONE);
    Send(SCI_CLEARALL);
    // The horizontal range only ever grows with the lines seen; a new text
    // starts it afresh, or a long line would leave it for the next file.
    Send(SCI_SETSCROLLWIDTH, 1);
    // The caret goes to the start (and the view to the left edge) while
    // the page is still empty: placed after the text, it made Scintilla
    // lay out the first line there and then, at load time, however long.
    Send(SCI_GOTOPOS, 0);
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(page_bytes.size()), page_bytes.data());
    Send(SCI_EMPTYUNDOBUFFER);
    Send(SCI_SETSAVEPOINT);
    // With a long line, the layouts of all the lines in view are kept, not
    // only the caret's, so that the long line is not laid out again on each
    // paint while the caret is on another line.
    Send(SCI_SETLAYOUTCACHE, long_lines_ ? SC_CACHE_PAGE : SC_CACHE_CARET);
    // Styled before anything lays the long line out in its single style.
    if (long_lines_) StyleText(0, Length(), true);
    if (wrap_after_styling) SetWordWrap(true);
    Send(SCI_SETREADONLY, read_only);
    loading_ = false;
    // One change for the whole load, and a selection report even when the
    // caret was at the start before, as any page does after a load.
    text_pending_ = true;
    notified_start_ = -1;
  });
}

void ScintillaPage::StyleText(int64_t from, int64_t to, bool just_loaded) {
  to = std::min(to, Length());
  if (from >= to) return;
  Send(SCI_STARTSTYLING, static_cast<unsigned long>(from));
  // Short lines are styled together, a run of them in one call, and found
  // by a scan of the bytes: asking the editor line by line made styling
  // ordinary text cost more than painting it.
  int64_t plain_from = from;
  int64_t position = from;
  while (position < to) {
    const long line = Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const int64_t line_start = LineStart(static_cast<int>(line));
    const int64_t next_start = LineStart(static_cast<int>(line + 1));
    const int64_t end = std::min(next_start, to);
    if (next_start - line_start > kLongLineBytes) {
      if (position > plain_from) {
        Send(SCI_SETSTYLING, static_cast<unsigned long>(position - plain_from), kPlainStyle);
      }
      StyleLongLine(position, end, line_start, just_loaded);
      plain_from = end;
      position = end;
    } else {
      position = NextLongLine(end, to);
    }
  }
  if (to > plain_from) {
    Send(SCI_SETSTYLING, static_cast<unsigned long>(to - plain_from), kPlainStyle);
  }
}

int64_t ScintillaPage::NextLongLine(int64_t from, int64_t to) const {
  if (from >= to) return to;
  // A line that starts before `to` is seen whole, or far enough to know.
  const int64_t limit = std::min(Length(), to + kLongLineBytes + 1);
  const auto* bytes = reinterpret_cast<const char*>(
      Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(limit - from)));
  const size_t found = FirstLongLine({bytes, static_cast<size_t>(limit - from)});
  return found == std::string_view::npos ? to : std::min(to, from + static_cast<int64_t>(found));
}

void ScintillaPage::StyleLongLine(int64_t from, int64_t to, int64_t line_start, bool just_loaded) {
  char previous =
      from > line_start
          ? static_cast<char>(Send(SCI_GETSTYLEAT, static_cast<unsigned long>(from - 1)))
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
        Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(to - from)));
    for (int64_t start = from; start < to; start += chunk) {
      const int64_t size = std::min(chunk, to - start);
      for (int64_t k = 0; k < size; ++k) {
        styles[static_cast<size_t>(k)] = alternate(bytes[start - from + k], start + k);
      }
      SendScintilla(SCI_SETSTYLINGEX, static_cast<uintptr_t>(size), styles.data());
    }
    return;
  }
  // Scintilla hands out bytes and their styles interleaved, with two NULs
  // after them.
  std::vector<char> styled(static_cast<size_t>(2 * chunk + 2));
  for (int64_t start = from; start < to; start += chunk) {
    const int64_t size = std::min(chunk, to - start);
    SendScintilla(SCI_GETSTYLEDTEXT, static_cast<long>(start), static_cast<long>(start + size),
                  styled.data());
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
    SendScintilla(SCI_SETSTYLINGEX, static_cast<uintptr_t>(size), styles.data());
  }
}

int64_t ScintillaPage::EndOfView() const {
  // The start of the document line after the last display line in view.
  const long last_shown = Send(SCI_GETFIRSTVISIBLELINE) + Send(SCI_LINESONSCREEN) + 1;
  const long line = Send(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(last_shown));
  return LineStart(static_cast<int>(line + 1));
}

int64_t ScintillaPage::Length() const { return Send(SCI_GETLENGTH); }

int64_t ScintillaPage::SelStart() const { return Send(SCI_GETSELECTIONSTART); }

int64_t ScintillaPage::SelLength() const {
  return Send(SCI_GETSELECTIONEND) - Send(SCI_GETSELECTIONSTART);
}

void ScintillaPage::SetSelection(int64_t start, int64_t length) {
  const int64_t size = Length();
  start = std::clamp<int64_t>(start, 0, size);
  length = std::clamp<int64_t>(length, 0, size - start);
  // Anchor and caret separately: unlike SCI_SETSEL this does not scroll;
  // the logic scrolls when it means to.
  Edit([&] {
    Send(SCI_SETANCHOR, static_cast<unsigned long>(start));
    Send(SCI_SETCURRENTPOS, static_cast<unsigned long>(start + length));
  });
}

std::string ScintillaPage::SelText() const {
  const auto* bytes = reinterpret_cast<const char*>(Send(SCI_GETCHARACTERPOINTER));
  return std::string(bytes + SelStart(), static_cast<size_t>(SelLength()));
}

void ScintillaPage::ReplaceSelection(std::string_view text) {
  Edit([&] {
    Send(SCI_TARGETFROMSELECTION);
    // Through the target, so the text's length is given and any byte can pass.
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()), text.data());
    Send(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(Send(SCI_GETTARGETEND)));
  });
}

int ScintillaPage::LineCount() const {
  const long lines = Send(SCI_GETLINECOUNT);
  // Scintilla counts the empty line after a final line break; the page does not.
  const long last_start = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(lines - 1));
  return static_cast<int>(last_start == Length() ? lines - 1 : lines);
}

int64_t ScintillaPage::LineStart(int line) const {
  if (line < 0) return 0;
  const long start = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  return start < 0 ? Length() : start;
}

int64_t ScintillaPage::LineLength(int line) const {
  if (line < 0 || line >= Send(SCI_GETLINECOUNT)) return 0;
  return Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)) -
         Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

int ScintillaPage::LineFromPosition(int64_t position) const {
  position = std::clamp<int64_t>(position, 0, Length());
  return static_cast<int>(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

int64_t ScintillaPage::CharacterCount(int64_t from, int64_t to) const {
  from = std::clamp<int64_t>(from, 0, Length());
  to = std::clamp<int64_t>(to, from, Length());
  if (!IsUtf8Page()) return to - from;
  // The caret panel asks for the characters from the start of the caret's
  // line after every caret move; Scintilla counts them at 10 ns a byte,
  // 100 ms at the end of a 10 MB line. An ASCII byte is one character and
  // never part of a longer one, so only the stretches of other bytes need
  // Scintilla's count, which keeps its rules for broken sequences.
  const auto* bytes = reinterpret_cast<const unsigned char*>(
      Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(to - from)));
  const int64_t size = to - from;
  int64_t count = 0;
  int64_t i = 0;
  while (i < size) {
    if (i + 8 <= size) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        count += 8;
        i += 8;
        continue;
      }
    }
    if (bytes[i] < 0x80) {
      ++count;
      ++i;
      continue;
    }
    int64_t end = i;
    while (end < size && bytes[end] >= 0x80) ++end;
    count += Send(SCI_COUNTCHARACTERS, static_cast<unsigned long>(from + i),
                  static_cast<long>(from + end));
    i = end;
  }
  return count;
}

// ---- edit commands ----

bool ScintillaPage::CanUndo() const { return Send(SCI_CANUNDO) != 0; }

void ScintillaPage::Undo() {
  Edit([this] { Send(SCI_UNDO); });
}

void ScintillaPage::CutToClipboard() {
  Edit([this] { Send(SCI_CUT); });
}

void ScintillaPage::CopyToClipboard() { Send(SCI_COPY); }

void ScintillaPage::PasteFromClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return;
  Edit([this] { Send(SCI_PASTE); });
}

void ScintillaPage::ClearSelection() {
  if (SelLength() > 0) ReplaceSelection("");
}

// ---- view ----

void ScintillaPage::ScrollCaretIntoView() { Send(SCI_SCROLLCARET); }

void ScintillaPage::SetFocus() { setFocus(Qt::OtherFocusReason); }

void ScintillaPage::Repaint() { viewport()->repaint(); }

void ScintillaPage::SetWordWrap(bool wrap) {
  word_wrap_ = wrap;
  Send(SCI_SETWRAPMODE, wrap ? SC_WRAP_WORD : SC_WRAP_NONE);
  // QScintilla resets the bar policies on a wrap change; the page keeps both.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ScintillaPage::SetColors(bramble::Rgb foreground, bramble::Rgb background) {
  Send(SCI_STYLESETFORE, STYLE_DEFAULT, Bgr(foreground));
  Send(SCI_STYLESETBACK, STYLE_DEFAULT, Bgr(background));
  Send(SCI_STYLECLEARALL);
  // A caret in the text colour stays visible on any background.
  Send(SCI_SETCARETFORE, static_cast<unsigned long>(Bgr(foreground)));
}

bool ScintillaPage::IsUtf8Page() const { return Send(SCI_GETCODEPAGE) == SC_CP_UTF8; }

bool ScintillaPage::WordWrapOn() const { return Send(SCI_GETWRAPMODE) != SC_WRAP_NONE; }

// ---- keys and mouse ----

bramble::KeyStroke ScintillaPage::StrokeOf(const QKeyEvent& event) {
  bramble::KeyStroke stroke;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  stroke.shift = modifiers & Qt::ShiftModifier;
  stroke.ctrl = modifiers & Qt::ControlModifier;
  stroke.alt = modifiers & Qt::AltModifier;
  const bool keypad = modifiers & Qt::KeypadModifier;
  for (const KeyMapping& row : kKeyTable) {
    if (row.qt_key != event.key()) continue;
    const bool digit = row.qt_key >= Qt::Key_0 && row.qt_key <= Qt::Key_9;
    if (!(digit && keypad)) stroke.key = row.key;
    return stroke;
  }
  const quint32 scan = event.nativeScanCode();
  const QString platform = QGuiApplication::platformName();
  if (!keypad && scan >= kFirstDigitScanCode && scan <= kLastDigitScanCode &&
      (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))) {
    stroke.key = kDigitKeys[(scan - kFirstDigitScanCode + 1) % 10];
  }
  return stroke;
}

void ScintillaPage::ReleaseMenuShortcuts() {
  // The menu's shortcuts win over the editor's own key map: Ctrl+Z, Ctrl+X,
  // Ctrl+Del and the rest then run the window's commands on every page.
  for (const int combined : MenuShortcutKeys()) {
    for (QsciCommand* command : standardCommands()->commands()) {
      if (command->key() == combined) command->setKey(0);
      if (command->alternateKey() == combined) command->setAlternateKey(0);
    }
    int modifiers = 0;
    const int key = QsciScintillaBase::commandKey(combined, modifiers);
    if (key != 0) Send(SCI_CLEARCMDKEY, static_cast<unsigned long>(key | (modifiers << 16)));
  }
}

bool ScintillaPage::IsMenuShortcut(const QKeyEvent& event) const {
  const auto& keys = MenuShortcutKeys();
  return std::find(keys.begin(), keys.end(), CombinedKey(event)) != keys.end();
}

bool ScintillaPage::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && IsMenuShortcut(*static_cast<QKeyEvent*>(e))) {
    e->ignore();
    return false;
  }
  // Tab is decided per page in keyPressEvent, before Qt's focus chain sees it.
  if (e->type() == QEvent::KeyPress && IsTab(*static_cast<QKeyEvent*>(e))) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return QsciScintilla::event(e);
}

bool ScintillaPage::focusNextPrevChild(bool next) {
  if (behaviour_.tab_inserts) return false;
  return QWidget::focusNextPrevChild(next);
}

void ScintillaPage::keyPressEvent(QKeyEvent* e) {
  if (key_handler_) key_handler_(StrokeOf(*e), true);
  if (IsTab(*e)) {
    e->accept();
    const bool forward = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
    if (!behaviour_.tab_inserts) {
      QWidget::focusNextPrevChild(forward);
    } else if (forward && !behaviour_.read_only) {
      // A tab character replaces the selection, also a selection of several
      // lines (Scintilla would indent them).
      HandleEvent([this] { SendScintilla(SCI_REPLACESEL, static_cast<uintptr_t>(0), "\t"); });
    }
    return;
  }
  if (IsEnter(*e) && !behaviour_.enter_inserts) {
    e->accept();
    return;
  }
  HandleEvent([&] { QsciScintilla::keyPressEvent(e); });
}

void ScintillaPage::keyReleaseEvent(QKeyEvent* e) {
  HandleEvent([&] { QsciScintilla::keyReleaseEvent(e); });
  // A held key repeats its press only; the release comes once, at the end.
  if (key_handler_ && !e->isAutoRepeat()) key_handler_(StrokeOf(*e), false);
}

void ScintillaPage::mousePressEvent(QMouseEvent* e) {
  HandleEvent([&] { QsciScintilla::mousePressEvent(e); });
  if (mouse_handler_) mouse_handler_();
}

void ScintillaPage::mouseReleaseEvent(QMouseEvent* e) {
  HandleEvent([&] { QsciScintilla::mouseReleaseEvent(e); });
}

void ScintillaPage::mouseMoveEvent(QMouseEvent* e) {
  HandleEvent([&] { QsciScintilla::mouseMoveEvent(e); });
}

void ScintillaPage::mouseDoubleClickEvent(QMouseEvent* e) {
  HandleEvent([&] { QsciScintilla::mouseDoubleClickEvent(e); });
}

void ScintillaPage::inputMethodEvent(QInputMethodEvent* e) {
  HandleEvent([&] { QsciScintilla::inputMethodEvent(e); });
}

void ScintillaPage::dropEvent(QDropEvent* e) {
  HandleEvent([&] { QsciScintilla::dropEvent(e); });
}

void ScintillaPage::contextMenuEvent(QContextMenuEvent* e) {
  if (!context_menu_handler_) return QsciScintilla::contextMenuEvent(e);
  e->accept();
  context_menu_handler_(e->globalPos());
}
