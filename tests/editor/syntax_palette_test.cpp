// The syntax colours derived from a page's two colours: readable on every
// pair of the Project Settings grid, and told apart from one another.
#include "editor/syntax_palette.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "project/project_settings.hpp"

namespace bramble::testing {
namespace {

using editor::ContrastRatio;
using editor::kMinimumContrast;
using editor::PaletteFor;
using editor::RolesOf;
using editor::SyntaxPalette;
using editor::SyntaxRole;
using editor::SyntaxStyle;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// The sixteen colours of the grid, and the button face the pages show for
// an index of 16 to 255.
std::vector<Rgb> PageColors() {
  std::vector<Rgb> colors;
  for (int index = 0; index < 16; ++index) colors.push_back(*EditorColor(index));
  colors.push_back(kButtonFace);
  return colors;
}

std::string Name(Rgb c) {
  return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
         std::to_string(c.blue) + ")";
}

// CIE L*a*b* distance (1976) of two sRGB colours: about 2 is the smallest
// difference a person sees side by side, 20 and more reads as another colour.
double ColorDistance(Rgb x, Rgb y) {
  struct Lab {
    double l, a, b;
  };
  auto lab = [](Rgb c) {
    auto linear = [](uint8_t v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.red), g = linear(c.green), b = linear(c.blue);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return Lab{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  };
  const Lab p = lab(x), q = lab(y);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

bool SameWeightAndSlant(const SyntaxStyle& a, const SyntaxStyle& b) {
  return a.bold == b.bold && a.italic == b.italic;
}

TEST(ContrastRatioTest, FollowsWcagTwo) {
  struct Case {
    Rgb a, b;
    double ratio;
  };
  const Case cases[] = {
      {kBlack, kWhite, 21.0},
      {kWhite, kBlack, 21.0},
      {{128, 128, 128}, {128, 128, 128}, 1.0},
      // The well-known pair just below the level for ordinary text.
      {{119, 119, 119}, kWhite, 4.48},
      {{0, 0, 255}, kWhite, 8.59},
      {{255, 0, 0}, kWhite, 4.00},
      {{0, 128, 128}, kBlack, 4.40},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << Name(c.a) << " on " << Name(c.b);
  }
}

TEST(SyntaxPaletteTest, EveryRoleIsReadableOnEveryPairAndPlainTextKeepsTheForeground) {
  for (const Rgb foreground : PageColors()) {
    for (const Rgb background : PageColors()) {
      SCOPED_TRACE(Name(foreground) + " on " + Name(background));
      const SyntaxPalette palette = PaletteFor(foreground, background);
      // Also where the person's own pair is unreadable (white on yellow,
      // one colour on itself): the choice stands for plain text.
      EXPECT_EQ(palette.plain, (SyntaxStyle{foreground, false, false}));
      for (size_t role = 0; role < editor::kSyntaxRoleCount; ++role) {
        EXPECT_GE(ContrastRatio(palette.roles[role].color, background), kMinimumContrast)
            << "role " << role << " " << Name(palette.roles[role].color);
      }
    }
  }
}

TEST(SyntaxPaletteTest, TheRolesOfAPageAreToldApartOnEveryBackground) {
  // What a reader scans for differs in weight or slant, whatever hues the
  // background leaves: keywords and tags from strings, values and comments.
  const std::vector<std::pair<SyntaxRole, SyntaxRole>> by_weight_or_slant = {
      {SyntaxRole::kKeyword, SyntaxRole::kString},    {SyntaxRole::kKeyword, SyntaxRole::kComment},
      {SyntaxRole::kString, SyntaxRole::kComment},    {SyntaxRole::kString, SyntaxRole::kJavadoc},
      {SyntaxRole::kTag, SyntaxRole::kAttribute},     {SyntaxRole::kTag, SyntaxRole::kComment},
      {SyntaxRole::kAttribute, SyntaxRole::kComment}, {SyntaxRole::kValue, SyntaxRole::kComment},
  };
  for (const Rgb background : PageColors()) {
    SCOPED_TRACE("on " + Name(background));
    const SyntaxPalette palette = PaletteFor(kBlack, background);
    for (const auto& [a, b] : by_weight_or_slant) {
      EXPECT_FALSE(SameWeightAndSlant(palette[a], palette[b]))
          << static_cast<int>(a) << " and " << static_cast<int>(b);
    }
    // Where the background leaves room for hues (black or white stand out
    // from it at 10 or more), roles of the same weight and slant differ in
    // colour as a person sees it; elsewhere at least in their values.
    const bool room =
        std::max(ContrastRatio(kBlack, background), ContrastRatio(kWhite, background)) >= 10;
    for (const SyntaxLanguage language : {SyntaxLanguage::kJava, SyntaxLanguage::kHtml}) {
      const auto roles = RolesOf(language);
      ASSERT_FALSE(roles.empty());
      for (size_t i = 0; i < roles.size(); ++i) {
        for (size_t j = i + 1; j < roles.size(); ++j) {
          const SyntaxStyle& a = palette[roles[i]];
          const SyntaxStyle& b = palette[roles[j]];
          SCOPED_TRACE(std::to_string(static_cast<int>(roles[i])) + " and " +
                       std::to_string(static_cast<int>(roles[j])));
          EXPECT_NE(a, b);
          if (room && SameWeightAndSlant(a, b)) {
            EXPECT_GE(ColorDistance(a.color, b.color), 20) << Name(a.color) << Name(b.color);
          }
        }
      }
    }
  }
  EXPECT_TRUE(RolesOf(SyntaxLanguage::kNone).empty());
}

TEST(SyntaxPaletteTest, TheRolesFollowTheBackgroundAlone) {
  // Light text on a dark page, dark text on a light one, however the
  // person's foreground reads on it.
  for (const Rgb background : PageColors()) {
    const SyntaxPalette with_black = PaletteFor(kBlack, background);
    const SyntaxPalette with_white = PaletteFor(kWhite, background);
    EXPECT_EQ(with_black.roles, with_white.roles) << Name(background);
  }
  const double keyword_on_white =
      editor::RelativeLuminance(PaletteFor(kBlack, kWhite)[SyntaxRole::kKeyword].color);
  const double keyword_on_navy =
      editor::RelativeLuminance(PaletteFor(kWhite, {0, 0, 128})[SyntaxRole::kKeyword].color);
  EXPECT_LT(keyword_on_white, 0.2);
  EXPECT_GT(keyword_on_navy, 0.3);
}

}  // namespace
}  // namespace bramble::testing
