#pragma once
// One text page of the main window on a QScintilla editor. The page holds
// bytes: text goes in and out through Scintilla's byte interface, never
// through QString, so positions are the byte offsets the logic counts.
#include <Qsci/qsciscintilla.h>

#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/keys.hpp"
#include "common/line_marks.hpp"
#include "common/pages.hpp"
#include "common/text_page.hpp"
#include "editor/pressed_keys.hpp"

class QKeyEvent;

// The pages' font: "Courier New" where installed, else the system's
// fixed-width font, at the pages' pixel height on widget's screen.
QFont PageFont(const QWidget& widget);

class ScintillaPage : public QsciScintilla, public bramble::TextPage {
  Q_OBJECT

 public:
  // The digits a bookmark mark shows, 0 to 9.
  static constexpr int kBookmarkDigits = 10;
  using KeyHandler = std::function<void(bramble::KeyStroke stroke, bool pressed)>;
  using MouseHandler = std::function<void()>;
  // A double click, with the 0-based line it landed on.
  using DoubleClickHandler = std::function<void(int line)>;
  using ContextMenuHandler = std::function<void(const QPoint& global_position)>;
  // Runs the logic's handling of a change a person made (the window's
  // dispatcher, which shows an error instead of letting it escape).
  using EventRunner = std::function<void(const std::function<void()>& notify)>;

  // When the page's looks are made: its font, margins, colours and lexer.
  // A page that starts hidden makes them when it first shows (or when
  // BuildLooks is called), and keeps what it is told meanwhile: its text
  // is there from the start, only how it shows waits.
  enum class Looks { kNow, kOnShow };
  explicit ScintillaPage(bramble::PageBehaviour behaviour, QWidget* parent = nullptr,
                         Looks looks = Looks::kNow);

  // The window's handlers; the page knows nothing of the form behind them.
  void SetKeyHandler(KeyHandler handler) { key_handler_ = std::move(handler); }
  void SetMouseHandler(MouseHandler handler) { mouse_handler_ = std::move(handler); }
  void SetDoubleClickHandler(DoubleClickHandler handler) {
    double_click_handler_ = std::move(handler);
  }
  void SetContextMenuHandler(ContextMenuHandler handler) {
    context_menu_handler_ = std::move(handler);
  }
  void SetEventRunner(EventRunner runner) { event_runner_ = std::move(runner); }
  // Makes the looks now, with the colours, syntax colours, keywords and
  // marks the page was given so far; does nothing once they are made.
  void BuildLooks();
  bool LooksBuilt() const { return looks_built_; }

  // bramble::TextPage
  std::string Text() const override;
  std::string_view TextView() const override;
  std::string_view RangeView(int64_t from, int64_t to) const override;
  void Load(std::string_view page_bytes) override;
  void LoadPieces(const PieceSource& next, size_t size_hint) override;
  int64_t Length() const override;
  int64_t SelStart() const override;
  int64_t SelLength() const override;
  void SetSelection(int64_t start, int64_t length) override;
  std::string SelText() const override;
  void ReplaceSelection(std::string_view text) override;
  int LineCount() const override;
  int64_t LineStart(int line) const override;
  int64_t LineLength(int line) const override;
  int LineFromPosition(int64_t position) const override;
  int64_t CharacterCount(int64_t from, int64_t to) const override;
  bool CanUndo() const override;
  void Undo() override;
  void CutToClipboard() override;
  void CopyToClipboard() override;
  void PasteFromClipboard() override;
  void ClearSelection() override;
  void ScrollCaretIntoView() override;
  void SetFocus() override;
  void Repaint() override;
  void SetWordWrap(bool wrap) override;
  void SetColors(bramble::Rgb foreground, bramble::Rgb background) override;
  // The syntax colours (scintilla_page_syntax.cpp). A text with a line
  // longer than long_line_layout::kLongLineBytes shows plain: its lines are
  // styled by the page itself, for speed.
  void SetSyntaxColors(bool on) override;
  void SetKeywords(const std::vector<std::string>& words) override;
  // The marks (scintilla_page_margin.cpp), kept so that a new text shows
  // them too. Only a page with line numbers has the margin.
  void SetLineMarks(bramble::MarkLayer layer, bramble::LineMarks marks) override;
  bramble::LineMarks LineMarksShown(bramble::MarkLayer layer) const override;

  // Typed characters replace the ones after the caret while on. The window
  // sets it from the logic's insert flag; the editor has no key of its own
  // for it.
  void SetOverwrite(bool overwrite);
  bool Overwriting() const;
  // What a test inspects.
  bool IsUtf8Page() const;
  bool WordWrapOn() const;
  // The text the bookmark margin shows on a 0-based line (" 1,3 ", the
  // digits padded on their chip), and the chips' style.
  std::string MarginTextOf(int line) const;
  unsigned long BookmarkChipStyle() const;
  // Whether the text loaded last has a line long enough to be laid out in
  // the cheap way (see long_line_layout.hpp).
  bool LongLineLayoutOn() const { return long_lines_; }

