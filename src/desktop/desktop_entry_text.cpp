/*
 * Converts between plain strings and the text of desktop entries in two layers: escaping covers a
 * whole value, quoting covers one argument inside an Exec value. A writer quotes first and escapes
 * the finished line; a reader unescapes first and splits afterwards. The converters do not test
 * their input, so a caller that needs valid entry text asks IsEntryText itself.
 */
#include "desktop/desktop_entry_text.hpp"

#include <cstdint>

namespace bramble::desktop {

std::string EscapeValue(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\':
        text += "\\\\";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\r':
        text += "\\r";
        break;
      case ' ':
        // A reader drops blanks after the "=", so a leading one is escaped.
        text += i == 0 ? "\\s" : " ";
        break;
      default:
        text += c;
    }
  }
  return text;
}

std::string UnescapeValue(std::string_view text) {
  std::string value;
  value.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has no partner and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      value += text[i];
      continue;
    }
    switch (text[i + 1]) {
      case '\\':
        value += '\\';
        break;
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      case 'r':
        value += '\r';
        break;
      case 's':
        value += ' ';
        break;
      default:
        value += '\\';
        value += text[i + 1];
    }
    // Steps over the second character of the pair, so an escaped backslash followed by "n" gives a
    // backslash and an "n", not a line feed.
    ++i;
  }
  return value;
}

std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    // The percent sign is doubled instead of taking a backslash: 5%$ becomes "5%%\$", quotes
    // included.
    if (c == '%') quoted += '%';
  }
  quoted += '"';
  return quoted;
}

namespace {

// "%%" is a literal percent sign; any other "%x" is a field code and stays.
std::string LiteralPercents(const std::string& word) {
  // Pairs are taken from the left: "%%f" gives "%f", and "%%%f" gives "%%f".
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    out += word[i];
    if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') ++i;
  }
  return out;
}

bool IsEscapable(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

}  // namespace

// For example, "/opt/a b" %f with its quotes gives the two words /opt/a b and %f. Empty quotes
// give an empty word; a line of blanks gives an empty list, not nullopt.
std::optional<std::vector<std::string>> SplitExecLine(std::string_view exec) {
  std::vector<std::string> words;
  size_t i = 0;
  while (true) {
    while (i < exec.size() && exec[i] == ' ') ++i;
    if (i == exec.size()) break;
    std::string word;
    if (exec[i] == '"') {
      ++i;
      bool closed = false;
      while (i < exec.size()) {
        const char c = exec[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Before any other character a backslash stands for itself, and both characters are kept.
        if (c == '\\' && i < exec.size() && IsEscapable(exec[i])) {
          word += exec[i++];
        } else {
          word += c;
        }
      }
      if (!closed) return std::nullopt;
      if (i < exec.size() && exec[i] != ' ') return std::nullopt;
    } else {
      while (i < exec.size() && exec[i] != ' ') {
        if (exec[i] == '"') return std::nullopt;
        word += exec[i++];
      }
    }
    words.push_back(LiteralPercents(word));
  }
  return words;
}

bool IsEntryText(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\n' && c != '\t' && c != '\r') || c == 0x7F) return false;
      ++i;
      continue;
    }
    size_t length = 0;
    uint32_t code = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    // Tested before the following bytes are read, so a sequence cut off by the end of the text is
    // refused without reading past it.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends as
      // 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and numbers past Unicode are no UTF-8.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length. C0 AF decodes to 0x2F, below the 0x80 that two
    // bytes must reach, and is refused.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace bramble::desktop
