#pragma once
// Edit › Change Case: five conversions of the selected text's letter case.
// Only the ASCII letters ever change; digits, punctuation, blanks, line
// breaks and every byte above 127 pass through as they are, so a UTF-8
// sequence is never touched.
#include <string>
#include <string_view>

#include "common/commands.hpp"
#include "common/page_access.hpp"

namespace bramble::editor {

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Every run of letters starts with a capital and goes on in lower case; a
// digit, an apostrophe or a line break ends a run.
std::string ProperCase(std::string_view text);
std::string InvertCase(std::string_view text);
// Consonants in upper case, vowels and Y in lower case.
std::string StyleCase(std::string_view text);

class ChangeCase {
 public:
  explicit ChangeCase(PageAccess& pages) : pages_(pages) {}

  CommandRows Commands();

  void Upper1Click();
  void Lower1Click();
  void Proper1Click();
  void Invert1Click();
  void Style1Click();

 private:
  using Conversion = std::string (*)(std::string_view);
  // Replaces the active page's selection by its conversion, on the pages a
  // person may change; elsewhere, or with nothing selected, nothing happens.
  void Convert(Conversion conversion);

  PageAccess& pages_;
};

}  // namespace bramble::editor