  // Maps a key event to the logic's key; kOther for keys it does not name.
  static bramble::KeyStroke StrokeOf(const QKeyEvent& event);
  // The key's place on the keyboard, the same at its press and release.
  static bramble::editor::PressedKeys::KeyCode PlaceOf(const QKeyEvent& event);

 protected:
  void RunAsOneEdit(const RewriteSteps& steps) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  // Scintilla reports a change while the document is still being edited,
  // before the caret has moved. Notifications are therefore collected while
  // the page handles an event or a call and delivered when it is done, so
  // the logic always sees the finished edit. A call's notifications reach
  // the logic like any page's, inside the call; an event's go through the
  // event runner.
  // After the calls the caret's column becomes the one Up and Down keep
  // (kTake), unless the calls took it already where it cost less (kTaken).
  enum class CaretColumn { kTake, kTaken };
  void Edit(CaretColumn column, const std::function<void()>& scintilla_calls);
  void Edit(const std::function<void()>& scintilla_calls) {
    Edit(CaretColumn::kTake, scintilla_calls);
  }
  // The column a logic call left for Up and Down, taken at the next key,
  // click, drop or input-method text.
  void TakePendingCaretColumn();
  void LoadText(const PieceSource& next, std::optional<std::string_view> whole, size_t size_hint);
  void HandleEvent(const std::function<void()>& base_handler);
  void OnModified(int position, int type, int length);
  void OnUpdateUi(int updated);
  // The position the next paint needs styled to, as Scintilla works it out.
  int64_t EndOfView() const;
  // The margin (scintilla_page_margin.cpp): line numbers as wide as the
  // line count's digits need, and the bookmarks' digits.
  void SetUpMargins();
  void ColorMargins(bramble::Rgb foreground, bramble::Rgb background);
  void FitLineNumberMargin();
  void FitMarkMargin();
  const bramble::LineMarks& LineMarksOf(bramble::MarkLayer layer) const;
  void ApplyBookmarks();
  void ShowBookmarkDigits();
  static std::string ChipText(const std::string& digits);
  void ApplyReportMarks();
  // The styles of the page's colours and syntax colours, and the lexer
  // that shows them, as they stand now.
  void ShowColors();
  bramble::SyntaxLanguage LanguageShown() const;
  void ChooseLayoutCache();
  // Scintilla's cache of measured segments, large once the text could hold
  // a long line.
  void FitPositionCache();
  // An insertion that brought a long line makes the page plain again.
  void NoteInsertion(int64_t position, int64_t length);
  void CheckInsertedLines();
  void StyleEdited();
  void Flush();
  void ScheduleFlush();
  void ReleaseMenuShortcuts();
  void ReleaseEditingKeys();
  bool IsMenuShortcut(const QKeyEvent& event) const;
  long Send(unsigned int message, unsigned long w = 0, long l = 0) const {
    return SendScintilla(message, w, l);
  }

  bramble::PageBehaviour behaviour_;
  KeyHandler key_handler_;
  MouseHandler mouse_handler_;
  DoubleClickHandler double_click_handler_;
  ContextMenuHandler context_menu_handler_;
  EventRunner event_runner_;
  // The keys that went down on this page and are not up yet: only their
  // releases reach the key handler, as they were pressed.
  bramble::editor::PressedKeys pressed_;

  int batch_depth_ = 0;
  bool loading_ = false;
  bool text_pending_ = false;
  bool flush_scheduled_ = false;
  int64_t notified_start_ = 0;
  int64_t notified_length_ = 0;
  bool word_wrap_ = false;
  bool long_lines_ = false;
  bramble::Rgb foreground_{0, 0, 0};
  bramble::Rgb background_{255, 255, 255};
  bool syntax_colors_ = false;
  // The lexer's keyword text for a Java page.
  std::string keywords_;
  // Whose lexer styles the text; kNone: the page styles it itself.
  bramble::SyntaxLanguage lexer_ = bramble::SyntaxLanguage::kNone;
  // The stretch of text inserted since the last check, while a lexer
  // styles it: [start, end), or start -1 for none.
  int64_t inserted_start_ = -1;
  int64_t inserted_end_ = -1;
  int line_number_digits_ = 0;
  // Each layer's marks as the logic set them.
  std::array<bramble::LineMarks, bramble::kMarkLayerCount> line_marks_;
  // Scintilla's handle of each bookmark digit's mark; -1 for none.
  std::array<long, kBookmarkDigits> marker_handles_{};
  // The digits shown in the mark margin, by 0-based line.
  std::map<long, std::string> bookmark_texts_;
  bool caret_column_pending_ = false;
  bool large_position_cache_ = false;
  bool looks_built_ = false;
};
