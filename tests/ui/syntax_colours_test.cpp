// The syntax colours on the real pages: what the lexers make of a source
// and an applet page, read back style by style from the editor as it
// paints, the page's colours re-deriving them, a long line keeping the
// page's own styles, and the "Syntax Colours" box of the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/syntax_palette.hpp"
#include "ui/long_line_layout.hpp"
#include "ui/project_settings_widget.hpp"
#include "ui/scintilla_page.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

using editor::PaletteFor;
using editor::SyntaxPalette;
using editor::SyntaxRole;
using editor::SyntaxStyle;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kYellow{255, 255, 0};

// How the editor shows the character at position: its style's colour,
// weight and slant.
SyntaxStyle LookAt(const ScintillaPage& page, int64_t position) {
  const auto style = static_cast<unsigned long>(
      page.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
  const long bgr = page.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style);
  return {{static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>((bgr >> 8) & 0xFF),
           static_cast<uint8_t>((bgr >> 16) & 0xFF)},
          page.SendScintilla(QsciScintillaBase::SCI_STYLEGETBOLD, style) != 0,
          page.SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, style) != 0};
}

// What a reader expects a piece of the text to look like: the first
// occurrence of text (after the one before it in the list, if several)
// in role, or in the plain style.
struct Expected {
  std::string text;
  std::optional<SyntaxRole> role;
};

class SyntaxPageTest : public ::testing::Test {
 protected:
  // A page as the window makes the one of page, shown at a normal size.
  ScintillaPage& Make(PageId page_id, Rgb foreground = kBlack, Rgb background = kWhite) {
    page = std::make_unique<ScintillaPage>(RowOf(page_id).keys);
    page->SetKeywords({"class", "int", "char", "return", "public", "void"});
    page->SetColors(foreground, background);
    page->SetSyntaxColors(true);
    page->resize(800, 600);
    page->show();
    return *page;
  }
  void Paint() {
    QCoreApplication::processEvents();
    page->Repaint();
  }
  // Every character of each expected piece looks as its role says on the
  // palette of the page's colours.
  void ExpectLooks(const std::string& text, const std::vector<Expected>& pieces,
                   const SyntaxPalette& palette) {
    size_t from = 0;
    for (const Expected& piece : pieces) {
      const size_t at = text.find(piece.text, from);
      ASSERT_NE(at, std::string::npos) << piece.text;
      const SyntaxStyle want = piece.role ? palette[*piece.role] : palette.plain;
      for (size_t i = at; i < at + piece.text.size(); ++i) {
        const SyntaxStyle got = LookAt(*page, static_cast<int64_t>(i));
        ASSERT_EQ(got, want) << "'" << piece.text << "' at " << i - at;
      }
      from = at + piece.text.size();
    }
  }
  bool AllPlain(const SyntaxPalette& palette) {
    for (int64_t i = 0; i < page->Length(); ++i) {
      if (!(LookAt(*page, i) == palette.plain)) return false;
    }
    return true;
  }

  std::unique_ptr<ScintillaPage> page;
};

// A source with what a beginner gets wrong: a string without its closing
// quote ends at the line's end, and the lines after it read as code again;
// a block comment that is never closed takes every line after it.
const std::string kSource =
    "/** Counts the paints.\r\n"
    " * @param n how many */\r\n"
    "public class Demo {\r\n"
    "  String s = \"no end;\r\n"
    "  int n = 42;\r\n"
    "  char c = 'x';\r\n"
    "  @Override\r\n"
    "  public void paint() { return; } // done\r\n"
    "  /* never closed\r\n"
    "  int lost = 2;\r\n"
    "}\r\n";

const std::vector<Expected> kSourceLooks = {
    {"/** Counts the paints.", SyntaxRole::kJavadoc},
    {"@param", SyntaxRole::kJavadocTag},
    {" n how many */", SyntaxRole::kJavadoc},
    {"public", SyntaxRole::kKeyword},
    {"class", SyntaxRole::kKeyword},
    {"Demo", std::nullopt},
    {"{", SyntaxRole::kOperator},
    {"String", std::nullopt},
    {"\"no end;", SyntaxRole::kUnclosedString},
    {"int", SyntaxRole::kKeyword},
    {"n", std::nullopt},
    {"=", SyntaxRole::kOperator},
    {"42", SyntaxRole::kNumber},
    {";", SyntaxRole::kOperator},
    {"char", SyntaxRole::kKeyword},
    {"'x'", SyntaxRole::kCharacter},
    {"@Override", SyntaxRole::kAnnotation},
    {"public", SyntaxRole::kKeyword},
    {"paint", std::nullopt},
    {"return", SyntaxRole::kKeyword},
    {"// done", SyntaxRole::kComment},
    {"/* never closed\r\n  int lost = 2;\r\n}\r\n", SyntaxRole::kComment},
};

