#include "toolchain/console_text.hpp"

#include <algorithm>

#include "common/line_breaks.hpp"

namespace bramble::toolchain {
namespace {

// An unfinished line is held back (for its own UTF-8 check) only up to this
// length; a program printing without line breaks still shows its output.
constexpr size_t kLongestHeldLine = 64 * 1024;

bool Continues(unsigned char c) { return (c & 0xC0) == 0x80; }

// How many bytes at the end of bytes begin a UTF-8 character whose other
// bytes have not arrived yet.
size_t UnfinishedCharacter(std::string_view bytes) {
  for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if (Continues(c)) continue;
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

void OutputDecoder::Emit(std::string_view line, std::string& out) const {
  if (IsValidUtf8(line)) {
    out.append(line);
    return;
  }
  // Latin-1: every byte is the character of the same number.
  for (const char byte : line) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      out += byte;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

void OutputDecoder::Decode(std::string_view bytes, Flush flush, std::string& out) {
  size_t at = 0;
  if (!bytes.empty()) {
    if (after_cr_ && bytes[0] == '\n') at = 1;
    after_cr_ = false;
  }
  for (size_t i = at; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\n' && c != '\r') continue;
    const std::string_view rest_of_line = bytes.substr(at, i - at);
    if (unfinished_.empty()) {
      Emit(rest_of_line, out);
    } else {
      unfinished_.append(rest_of_line);
      Emit(unfinished_, out);
      unfinished_.clear();
    }
    out += '\n';
    at = i + 1;
    if (c == '\r') {
      if (at == bytes.size()) {
        after_cr_ = true;
      } else if (bytes[at] == '\n') {
        i = at++;
      }
    }
  }
  unfinished_.append(bytes.substr(at));
  if (unfinished_.empty()) return;
  if (flush == Flush::kCompleteLines && unfinished_.size() <= kLongestHeldLine) return;
  const size_t held = flush == Flush::kEnd ? 0 : UnfinishedCharacter(unfinished_);
  Emit(std::string_view(unfinished_).substr(0, unfinished_.size() - held), out);
  unfinished_.erase(0, unfinished_.size() - held);
}

void ConsoleText::Append(uint64_t writer, std::string_view text) {
  if (text.empty()) return;
  if (writer != last_writer_ && !text_.empty() && text_.back() != '\n') {
    text_ += '\n';
    ++appended_;
  }
  last_writer_ = writer;
  // Once the text is large it will reach the trim: its room is made once,
  // for the largest it gets, instead of doubling past it.
  const size_t size = text_.size() + text.size();
  if (size > text_.capacity() && size > kKeptBytes) {
    text_.reserve(std::max(size, kTrimAboveBytes + kTrimAboveBytes / 16));
  }
  text_.append(text);
  appended_ += text.size();
  if (text_.size() > kTrimAboveBytes) Trim();
}

// The kept part starts at a line start, unless the line that runs past the
// cut is so long that starting after it would keep less than half of what
// is to be kept; then it starts at a character inside that line.
void ConsoleText::Trim() {
  size_t cut = text_.size() - kKeptBytes;
  if (text_[cut - 1] != '\n') {
    const size_t line_end = text_.find('\n', cut);
    if (line_end != std::string::npos && text_.size() - (line_end + 1) >= kKeptBytes / 2) {
      cut = line_end + 1;
    } else {
      while (cut < text_.size() && Continues(static_cast<unsigned char>(text_[cut]))) ++cut;
    }
  }
  text_.erase(0, cut);
  dropped_ += cut;
  trimmed_ = true;
}

void ConsoleText::Clear() {
  dropped_ = appended_;
  // The room a flood made goes with it.
  std::string().swap(text_);
  trimmed_ = false;
  last_writer_ = 0;
}

ConsoleCatchUp ConsoleText::CatchUp(ConsoleMark shown, size_t at_most) const {
  ConsoleCatchUp change{false, {}, text_, Mark()};
  if (shown.dropped == dropped_ && shown.appended >= dropped_ && shown.appended <= appended_) {
    change.text.remove_prefix(shown.appended - dropped_);
  } else {
    change.afresh = true;
    if (trimmed_) change.note = kDroppedNote;
  }
  if (change.text.size() <= at_most) return change;
  // npos + 1 is 0: no line break in the part.
  size_t part = change.text.substr(0, at_most).rfind('\n') + 1;
  if (part == 0) {
    part = at_most;
    while (part > 0 && Continues(static_cast<unsigned char>(change.text[part]))) --part;
  }
  change.mark.appended -= change.text.size() - part;
  change.text = change.text.substr(0, part);
  change.more = true;
  return change;
}

}  // namespace bramble::toolchain
