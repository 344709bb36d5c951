#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "scanner/java_entry_api.hpp"

namespace bramble::scanner {
namespace {

// One token of Java text: a word (identifier, keyword or number) or one
// piece of punctuation ("..." is one). Comments and literals are no tokens:
// nothing in them can declare anything.
struct Token {
  std::string_view text;
  bool word = false;
};

bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes of a multi-byte character are letters as Java's identifiers allow.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || byte >= 0x80;
}

class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}

  // The next token; false at the end of the text.
  bool Next(Token& token) {
    while (SkipSpaceAndComments() && SkipLiteral()) {
    }
    if (at_ >= text_.size()) return false;
    const size_t begin = at_;
    if (IsWordByte(text_[at_])) {
      while (at_ < text_.size() && IsWordByte(text_[at_])) ++at_;
      token = {text_.substr(begin, at_ - begin), true};
      return true;
    }
    at_ += text_.substr(at_, 3) == "..." ? 3 : 1;
    token = {text_.substr(begin, at_ - begin), false};
    return true;
  }

 private:
  // Skips blanks, line breaks and comments; true when something is left.
  bool SkipSpaceAndComments() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
        ++at_;
      } else if (text_.substr(at_, 2) == "//") {
        const size_t end = text_.find_first_of("\r\n", at_);
        at_ = end == std::string_view::npos ? text_.size() : end;
      } else if (text_.substr(at_, 2) == "/*") {
        const size_t end = text_.find("*/", at_ + 2);
        at_ = end == std::string_view::npos ? text_.size() : end + 2;
      } else {
        return true;
      }
    }
    return false;
  }

  // Skips a string, text block or character literal at the position; true
  // when there was one (more may follow).
  bool SkipLiteral() {
    const char c = text_[at_];
    if (c != '"' && c != '\'') return false;
    if (text_.substr(at_, 3) == "\"\"\"") {
      at_ = EndOf(at_ + 3, "\"\"\"", false);
    } else {
      at_ = EndOf(at_ + 1, std::string_view(&text_[at_], 1), true);
    }
    return true;
  }

  // The position after the closing mark, escapes skipped; a literal that
  // one line cannot hold (a missing quote) ends at its line's end, as the
  // compiler reports it, so the rest of the text is read as code still.
  size_t EndOf(size_t from, std::string_view mark, bool one_line) const {
    for (size_t i = from; i < text_.size(); ++i) {
      if (text_[i] == '\\') {
        ++i;
      } else if (one_line && (text_[i] == '\r' || text_[i] == '\n')) {
        return i;
      } else if (text_.substr(i, mark.size()) == mark) {
        return i + mark.size();
      }
    }
    return text_.size();
  }

  std::string_view text_;
  size_t at_ = 0;
};

using Header = std::vector<Token>;

bool Is(const Header& tokens, size_t i, std::string_view text) {
  return i < tokens.size() && tokens[i].text == text;
}

// The header without its annotations (@Name, @a.b.Name, each with its
// arguments); "@interface" declares an annotation type and stays.
Header WithoutAnnotations(const Header& tokens) {
  Header kept;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!Is(tokens, i, "@") || Is(tokens, i + 1, "interface")) {
      kept.push_back(tokens[i]);
      continue;
    }
    ++i;  // the name, dotted
    while (Is(tokens, i + 1, ".") && i + 2 < tokens.size()) i += 2;
    if (!Is(tokens, i + 1, "(")) continue;
    int depth = 0;
    for (++i; i < tokens.size(); ++i) {
      if (tokens[i].text == "(") ++depth;
      if (tokens[i].text == ")" && --depth == 0) break;
    }
  }
  return kept;
}

// The last simple name of a dotted name starting at i.
std::string_view LastNameOf(const Header& tokens, size_t i) {
  std::string_view name = i < tokens.size() ? tokens[i].text : std::string_view();
  while (Is(tokens, i + 1, ".") && i + 2 < tokens.size()) {
    i += 2;
    name = tokens[i].text;
  }
  return name;
}