TEST_F(SyntaxPageTest, ASourceShowsWhatAReaderExpectsAfterAnUnclosedStringAndComment) {
  for (const auto& [foreground, background] :
       std::vector<std::pair<Rgb, Rgb>>{{kBlack, kWhite}, {kWhite, kNavy}}) {
    SCOPED_TRACE(std::to_string(background.blue));
    Make(PageId::kSource, foreground, background).Load(kSource);
    Paint();
    ExpectLooks(kSource, kSourceLooks, PaletteFor(foreground, background));
  }
}

TEST_F(SyntaxPageTest, AnAppletPageShowsItsTagsAttributesAndValues) {
  const std::string html =
      "<HTML>\r\n"
      "<!-- the applet -->\r\n"
      "<APPLET CODE=\"Demo.class\" WIDTH=200 height='100'>\r\n"
      "<PARAM NAME=greeting VALUE=\"hi there\">\r\n"
      "</APPLET> fish &amp; chips\r\n"
      "</HTML>\r\n";
  Make(PageId::kHtml, kBlack, kYellow).Load(html);
  Paint();
  ExpectLooks(html,
              {
                  {"<HTML>", SyntaxRole::kTag},
                  {"<!-- the applet -->", SyntaxRole::kComment},
                  {"<APPLET", SyntaxRole::kTag},
                  {"CODE", SyntaxRole::kAttribute},
                  {"\"Demo.class\"", SyntaxRole::kValue},
                  {"WIDTH", SyntaxRole::kAttribute},
                  {"200", SyntaxRole::kValue},
                  {"height", SyntaxRole::kAttribute},
                  {"'100'", SyntaxRole::kValue},
                  {">", SyntaxRole::kTag},
                  {"<PARAM", SyntaxRole::kTag},
                  {"NAME", SyntaxRole::kAttribute},
                  {"greeting", SyntaxRole::kValue},
                  {"VALUE", SyntaxRole::kAttribute},
                  {"\"hi there\"", SyntaxRole::kValue},
                  {"</APPLET>", SyntaxRole::kTag},
                  {" fish ", std::nullopt},
                  {"&amp;", SyntaxRole::kEntity},
                  {"</HTML>", SyntaxRole::kTag},
              },
              PaletteFor(kBlack, kYellow));
}

TEST_F(SyntaxPageTest, TheBoxOffShowsOneStyleAndOnColoursAgain) {
  Make(PageId::kSource).Load(kSource);
  Paint();
  page->SetSyntaxColors(false);
  Paint();
  const SyntaxPalette palette = PaletteFor(kBlack, kWhite);
  EXPECT_TRUE(AllPlain(palette));
  for (int64_t i = 0; i < page->Length(); ++i) {
    ASSERT_EQ(page->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i)),
              0)
        << i;
  }
  page->SetSyntaxColors(true);
  Paint();
  ExpectLooks(kSource, kSourceLooks, palette);
}

TEST_F(SyntaxPageTest, APageWithoutALanguageStaysPlain) {
  for (PageId plain : {PageId::kErrors, PageId::kLogbook}) {
    Make(plain).Load(kSource);
    Paint();
    EXPECT_TRUE(AllPlain(PaletteFor(kBlack, kWhite))) << static_cast<int>(plain);
  }
}

TEST_F(SyntaxPageTest, NewPageColoursDeriveTheStylesAnew) {
  Make(PageId::kSource).Load(kSource);
  Paint();
  for (const auto& [foreground, background] : std::vector<std::pair<Rgb, Rgb>>{
           {kWhite, kBlack}, {kBlack, kYellow}, {kWhite, Rgb{128, 128, 128}}}) {
    page->SetColors(foreground, background);
    Paint();
    ExpectLooks(kSource, kSourceLooks, PaletteFor(foreground, background));
  }
}

