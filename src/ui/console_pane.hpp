#pragma once
// The Console pane under the pages: the caption "Console", a read-only
// view of what the started programs print (toolchain::Console), and under
// it the input line and Stop button of a program that reads its input. It follows
// the newest line unless the person has scrolled away from it, and renders
// at most once every kRenderDelayMs, so a program flooding its output never
// holds up typing.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "toolchain/console_text.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QsciScintilla;

class ConsolePane : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRenderDelayMs = 30;
  // The most text one render takes in (Scintilla takes in a slice this
  // large in a millisecond or two); the rest follows at the event loop's
  // next turn.
  static constexpr size_t kRenderBytes = size_t{256} << 10;
  // The most text the view holds: the console's, its note and a render.
  static constexpr size_t kLargestText = bramble::toolchain::ConsoleText::kTrimAboveBytes +
                                         bramble::toolchain::ConsoleText::kDroppedNote.size() +
                                         kRenderBytes;
  // About this many lines show at first; a person may drag it larger.
  static constexpr int kInitialLines = 4;

  explicit ConsolePane(const bramble::toolchain::ConsoleText& text, QWidget* parent = nullptr);

  // The console's text changed: it is shown within kRenderDelayMs, once
  // however often it changed meanwhile.
  void Changed();
  // Shows the text as it is now.
  void Render();

  // The height that shows the caption and kInitialLines lines.
  int InitialHeight() const;

  // What the input line and Stop do: a line typed and Enter, Ctrl+D in the
  // line, a click on Stop.
  struct ProgramHandlers {
    std::function<void(const std::string& line)> send_line;
    std::function<void()> close_input;
    std::function<void()> stop;
  };
  void SetProgramHandlers(ProgramHandlers handlers) { handlers_ = std::move(handlers); }
  // The input line and Stop are enabled while a program runs; a program
  // not seen before (newest) gives the input line the focus.
  void ShowProgram(bool running, uint64_t newest);

  QLineEdit* InputLine() const { return input_; }
  QPushButton* StopButton() const { return stop_; }

  QLabel* Caption() const { return caption_; }
  QsciScintilla* View() const { return view_; }
  // What the view shows, as its bytes.
  std::string ShownText() const;
  // Whether the last line is in view.
  bool AtEnd() const;
  // Whether the view shows all the console's text.
  bool CaughtUp() const { return shown_ == text_.Mark(); }

 private:
  void MakeRoom(size_t added);
  void Append(std::string_view text);
  void ScrollToEnd();

  const bramble::toolchain::ConsoleText& text_;
  QLabel* caption_ = nullptr;
  QsciScintilla* view_ = nullptr;
  QLineEdit* input_ = nullptr;
  QPushButton* stop_ = nullptr;
  ProgramHandlers handlers_;
  uint64_t focused_program_ = 0;
  QTimer render_timer_;
  bramble::toolchain::ConsoleMark shown_;
  size_t room_ = 0;  // what the view's buffers were last made to hold
};
