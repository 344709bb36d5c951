#include "editor/syntax_palette.hpp"

#include <algorithm>
#include <cmath>

namespace bramble::editor {
namespace {

using R = SyntaxRole;

// How a role looks, before the background has its say: the hue as a fully
// saturated colour, how much of that saturation it keeps (comments are
// muted), and its weight and slant.
struct RoleLook {
  SyntaxRole role;
  Rgb hue;
  double saturation;
  bool bold;
  bool italic;
};

// One row per role, in enum order. The weights and slants alone keep the
// roles a reader scans for apart (keywords bold, comments italic, strings
// upright), also where the background leaves hardly any room for hue.
constexpr RoleLook kLooks[] = {
    {R::kKeyword, {0, 64, 255}, 1.0, true, false},       // blue
    {R::kAnnotation, {255, 128, 0}, 1.0, true, false},   // orange
    {R::kString, {0, 255, 0}, 1.0, false, false},        // green
    {R::kCharacter, {255, 255, 0}, 1.0, false, false},   // yellow
    {R::kUnclosedString, {255, 0, 0}, 1.0, true, true},  // red
    {R::kComment, {0, 255, 96}, 0.45, false, true},      // grey-green
    {R::kJavadoc, {0, 96, 255}, 0.6, false, true},       // grey-blue
    {R::kJavadocTag, {0, 96, 255}, 0.6, true, true},     // grey-blue
    {R::kNumber, {255, 0, 255}, 1.0, false, false},      // magenta
    {R::kOperator, {255, 48, 0}, 0.8, false, false},     // red-orange
    {R::kTag, {0, 64, 255}, 1.0, true, false},           // blue
    {R::kAttribute, {255, 96, 0}, 1.0, false, false},    // orange
    {R::kValue, {128, 0, 255}, 1.0, false, false},       // violet
    {R::kEntity, {255, 0, 192}, 1.0, true, false},       // magenta
};

constexpr bool LooksFollowEnum() {
  size_t i = 0;
  for (const RoleLook& look : kLooks) {
    if (static_cast<size_t>(look.role) != i++) return false;
  }
  return i == kSyntaxRoleCount;
}
static_assert(LooksFollowEnum(), "one look per role, in enum order");

constexpr SyntaxRole kJavaRoles[] = {
    R::kKeyword, R::kAnnotation, R::kString,     R::kCharacter, R::kUnclosedString,
    R::kComment, R::kJavadoc,    R::kJavadocTag, R::kNumber,    R::kOperator,
};
// The script of a page is coloured for its comments and strings.
constexpr SyntaxRole kHtmlRoles[] = {
    R::kTag, R::kAttribute, R::kValue, R::kEntity, R::kComment, R::kString,
};

struct LanguageRoles {
  SyntaxLanguage language;
  std::span<const SyntaxRole> roles;
};
constexpr LanguageRoles kLanguageRoles[] = {
    {SyntaxLanguage::kJava, kJavaRoles},
    {SyntaxLanguage::kHtml, kHtmlRoles},
};

// The contrast the roles aim at: WCAG's enhanced level where the background
// allows it with room to spare, else as much as it allows. Aiming just
// above the minimum on a mid-tone background keeps the roles as far from
// black (or white) as the minimum permits, so their hues still show.
constexpr double kAimedContrast = 7.0;
constexpr double kShareOfBest = 0.6;
constexpr double kLowestAim = kMinimumContrast + 0.05;

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t Encoded(double linear) {
  const double l = std::clamp(linear, 0.0, 1.0);
  const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::lround(c * 255));
}

struct Linear3 {
  double r, g, b;
};

double Luminance(const Linear3& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// The colour of hue (a saturated colour) whose luminance is luminance, as
// saturated as the gamut allows: the hue darkened, or mixed with white when
// even the hue itself is too dark.
Linear3 AtLuminance(Rgb hue, double luminance) {
  const Linear3 pure{Linear(hue.red), Linear(hue.green), Linear(hue.blue)};
  const double own = Luminance(pure);
  if (own >= luminance) {
    const double k = luminance / own;
    return {pure.r * k, pure.g * k, pure.b * k};
  }
  const double s = (1 - luminance) / (1 - own);
  return {1 - s + s * pure.r, 1 - s + s * pure.g, 1 - s + s * pure.b};
}

Rgb Encoded(const Linear3& c) { return {Encoded(c.r), Encoded(c.g), Encoded(c.b)}; }

// One 8-bit step of every channel towards black (darker) or white.
Rgb StepAway(Rgb color, bool darker) {
  auto step = [darker](uint8_t c) -> uint8_t {
    if (darker) return c > 0 ? static_cast<uint8_t>(c - 1) : c;
    return c < 255 ? static_cast<uint8_t>(c + 1) : c;
  };
  return {step(color.red), step(color.green), step(color.blue)};
}

}  // namespace

double RelativeLuminance(Rgb color) {
  return Luminance({Linear(color.red), Linear(color.green), Linear(color.blue)});
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SyntaxPalette PaletteFor(Rgb foreground, Rgb background) {
  const double back = RelativeLuminance(background) + 0.05;
  // Whichever of darker or lighter text can stand out more. On any
  // background one of them reaches at least 4.58 (with black or white),
  // which is why the minimum can always be kept.
  const double best_darker = back / 0.05;
  const double best_lighter = 1.05 / back;
  const bool darker = best_darker >= best_lighter;
  const double best = std::max(best_darker, best_lighter);
  const double aim = std::min(best, std::clamp(best * kShareOfBest, kLowestAim, kAimedContrast));
  const double luminance = darker ? back / aim - 0.05 : aim * back - 0.05;

  SyntaxPalette palette;
  palette.plain = {foreground, false, false};
  for (const RoleLook& look : kLooks) {
    const Linear3 vivid = AtLuminance(look.hue, luminance);
    const Linear3 muted{
        luminance + look.saturation * (vivid.r - luminance),
        luminance + look.saturation * (vivid.g - luminance),
        luminance + look.saturation * (vivid.b - luminance),
    };
    // Rounding to 8 bits may cost a little contrast; black and white
    // always have enough, so the steps end.
    Rgb color = Encoded(muted);
    while (ContrastRatio(color, background) < kMinimumContrast) color = StepAway(color, darker);
    palette.roles[static_cast<size_t>(look.role)] = {color, look.bold, look.italic};
  }
  return palette;
}

std::span<const SyntaxRole> RolesOf(SyntaxLanguage language) {
  for (const LanguageRoles& row : kLanguageRoles) {
    if (row.language == language) return row.roles;
  }
  return {};
}

}  // namespace bramble::editor
