#include "ui/scintilla_page.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <string>

#include "common/line_breaks.hpp"
#include "ui/long_line_layout.hpp"

namespace {

constexpr int kPagePixelHeight = 13;
// A load leaves this much room free in the buffers of a page a person
// edits: the first edits that add text (typing, a paste) then fit without
// moving the whole text into a larger buffer (6.7 ms at 10 MB, and both
// buffers held meanwhile). A fixed amount, not a share of the text: room in
// proportion to a large text is memory held for edits that seldom come.
constexpr size_t kSpareRoomBytes = 64 * 1024;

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

bool IsEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool IsTab(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
         !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Ctrl, alone or with Shift: a chord for a command, never typing.
bool IsControlChord(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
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

ScintillaPage::ScintillaPage(bramble::PageBehaviour behaviour, QWidget* parent, Looks looks)
    : QsciScintilla(parent), behaviour_(behaviour) {
  marker_handles_.fill(-1);
  Send(SCI_SETEOLMODE, SC_EOL_CRLF);
  Send(SCI_SETCODEPAGE, SC_CP_UTF8);
  Send(SCI_SETHSCROLLBAR, 1);
  Send(SCI_SETVSCROLLBAR, 1);
  // The horizontal range follows the longest line seen instead of a fixed width.
  Send(SCI_SETSCROLLWIDTH, 1);
  Send(SCI_SETSCROLLWIDTHTRACKING, 1);
  Send(SCI_HIDESELECTION, 0);
  Send(SCI_SETWRAPMODE, SC_WRAP_NONE);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  if (looks == Looks::kNow) BuildLooks();
  if (behaviour_.read_only) Send(SCI_SETREADONLY, 1);
  setFocusPolicy(behaviour_.tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
  ReleaseMenuShortcuts();
  ReleaseEditingKeys();
  // Only the "before" notifications are asked for: the widget's own
  // handling of the "after" ones converts every inserted or deleted text
  // and counts the characters from the start of the document to the edit,
  // which made each keystroke cost time in proportion to the text before
  // the caret. The page reports a change after the edit anyway (see Batch),
  // so knowing that one is coming is all it needs.
  Send(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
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
          [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
            OnModified(position, type, length);
          });
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this,
          [this](int updated) { OnUpdateUi(updated); });
  // The page styles its own text while no lexer does; Scintilla asks
  // before it paints.
  connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int position) {
    long_line_layout::StyleText(*this, Send(SCI_GETENDSTYLED), position, false);
  });
}

void ScintillaPage::BuildLooks() {
  if (looks_built_) return;
  looks_built_ = true;
  // The font (its family looked up among the installed ones), the margins
  // and the styles of every colour are the costly part of a page: a page
  // that is not shown yet needs none of them.
  SetUpMargins();
  setFont(PageFont(*this));
  ShowColors();
  ApplyBookmarks();
  ApplyReportMarks();
}

void ScintillaPage::showEvent(QShowEvent* e) {
  BuildLooks();
  QsciScintilla::showEvent(e);
}

// ---- notifications ----

void ScintillaPage::OnModified(int position, int type, int length) {
  if (loading_ || !(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
  if (type & SC_MOD_BEFOREINSERT) NoteInsertion(position, length);
  text_pending_ = true;
  if (batch_depth_ == 0) ScheduleFlush();
}

void ScintillaPage::OnUpdateUi(int updated) {
  // Arrives at paint time, possibly from inside a paint: leave the logic
  // out of it and deliver right after.
  if (updated & SC_UPDATE_SELECTION) ScheduleFlush();
}

void ScintillaPage::Edit(CaretColumn column, const std::function<void()>& scintilla_calls) {
  {
    DepthGuard guard(batch_depth_);
    scintilla_calls();
  }
  if (batch_depth_ != 0) return;
  // Scintilla takes the column Up and Down aim for afresh only after its
  // own horizontal moves, clicks and typing. Wherever the logic left the
  // caret (a jump, a found match, an insertion, an Undo), Up and Down go on
  // from there, not from the column chosen before. Taking it lays the
  // caret's line out, so it waits for the next key or click, which is the
  // first thing that can use it: a walk over thousands of matches lays out
  // no line it does not show.
  caret_column_pending_ = column == CaretColumn::kTake;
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
  FitPositionCache();
  CheckInsertedLines();
  // Styling what an edit left unstyled now, before the paint, spares the
  // paint's own request for it: that request makes Scintilla compare every
  // byte and style of a long line with the layout it has, 70 ms on a 10 MB
  // line, although nothing changed.
  if (long_lines_) long_line_layout::StyleText(*this, Send(SCI_GETENDSTYLED), EndOfView(), false);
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
    FitLineNumberMargin();
    // The editor moves a mark with the text it stands on; the bookmarks it
    // shows are the logic's, which follow an edit only at the next key
    // press, so the marks go back where the logic has them.
    ApplyBookmarks();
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

std::string_view ScintillaPage::RangeView(int64_t from, int64_t to) const {
  from = std::clamp<int64_t>(from, 0, Length());
  to = std::clamp<int64_t>(to, from, Length());
  if (from == to) return {};
  // Unlike the whole text, a range that does not span the editor's gap is
  // handed out where it lies, without moving the gap.
  const auto* bytes = reinterpret_cast<const char*>(
      Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(to - from)));
  return {bytes, static_cast<size_t>(to - from)};
}

void ScintillaPage::Load(std::string_view page_bytes) {
  bool given = false;
  LoadText(
      [&]() -> std::optional<std::string_view> {
        if (given) return std::nullopt;
        given = true;
        return page_bytes;
      },
      page_bytes, page_bytes.size());
}

void ScintillaPage::LoadPieces(const PieceSource& next, size_t size_hint) {
  LoadText(next, std::nullopt, size_hint);
}

// whole is the text when it is known before the load (then the code page
// and the long-line layout are chosen on the empty page, where it costs
// nothing); pieces are judged once they are all in.
void ScintillaPage::LoadText(const PieceSource& next, std::optional<std::string_view> whole,
                             size_t size_hint) {
  Edit(CaretColumn::kTaken, [&] {
    loading_ = true;
    const long read_only = Send(SCI_GETREADONLY);
    Send(SCI_SETREADONLY, 0);
    if (whole) {
      Send(SCI_SETCODEPAGE, bramble::IsValidUtf8(*whole) ? SC_CP_UTF8 : 0);
      long_lines_ = long_line_layout::HasLongLine(*whole);
      if (LanguageShown() != lexer_) ShowColors();
    }
    // With word wrap on, the editor wraps the inserted text in view there
    // and then, in its single style (4 s for a 10 MB line); a long line is
    // wrapped once it is styled. Pieces might hold one, so they always
    // arrive unwrapped.
    const bool wrap_after_styling = (!whole || long_lines_) && WordWrapOn();
    if (wrap_after_styling) Send(SCI_SETWRAPMODE, SC_WRAP_NONE);
    Send(SCI_CLEARALL);
    // The old text's marks are gathered on the empty page's one line; they
    // go now, while removing them costs nothing, rather than one walk over
    // every line of the new text each when the bookmarks are shown below.
    Send(SCI_MARKERDELETEALL, static_cast<unsigned long>(-1));
    marker_handles_.fill(-1);
    bookmark_texts_.clear();
    // The horizontal range only ever grows with the lines seen; a new text
    // starts it afresh, or a long line would leave it for the next file.
    Send(SCI_SETSCROLLWIDTH, 1);
    // The caret goes to the start (and the view to the left edge) while
    // the page is still empty: placed after the text, it made Scintilla
    // lay out the first line there and then, at load time, however long.
    Send(SCI_GOTOPOS, 0);
    // The column Up and Down keep is taken here too, on the empty line,
    // for the same reason (see Edit).
    Send(SCI_CHOOSECARETX);
    // A load is no step to undo, so its text is not copied into the undo
    // history only to be dropped again: that copy doubled a load's peak.
    Send(SCI_SETUNDOCOLLECTION, 0);
    // Room for the whole text at once: growing by pieces would copy the
    // text again and again, and hold old and new buffers at each step.
    // Scintilla grows its buffer when an insertion would fill it exactly,
    // so the room is one byte more than the text even on a read-only page.
    const size_t size = whole ? whole->size() : size_hint;
    Send(SCI_ALLOCATE, size + 1 + (behaviour_.read_only ? 0 : kSpareRoomBytes));
    while (const auto piece = next()) {
      SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(piece->size()), piece->data());
    }
    Send(SCI_SETUNDOCOLLECTION, 1);
    Send(SCI_EMPTYUNDOBUFFER);
    Send(SCI_SETSAVEPOINT);
    if (!whole) {
      const std::string_view text = TextView();
      Send(SCI_SETCODEPAGE, bramble::IsValidUtf8(text) ? SC_CP_UTF8 : 0);
      long_lines_ = long_line_layout::HasLongLine(text);
      if (LanguageShown() != lexer_) ShowColors();
    }
    ChooseLayoutCache();
    FitPositionCache();
    // Styled before anything lays the long line out in its single style.
    if (long_lines_) long_line_layout::StyleText(*this, 0, Length(), true);
    if (wrap_after_styling) SetWordWrap(true);
    Send(SCI_SETREADONLY, read_only);
    ApplyBookmarks();
    ApplyReportMarks();
    loading_ = false;
    // One change for the whole load, and a selection report even when the
    // caret was at the start before, as any page does after a load.
    text_pending_ = true;
    notified_start_ = -1;
  });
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

void ScintillaPage::RunAsOneEdit(const RewriteSteps& steps) {
  Edit([&] {
    // Each part is replaced through the target, right before the one
    // replaced last: the editor's gap stands there, so the old bytes before
    // it are read in place, the space each part frees takes the next one's
    // text without regrowing the buffer, and the gap moves over the range
    // once, from its end, where a load leaves it. The first removal is the
    // group's first action, which puts the caret after the Undo; a mark of
    // no content behind it keeps the editor from merging the next removal
    // into it, as it merges keystrokes.
    Send(SCI_BEGINUNDOACTION);
    bool first = true;
    const std::optional<int64_t> caret =
        steps([&](int64_t at, int64_t length, std::string_view text) {
          Send(SCI_SETTARGETRANGE, static_cast<unsigned long>(at), static_cast<long>(at + length));
          SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()), text.data());
          if (first) Send(SCI_ADDUNDOACTION, 0, 0);  // without UNDO_MAY_COALESCE
          first = false;
        });
    Send(SCI_ENDUNDOACTION);
    if (caret) Send(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(*caret));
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
  foreground_ = foreground;
  background_ = background;
  ShowColors();
}

void ScintillaPage::SetOverwrite(bool overwrite) { Send(SCI_SETOVERTYPE, overwrite ? 1 : 0); }

bool ScintillaPage::Overwriting() const { return Send(SCI_GETOVERTYPE) != 0; }

// ---- keys and mouse ----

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

void ScintillaPage::TakePendingCaretColumn() {
  if (!caret_column_pending_) return;
  caret_column_pending_ = false;
  Send(SCI_CHOOSECARETX);
}

void ScintillaPage::keyPressEvent(QKeyEvent* e) {
  TakePendingCaretColumn();
  const bramble::KeyStroke stroke = StrokeOf(*e);
  pressed_.Pressed(PlaceOf(*e), stroke, e->isAutoRepeat());
  if (key_handler_) key_handler_(stroke, true);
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
  if (IsControlChord(*e) && !e->text().isEmpty()) {
    // The editor types an event's text whatever is held, and X11 gives
    // Ctrl+1, Ctrl+0 and the shifted digits their characters ("#" for
    // Ctrl+Shift+3): the bookmark keys would type into the source. Like
    // Qt's own text fields, the page types nothing with Ctrl or Ctrl+Shift
    // held; the editor's commands go by the key alone and stay.
    QKeyEvent silent(e->type(), e->key(), e->modifiers(), e->nativeScanCode(),
                     e->nativeVirtualKey(), e->nativeModifiers(), QString(), e->isAutoRepeat(),
                     static_cast<quint16>(e->count()), e->device());
    HandleEvent([&] { QsciScintilla::keyPressEvent(&silent); });
    e->setAccepted(silent.isAccepted());
    return;
  }
  HandleEvent([&] { QsciScintilla::keyPressEvent(e); });
}

void ScintillaPage::keyReleaseEvent(QKeyEvent* e) {
  HandleEvent([&] { QsciScintilla::keyReleaseEvent(e); });
  // Only a key pressed here acts on its release, with what was held at the
  // press (see PressedKeys); a held key's repeats act on nothing.
  const auto pressed = pressed_.Released(PlaceOf(*e), StrokeOf(*e), e->isAutoRepeat());
  if (key_handler_ && pressed) key_handler_(*pressed, false);
}

void ScintillaPage::mousePressEvent(QMouseEvent* e) {
  TakePendingCaretColumn();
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
  if (double_click_handler_) double_click_handler_(LineFromPosition(SelStart()));
}

void ScintillaPage::inputMethodEvent(QInputMethodEvent* e) {
  TakePendingCaretColumn();
  HandleEvent([&] { QsciScintilla::inputMethodEvent(e); });
}

void ScintillaPage::dropEvent(QDropEvent* e) {
  TakePendingCaretColumn();
  HandleEvent([&] { QsciScintilla::dropEvent(e); });
}

void ScintillaPage::contextMenuEvent(QContextMenuEvent* e) {
  if (!context_menu_handler_) return QsciScintilla::contextMenuEvent(e);
  e->accept();
  context_menu_handler_(e->globalPos());
}