// A top-level type's header, up to its "{": whether it is a class that
// extends Applet or JApplet.
bool ExtendsApplet(const Header& header) {
  const Header tokens = WithoutAnnotations(header);
  const auto keyword =
      std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.text == "class"; });
  if (keyword == tokens.end()) return false;
  // The class's own type parameters may name bounds with "extends".
  int angles = 0;
  for (size_t i = static_cast<size_t>(keyword - tokens.begin()) + 1; i < tokens.size(); ++i) {
    const std::string_view text = tokens[i].text;
    if (text == "<") ++angles;
    if (text == ">") --angles;
    if (angles == 0 && text == "extends") {
      const std::string_view name = LastNameOf(tokens, i + 1);
      return name == "Applet" || name == "JApplet";
    }
  }
  return false;
}

// The parameter list's tokens (without the parentheses) declare one
// String[]: "String[] a", "String a[]", "String... a", with java.lang.
bool IsStringArrayParameter(const Header& parameter) {
  Header tokens;
  for (const Token& token : parameter) {
    if (token.text != "final") tokens.push_back(token);
  }
  size_t i = 0;
  if (Is(tokens, 0, "java") && Is(tokens, 1, ".") && Is(tokens, 2, "lang") && Is(tokens, 3, "."))
    i = 4;
  if (!Is(tokens, i, "String")) return false;
  const size_t rest = tokens.size() - i - 1;
  auto word_at = [&](size_t at) { return at < tokens.size() && tokens[at].word; };
  if (rest == 2 && Is(tokens, i + 1, "...") && word_at(i + 2)) return true;
  if (rest == 3 && Is(tokens, i + 1, "[") && Is(tokens, i + 2, "]") && word_at(i + 3)) return true;
  return rest == 3 && word_at(i + 1) && Is(tokens, i + 2, "[") && Is(tokens, i + 3, "]");
}

// A member's header, up to the "{" of its body: whether it is the main
// method a program starts from.
bool IsMainMethod(const Header& header) {
  const Header tokens = WithoutAnnotations(header);
  size_t i = 0;
  bool is_public = false;
  bool is_static = false;
  for (; i < tokens.size(); ++i) {
    const std::string_view text = tokens[i].text;
    if (text == "public") {
      is_public = true;
    } else if (text == "static") {
      is_static = true;
    } else if (text != "final" && text != "synchronized" && text != "strictfp") {
      break;
    }
  }
  if (!is_public || !is_static || !Is(tokens, i, "void") || !Is(tokens, i + 1, "main") ||
      !Is(tokens, i + 2, "(")) {
    return false;
  }
  const auto close = std::find_if(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 3, tokens.end(),
                                  [](const Token& t) { return t.text == ")"; });
  if (close == tokens.end()) return false;
  // Nothing but a throws clause may follow the parameters.
  if (close + 1 != tokens.end() && close[1].text != "throws") return false;
  return IsStringArrayParameter(Header(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 3, close));
}

// The header of the source's first declaration, up to its ";": the dotted
// name of a package declaration, else "".
std::string PackageOf(const Header& header) {
  const Header tokens = WithoutAnnotations(header);
  if (!Is(tokens, 0, "package")) return "";
  std::string name;
  for (size_t i = 1; i < tokens.size(); ++i) name += tokens[i].text;
  return name;
}

}  // namespace

JavaEntry ScanJavaEntry(std::string_view text) {
  JavaEntry entry;
  Tokens tokens(text);
  Token token;
  // The tokens since the last ";", "{" or "}" at the outermost two levels:
  // a type's header at level 0, a member's at level 1 (a type's body).
  Header header;
  int braces = 0;
  int parentheses = 0;
  bool first_declaration = true;
  while (tokens.Next(token)) {
    const std::string_view t = token.text;
    if (t == "(") ++parentheses;
    if (t == ")" && parentheses > 0) --parentheses;
    // Braces inside parentheses (an annotation's array, a lambda in an
    // argument) are no body.
    const bool body_brace = parentheses == 0 && (t == "{" || t == "}");
    const bool ends_header = body_brace || (parentheses == 0 && t == ";");
    if (!ends_header) {
      if (braces <= 1) header.push_back(token);
      continue;
    }
    if (t == ";" && braces == 0 && first_declaration) entry.package = PackageOf(header);
    if (t == "{" && braces == 0 && ExtendsApplet(header)) entry.applet = true;
    if (t == "{" && braces == 1 && IsMainMethod(header)) entry.main = true;
    if (braces == 0) first_declaration = false;
    if (t == "{") ++braces;
    if (t == "}" && braces > 0) --braces;
    header.clear();
  }
  return entry;
}

}  // namespace bramble::scanner
