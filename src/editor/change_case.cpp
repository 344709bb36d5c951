#include "editor/change_case.hpp"

#include "common/ascii.hpp"
namespace bramble::editor {
namespace {

// The vowels of the style conversion; Y counts as one.
constexpr bool IsStyleVowel(char c) {
  switch (ToAsciiLower(c)) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
      return true;
    default:
      return false;
  }
}

template <typename Map>
std::string EachCharacter(std::string_view text, Map map) {
  std::string result(text);
  for (char& c : result) c = map(c);
  return result;
}

}  // namespace

std::string UpperCase(std::string_view text) { return EachCharacter(text, ToAsciiUpper); }

std::string LowerCase(std::string_view text) { return EachCharacter(text, ToAsciiLower); }

std::string ProperCase(std::string_view text) {
  std::string result(text);
  // Judged by the character before, which no conversion turns into or out
  // of a letter; the first character has none before it.
  bool after_letter = false;
  for (char& c : result) {
    c = after_letter ? ToAsciiLower(c) : ToAsciiUpper(c);
    after_letter = IsAsciiLetter(c);
  }
  return result;
}

std::string InvertCase(std::string_view text) {
  return EachCharacter(text,
                       [](char c) { return IsAsciiUpper(c) ? ToAsciiLower(c) : ToAsciiUpper(c); });
}

std::string StyleCase(std::string_view text) {
  return EachCharacter(text, [](char c) {
    if (!IsAsciiLetter(c)) return c;
    return IsStyleVowel(c) ? ToAsciiLower(c) : ToAsciiUpper(c);
  });
}

CommandRows ChangeCase::Commands() {
  return {
      Row("Upper1", this, &ChangeCase::Upper1Click),
      Row("Lower1", this, &ChangeCase::Lower1Click),
      Row("Proper1", this, &ChangeCase::Proper1Click),
      Row("Invert1", this, &ChangeCase::Invert1Click),
      Row("Style1", this, &ChangeCase::Style1Click),
  };
}

void ChangeCase::Upper1Click() { Convert(UpperCase); }
void ChangeCase::Lower1Click() { Convert(LowerCase); }
void ChangeCase::Proper1Click() { Convert(ProperCase); }
void ChangeCase::Invert1Click() { Convert(InvertCase); }
void ChangeCase::Style1Click() { Convert(StyleCase); }

void ChangeCase::Convert(Conversion conversion) {
  const PageId active = pages_.ActivePage();
  if (!IsEditable(active)) return;
  TextPage& page = pages_.Page(active);
  if (page.SelLength() == 0) return;
  // An ordinary edit: the page's change marks the project modified and
  // refreshes the caret panel, and Undo takes it back.
  page.ReplaceSelection(conversion(page.SelText()));
}

}  // namespace bramble::editor