TEST_F(SyntaxPageTest, OpeningStylesOnlyWhatIsShownAndAFarJumpIsColouredAfterwards) {
  const std::string line = "  int value = compute(42); // twice\r\n";
  std::string text;
  while (text.size() < 4'000'000) text += line;
  Make(PageId::kSource).Load(text);
  Paint();
  auto styled = [&] { return page->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED); };
  EXPECT_GT(styled(), 0);
  EXPECT_LT(styled(), 100'000);
  // The paint at the end shows the text at once and leaves the megabytes
  // before it to idle time, never styling past the view.
  page->SetSelection(page->Length() - 10, 0);
  page->ScrollCaretIntoView();
  Paint();
  const int64_t last_keyword = page->Length() - static_cast<int64_t>(line.size()) + 2;
  EXPECT_LT(styled(), last_keyword - 100'000);
  const SyntaxStyle keyword = PaletteFor(kBlack, kWhite)[SyntaxRole::kKeyword];
  EXPECT_TRUE(QTest::qWaitFor([&] { return LookAt(*page, last_keyword) == keyword; }, 20000));
  EXPECT_EQ(styled(), page->Length());
}

// One line longer than the page lays out with a lexer's styles.
std::string LongLine() {
  std::string line = "String s = \"";
  while (line.size() < 2 * long_line_layout::kLongLineBytes) line += "a long string ";
  return line + "\";";
}

TEST_F(SyntaxPageTest, ALongLineKeepsThePageItsOwnStylesUntilOrdinaryTextComes) {
  Make(PageId::kSource).Load("int a;\r\n" + LongLine() + "\r\nint b;\r\n");
  Paint();
  EXPECT_TRUE(page->LongLineLayoutOn());
  EXPECT_EQ(page->SendScintilla(QsciScintillaBase::SCI_GETLEXER),
            QsciScintillaBase::SCLEX_CONTAINER);
  EXPECT_TRUE(AllPlain(PaletteFor(kBlack, kWhite)));
  // Segments one character long, as on any page with a long line.
  const int64_t in_line = 8 + 100;
  auto style_at = [&](int64_t at) {
    return page->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(at));
  };
  EXPECT_NE(style_at(in_line), style_at(in_line + 1));

  page->Load(kSource);
  Paint();
  EXPECT_FALSE(page->LongLineLayoutOn());
  ExpectLooks(kSource, kSourceLooks, PaletteFor(kBlack, kWhite));
}

TEST_F(SyntaxPageTest, PastingALongLineMakesThePagePlain) {
  Make(PageId::kSource).Load(kSource);
  Paint();
  page->SetSelection(page->Length(), 0);
  page->ReplaceSelection(LongLine() + "\r\n");
  Paint();
  EXPECT_TRUE(page->LongLineLayoutOn());
  EXPECT_TRUE(AllPlain(PaletteFor(kBlack, kWhite)));
}

// ---- the window ----

class SyntaxWindowTest : public WindowFixture {
 protected:
  QCheckBox* Box() const {
    return qobject_cast<QCheckBox*>(window->SettingsWidget()->Control(SettingField::kSyntaxColors));
  }
  long Lexer(PageId page) const {
    return window->Page(page)->SendScintilla(QsciScintillaBase::SCI_GETLEXER);
  }
};

TEST_F(SyntaxWindowTest, TheSettingsBoxTurnsTheColoursOffAndOnAndIsStored) {
  // The keywords come from the list beside the program, read at start-up.
  WriteFile(dir / "bramble.lst", "class\r\nint\r\n");
  const std::string source = "class Demo { int n = 1; }\r\n";
  OpenSource(source, "[EditorSettings]\nSyntaxColours=0\n");
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->text(), "Syntax Colours");
  EXPECT_FALSE(Box()->isChecked());
  for (PageId each : {PageId::kSource, PageId::kErrors, PageId::kHtml, PageId::kLogbook}) {
    EXPECT_EQ(Lexer(each), QsciScintillaBase::SCLEX_CONTAINER) << static_cast<int>(each);
  }

  window->Form().PageControlChange(PageId::kSettings);
  // A check box takes clicks on its indicator and caption only.
  QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(8, Box()->height() / 2));
  EXPECT_TRUE(Box()->isChecked());
  EXPECT_TRUE(window->Form().Project().Modified());
  EXPECT_EQ(Lexer(PageId::kSource), QsciScintillaBase::SCLEX_CPP);
  EXPECT_EQ(Lexer(PageId::kHtml), QsciScintillaBase::SCLEX_HTML);
  EXPECT_EQ(Lexer(PageId::kErrors), QsciScintillaBase::SCLEX_CONTAINER);
  EXPECT_EQ(Lexer(PageId::kLogbook), QsciScintillaBase::SCLEX_CONTAINER);

  window->Form().PageControlChange(PageId::kSource);
  Source()->Repaint();
  const SyntaxPalette palette = PaletteFor(kBlack, kWhite);
  EXPECT_EQ(LookAt(*Source(), static_cast<int64_t>(source.find("class"))),
            palette[SyntaxRole::kKeyword]);
  EXPECT_EQ(LookAt(*Source(), static_cast<int64_t>(source.find("int"))),
            palette[SyntaxRole::kKeyword]);
  EXPECT_EQ(LookAt(*Source(), static_cast<int64_t>(source.find("Demo"))), palette.plain);

  window->Form().MenuClick("Save1");
  EXPECT_NE(ReadFile(dir / "Demo.jps").find("SyntaxColours=1"), std::string::npos);
}

}  // namespace
}  // namespace bramble::testing
