#pragma once
// The text of the Console: what the started programs printed, as a person
// reads it (UTF-8 with "\n" line breaks), the last several megabytes of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bramble::toolchain {

// One program's way into the console: the bytes it printed become lines of
// display text. Each line is shown as UTF-8 when its bytes are valid UTF-8,
// else as Latin-1, as the pages decide for a whole text; CR LF, LF and a
// lone CR all end a line.
class OutputDecoder {
 public:
  enum class Flush {
    // More follows at once: only complete lines go out (and an unfinished
    // one that has grown too long to hold back).
    kCompleteLines,
    // Nothing more for now: the unfinished line goes out too, all but a
    // character whose bytes have not all arrived.
    kWhatIsThere,
    // The program has closed its output: everything goes out.
    kEnd,
  };

  // Appends the display text of what bytes add to the program's output.
  void Decode(std::string_view bytes, Flush flush, std::string& out);

 private:
  void Emit(std::string_view line, std::string& out) const;

  std::string unfinished_;
  bool after_cr_ = false;  // an LF right after it ends no second line
};

// Where a view of the console text has got to: the running counts of bytes
// the text has had appended and dropped from its front.
struct ConsoleMark {
  uint64_t dropped = 0;
  uint64_t appended = 0;
  friend bool operator==(const ConsoleMark&, const ConsoleMark&) = default;
};

// What a view that shows the text up to a mark does to show it as it is.
struct ConsoleCatchUp {
  // The text lost what the view shows (a Clear, a trim): the view empties
  // itself and shows note, then text. Otherwise it appends text.
  bool afresh = false;
  std::string_view note;
  std::string_view text;
  ConsoleMark mark;   // where the view is after it
  bool more = false;  // text is only the first part: catch up again for the rest
};

class ConsoleText {
 public:
  // The text keeps at least the last kKeptBytes of the output: once it
  // grows past kTrimAboveBytes, the front goes, at a line start, so that
  // trimming costs a copy of the kept part only every few megabytes.
  static constexpr size_t kKeptBytes = size_t{4} << 20;
  static constexpr size_t kTrimAboveBytes = size_t{8} << 20;
  // The line in front of a text that lost its front.
  static constexpr std::string_view kDroppedNote = "[Earlier output was not kept.]\n";

  // Appends display text from writer (any number naming the program).
  // When another writer than the last continues a line, its text starts on
  // a line of its own.
  void Append(uint64_t writer, std::string_view text);
  // Drops the whole text; what is appended afterwards starts a new one.
  void Clear();

  // The output kept (without the note).
  std::string_view Text() const { return text_; }
  // Whether the front of the output since the last Clear was dropped.
  bool Trimmed() const { return trimmed_; }
  ConsoleMark Mark() const { return {dropped_, appended_}; }
  // At most at_most bytes of text, ending after a line break where the
  // part holds one, else at a character's start.
  ConsoleCatchUp CatchUp(ConsoleMark shown, size_t at_most = SIZE_MAX) const;

 private:
  void Trim();

  std::string text_;
  uint64_t dropped_ = 0;
  uint64_t appended_ = 0;
  uint64_t last_writer_ = 0;
  bool trimmed_ = false;
};

}  // namespace bramble::toolchain
