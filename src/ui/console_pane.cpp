#include "ui/console_pane.hpp"

#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "toolchain/console.hpp"
#include "ui/long_line_layout.hpp"
#include "ui/scintilla_page.hpp"

namespace {

using Sci = QsciScintillaBase;

long Send(QsciScintilla& view, unsigned int message, unsigned long w = 0, long l = 0) {
  return view.SendScintilla(message, w, l);
}

// The lines of the text, leaving out the empty one after a final line
// break, which need not take a row at the bottom of the pane.
long TextLines(QsciScintilla& view) {
  const long lines = Send(view, Sci::SCI_GETLINECOUNT);
  const bool empty_last =
      Send(view, Sci::SCI_POSITIONFROMLINE, lines - 1) == Send(view, Sci::SCI_GETLENGTH);
  return empty_last && lines > 1 ? lines - 1 : lines;
}

// The pane's view keeps the window's menu keys working, as a page does,
// except copying and selecting all, which act on the pane while it has the
// focus: what a person selected there is what Ctrl+C copies.
class ConsoleView : public QsciScintilla {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
        key->accept();
        return true;
      }
    }
    return QsciScintilla::event(event);
  }
};

// The input line: Enter sends the line, Ctrl+D ends the program's input,
// as in a terminal; Ctrl+D is the line's own key here, not the window's.
class ProgramInputEdit : public QLineEdit {
 public:
  std::function<void()> on_end_of_input;

 protected:
  static bool IsEndOfInput(const QKeyEvent& key) {
    return key.key() == Qt::Key_D && key.modifiers() == Qt::ControlModifier;
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride &&
        IsEndOfInput(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QLineEdit::event(event);
  }
  void keyPressEvent(QKeyEvent* key) override {
    if (IsEndOfInput(*key)) {
      if (on_end_of_input) on_end_of_input();
      key->accept();
      return;
    }
    QLineEdit::keyPressEvent(key);
  }
};

}  // namespace

