#pragma once
// The syntax colours of the text pages, derived from the two colours a
// person picked for the pages. Plain text keeps the chosen foreground, even
// where it is hard to read on the chosen background (the person's choice
// stands). Every coloured role is readable on the background, whatever it
// is: its contrast ratio to it (WCAG 2) is at least kMinimumContrast. On a
// mid-tone background that leaves only very dark or very light colours, so
// the roles are told apart by hue and by weight and slant as well (bold
// keywords and tags, italic comments).
#include <array>
#include <cstddef>
#include <span>

#include "common/pages.hpp"
#include "common/text_page.hpp"

namespace bramble::editor {

// What a piece of text is, as the colours tell it.
enum class SyntaxRole {
  kKeyword,
  kAnnotation,
  kString,
  kCharacter,
  kUnclosedString,  // a string or character without its closing quote
  kComment,
  kJavadoc,
  kJavadocTag,  // @param, @return, ... inside a Javadoc comment
  kNumber,
  kOperator,
  kTag,
  kAttribute,
  kValue,
  kEntity,
  kCount
};
inline constexpr size_t kSyntaxRoleCount = static_cast<size_t>(SyntaxRole::kCount);

struct SyntaxStyle {
  Rgb color;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const SyntaxStyle&, const SyntaxStyle&) = default;
};

struct SyntaxPalette {
  SyntaxStyle plain;  // the chosen foreground, upright, regular weight
  std::array<SyntaxStyle, kSyntaxRoleCount> roles;
  const SyntaxStyle& operator[](SyntaxRole role) const { return roles[static_cast<size_t>(role)]; }
};

// WCAG 2's level for ordinary text.
inline constexpr double kMinimumContrast = 4.5;

// WCAG 2's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Rgb color);
// WCAG 2's contrast ratio of two colours, 1 to 21, whichever is lighter.
double ContrastRatio(Rgb a, Rgb b);

// The syntax styles for text in foreground on background.
SyntaxPalette PaletteFor(Rgb foreground, Rgb background);

// The roles a page of language shows; none for kNone. A page's roles look
// different from one another on every background.
std::span<const SyntaxRole> RolesOf(SyntaxLanguage language);

}  // namespace bramble::editor