ConsolePane::ConsolePane(const bramble::toolchain::ConsoleText& text, QWidget* parent)
    : QWidget(parent), text_(text) {
  caption_ = new QLabel(QString::fromLatin1(bramble::toolchain::kConsoleCaption));
  caption_->setContentsMargins(4, 1, 4, 1);
  view_ = new ConsoleView;
  view_->setObjectName(QStringLiteral("ConsoleView"));
  QsciScintilla& view = *view_;
  // The console's text is UTF-8 with LF breaks (the console decided each
  // line's characters), kept out of the undo history, and only the console
  // changes it.
  Send(view, Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
  Send(view, Sci::SCI_SETUNDOCOLLECTION, 0);
  Send(view, Sci::SCI_SETREADONLY, 1);
  // No change notifications: the widget's own handling of them converts
  // every inserted text and counts characters from the start, which a
  // flood of output would pay for on every append.
  Send(view, Sci::SCI_SETMODEVENTMASK, 0);
  Send(view, Sci::SCI_SETMARGINS, 0);
  Send(view, Sci::SCI_SETMARGINLEFT, 0, 3);
  Send(view, Sci::SCI_SETWRAPMODE, Sci::SC_WRAP_NONE);
  Send(view, Sci::SCI_SETSCROLLWIDTH, 1);
  Send(view, Sci::SCI_SETSCROLLWIDTHTRACKING, 1);
  view.setFont(PageFont(view));
  Send(view, Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, 0x000000);
  Send(view, Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, 0xFFFFFF);
  Send(view, Sci::SCI_STYLECLEARALL);
  // A program that prints without line breaks makes one long line: it is
  // laid out a character at a time, as on the pages.
  Send(view, Sci::SCI_SETPOSITIONCACHE, long_line_layout::kPositionCacheEntries);
  Send(view, Sci::SCI_SETLAYOUTCACHE, Sci::SC_CACHE_PAGE);
  connect(view_, &Sci::SCN_STYLENEEDED, this, [this](int position) {
    long_line_layout::StyleText(*view_, Send(*view_, Sci::SCI_GETENDSTYLED), position, false);
  });
  view.setFocusPolicy(Qt::ClickFocus);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(caption_);
  column->addWidget(view_, 1);

  auto* input = new ProgramInputEdit;
  input_ = input;
  input_->setObjectName(QStringLiteral("ConsoleInputEdit"));
  input_->setPlaceholderText(QStringLiteral("Input to the program: Enter sends, Ctrl+D ends"));
  input_->setFont(PageFont(view));
  stop_ = new QPushButton(QStringLiteral("Stop"));
  stop_->setObjectName(QStringLiteral("ConsoleStopButton"));
  stop_->setFocusPolicy(Qt::NoFocus);
  auto* input_row = new QHBoxLayout;
  input_row->setContentsMargins(0, 0, 0, 0);
  input_row->setSpacing(2);
  input_row->addWidget(input_, 1);
  input_row->addWidget(stop_);
  column->addLayout(input_row);
  connect(input_, &QLineEdit::returnPressed, this, [this] {
    // Taken out first: the handler may show what was sent at once.
    const std::string line = input_->text().toStdString();
    input_->clear();
    if (handlers_.send_line) handlers_.send_line(line);
  });
  input->on_end_of_input = [this] {
    if (handlers_.close_input) handlers_.close_input();
  };
  connect(stop_, &QPushButton::clicked, this, [this] {
    if (handlers_.stop) handlers_.stop();
  });
  ShowProgram(false, 0);

  render_timer_.setSingleShot(true);
  render_timer_.setInterval(kRenderDelayMs);
  connect(&render_timer_, &QTimer::timeout, this, [this] { Render(); });
}

void ConsolePane::ShowProgram(bool running, uint64_t newest) {
  input_->setEnabled(running);
  stop_->setEnabled(running);
  if (running && newest != focused_program_) {
    focused_program_ = newest;
    input_->setFocus(Qt::OtherFocusReason);
  }
}

void ConsolePane::Changed() {
  if (!render_timer_.isActive()) render_timer_.start(kRenderDelayMs);
}

void ConsolePane::Render() {
  render_timer_.stop();
  const bramble::toolchain::ConsoleCatchUp change = text_.CatchUp(shown_, kRenderBytes);
  shown_ = change.mark;
  // The rest follows at the loop's next turn: one render never holds the
  // loop up for more than a slice of text, however far the pane fell behind.
  if (change.more) render_timer_.start(0);
  if (!change.afresh && change.text.empty()) return;
  // Decided before the text grows: a person reading further up stays there.
  const bool follow = AtEnd();
  Send(*view_, Sci::SCI_SETREADONLY, 0);
  // Deleted rather than cleared: clearing frees the buffers, and making
  // room for megabytes again cost more than the whole rest of a render.
  if (change.afresh) Send(*view_, Sci::SCI_DELETERANGE, 0, Send(*view_, Sci::SCI_GETLENGTH));
  MakeRoom(change.note.size() + change.text.size());
  Append(change.note);
  Append(change.text);
  Send(*view_, Sci::SCI_SETREADONLY, 1);
  if (follow) ScrollToEnd();
}

// The text grows to the console's bound and stays near it; room for all of
// it is made once, rather than the buffers regrowing (a copy of the whole
// text each time) while output arrives.
void ConsolePane::MakeRoom(size_t added) {
  const size_t size = static_cast<size_t>(Send(*view_, Sci::SCI_GETLENGTH)) + added;
  if (size <= room_) return;
  room_ = std::max(size, size > kRenderBytes ? kLargestText : size_t{0});
  Send(*view_, Sci::SCI_ALLOCATE, room_);
}

void ConsolePane::Append(std::string_view text) {
  if (text.empty()) return;
  view_->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.data());
}

bool ConsolePane::AtEnd() const {
  QsciScintilla& view = *view_;
  const long first = Send(view, Sci::SCI_GETFIRSTVISIBLELINE);
  const long on_screen = std::max(1L, Send(view, Sci::SCI_LINESONSCREEN));
  return first + on_screen >= TextLines(view);
}

// The caret stays where it is, so a selection the person is making survives
// the output that arrives meanwhile.
void ConsolePane::ScrollToEnd() {
  QsciScintilla& view = *view_;
  const long on_screen = std::max(1L, Send(view, Sci::SCI_LINESONSCREEN));
  Send(view, Sci::SCI_SETFIRSTVISIBLELINE,
       static_cast<unsigned long>(std::max(0L, TextLines(view) - on_screen)));
}

std::string ConsolePane::ShownText() const {
  QsciScintilla& view = *view_;
  const long length = Send(view, Sci::SCI_GETLENGTH);
  const auto* bytes = reinterpret_cast<const char*>(Send(view, Sci::SCI_GETCHARACTERPOINTER));
  return bytes ? std::string(bytes, static_cast<size_t>(length)) : std::string();
}

int ConsolePane::InitialHeight() const {
  const long line_height = Send(*view_, Sci::SCI_TEXTHEIGHT, 0);
  // Room for the horizontal bar too, which a long line brings.
  const int frame = view_->frameWidth() * 2 + view_->horizontalScrollBar()->sizeHint().height();
  return caption_->sizeHint().height() + static_cast<int>(line_height) * kInitialLines + frame +
         input_->sizeHint().height();
}
