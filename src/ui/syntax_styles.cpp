#include "ui/syntax_styles.hpp"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qsciscintillabase.h>

#include <span>

#include "editor/syntax_palette.hpp"

namespace syntax_styles {
namespace {

using bramble::SyntaxLanguage;
using bramble::editor::SyntaxRole;
using Java = QsciLexerJava;
using Html = QsciLexerHTML;

struct Property {
  const char* name;
  const char* value;
};

// A word list of a lexer, by its index; nullptr words: the Java keywords
// of the keyword list.
struct WordSet {
  unsigned long index;
  const char* words;
};

struct LexerRow {
  SyntaxLanguage language;
  const char* lexer;
  std::span<const Property> properties;
  std::span<const WordSet> word_sets;
};

struct StyleRow {
  SyntaxLanguage language;
  int style;
  SyntaxRole role;
};

// Java's text blocks are the lexer's triple-quoted strings. Java has no
// preprocessor: a line starting with "#if" must not grey out the lines
// after it. No folding, so nothing is worked out beyond what is painted.
constexpr Property kJavaProperties[] = {
    {"lexer.cpp.triplequoted.strings", "1"},
    {"lexer.cpp.track.preprocessor", "0"},
    {"lexer.cpp.update.preprocessor", "0"},
    {"fold", "0"},
};

// The lexer takes "@Name" for one word; "^@" is its pattern for every word
// that starts with "@", which makes each annotation a word of the second
// list. The third list holds the tags a Javadoc comment knows.
constexpr WordSet kJavaWordSets[] = {
    {0, nullptr},
    {1, "^@"},
    {2,
     "author code deprecated docRoot exception hidden index inheritDoc link linkplain literal "
     "param provides return see serial serialData serialField since snippet summary "
     "systemProperty throws uses value version"},
};

constexpr Property kHtmlProperties[] = {
    {"fold", "0"},
};

// The lexer tells tags and attributes from the one list of the names it
// knows; a tag it does not know is one style from "<" to ">". The names of
// HTML 4 and 5, with those of APPLET and PARAM.
constexpr WordSet kHtmlWordSets[] = {
    {0,
     "a abbr acronym address applet area article aside audio b base basefont bdi bdo big "
     "blockquote body br button canvas caption center cite code col colgroup data datalist dd del "
     "details dfn dialog dir div dl dt em embed fieldset figcaption figure font footer form frame "
     "frameset h1 h2 h3 h4 h5 h6 head header hgroup hr html i iframe img input ins kbd label "
     "legend li link main map mark menu meta meter nav noframes noscript object ol optgroup option "
     "output p param picture pre progress q rp rt ruby s samp script search section select slot "
     "small source span strike strong style sub summary sup table tbody td template textarea "
     "tfoot th thead time title tr track tt u ul var video wbr "
     "accept accept-charset accesskey action align alink alt archive async autocomplete "
     "autofocus autoplay axis background bgcolor border cellpadding cellspacing char charoff "
     "charset checked cite class classid clear codebase codetype color cols colspan compact "
     "content contenteditable controls coords crossorigin datetime declare defer dir disabled "
     "download draggable enctype face for frameborder headers height hidden high href hreflang "
     "hspace http-equiv id integrity ismap lang language list loop low marginheight marginwidth "
     "max maxlength mayscript media method min multiple muted name nohref noresize noshade nowrap "
     "onblur onchange onclick ondblclick onfocus onkeydown onkeypress onkeyup onload onmousedown "
     "onmousemove onmouseout onmouseover onmouseup onreset onselect onsubmit onunload optimum "
     "pattern placeholder poster preload profile readonly rel required rev rows rowspan rules "
     "scheme scope scrolling selected shape size spellcheck src srcdoc standby start step "
     "tabindex target text translate type usemap valign value valuetype version vlink vspace "
     "width wrap"},
    // The declarations of "<!...>".
    {5, "ATTLIST DOCTYPE ELEMENT ENTITY NOTATION"},
};

constexpr LexerRow kLexers[] = {
    {SyntaxLanguage::kJava, "cpp", kJavaProperties, kJavaWordSets},
    {SyntaxLanguage::kHtml, "hypertext", kHtmlProperties, kHtmlWordSets},
};

// Each lexer style that is not plain text, and the role it shows. The
// lexer's other styles (identifiers, white space, a script's keywords and
// operators) keep the plain style.
constexpr StyleRow kStyles[] = {
    {SyntaxLanguage::kJava, Java::Keyword, SyntaxRole::kKeyword},
    {SyntaxLanguage::kJava, Java::KeywordSet2, SyntaxRole::kAnnotation},
    {SyntaxLanguage::kJava, Java::DoubleQuotedString, SyntaxRole::kString},
    {SyntaxLanguage::kJava, Java::TripleQuotedVerbatimString, SyntaxRole::kString},
    {SyntaxLanguage::kJava, Java::VerbatimString, SyntaxRole::kString},
    {SyntaxLanguage::kJava, Java::RawString, SyntaxRole::kString},
    {SyntaxLanguage::kJava, Java::SingleQuotedString, SyntaxRole::kCharacter},
    {SyntaxLanguage::kJava, Java::UnclosedString, SyntaxRole::kUnclosedString},
    {SyntaxLanguage::kJava, Java::Comment, SyntaxRole::kComment},
    {SyntaxLanguage::kJava, Java::CommentLine, SyntaxRole::kComment},
    {SyntaxLanguage::kJava, Java::CommentDoc, SyntaxRole::kJavadoc},
    // "///" starts a Markdown documentation comment.
    {SyntaxLanguage::kJava, Java::CommentLineDoc, SyntaxRole::kJavadoc},
    {SyntaxLanguage::kJava, Java::CommentDocKeyword, SyntaxRole::kJavadocTag},
    // A tag the list does not hold is still a tag.
    {SyntaxLanguage::kJava, Java::CommentDocKeywordError, SyntaxRole::kJavadocTag},
    {SyntaxLanguage::kJava, Java::Number, SyntaxRole::kNumber},
    // Digits with underscores or a suffix (1_000L) are literals of the lexer's own.
    {SyntaxLanguage::kJava, Java::UserLiteral, SyntaxRole::kNumber},
    {SyntaxLanguage::kJava, Java::Operator, SyntaxRole::kOperator},

    {SyntaxLanguage::kHtml, Html::Tag, SyntaxRole::kTag},
    {SyntaxLanguage::kHtml, Html::UnknownTag, SyntaxRole::kTag},
    {SyntaxLanguage::kHtml, Html::OtherInTag, SyntaxRole::kTag},
    {SyntaxLanguage::kHtml, Html::XMLTagEnd, SyntaxRole::kTag},
    {SyntaxLanguage::kHtml, Html::XMLStart, SyntaxRole::kTag},
    {SyntaxLanguage::kHtml, Html::XMLEnd, SyntaxRole::kTag},
    {SyntaxLanguage::kHtml, Html::SGMLDefault, SyntaxRole::kTag},
    {SyntaxLanguage::kHtml, Html::SGMLCommand, SyntaxRole::kTag},
    {SyntaxLanguage::kHtml, Html::SGMLParameter, SyntaxRole::kTag},
    {SyntaxLanguage::kHtml, Html::Attribute, SyntaxRole::kAttribute},
    {SyntaxLanguage::kHtml, Html::UnknownAttribute, SyntaxRole::kAttribute},
    {SyntaxLanguage::kHtml, Html::HTMLDoubleQuotedString, SyntaxRole::kValue},
    {SyntaxLanguage::kHtml, Html::HTMLSingleQuotedString, SyntaxRole::kValue},
    {SyntaxLanguage::kHtml, Html::HTMLValue, SyntaxRole::kValue},
    {SyntaxLanguage::kHtml, Html::HTMLNumber, SyntaxRole::kValue},
    {SyntaxLanguage::kHtml, Html::SGMLDoubleQuotedString, SyntaxRole::kValue},
    {SyntaxLanguage::kHtml, Html::SGMLSingleQuotedString, SyntaxRole::kValue},
    {SyntaxLanguage::kHtml, Html::Entity, SyntaxRole::kEntity},
    {SyntaxLanguage::kHtml, Html::SGMLEntity, SyntaxRole::kEntity},
    {SyntaxLanguage::kHtml, Html::HTMLComment, SyntaxRole::kComment},
    {SyntaxLanguage::kHtml, Html::SGMLComment, SyntaxRole::kComment},
    {SyntaxLanguage::kHtml, Html::JavaScriptComment, SyntaxRole::kComment},
    {SyntaxLanguage::kHtml, Html::JavaScriptCommentLine, SyntaxRole::kComment},
    {SyntaxLanguage::kHtml, Html::JavaScriptCommentDoc, SyntaxRole::kComment},
    {SyntaxLanguage::kHtml, Html::JavaScriptDoubleQuotedString, SyntaxRole::kString},
    {SyntaxLanguage::kHtml, Html::JavaScriptSingleQuotedString, SyntaxRole::kString},
    {SyntaxLanguage::kHtml, Html::JavaScriptUnclosedString, SyntaxRole::kString},
};

const LexerRow* LexerOf(SyntaxLanguage language) {
  for (const LexerRow& row : kLexers) {
    if (row.language == language) return &row;
  }
  return nullptr;
}

}  // namespace

long Bgr(bramble::Rgb color) { return color.red | (color.green << 8) | (color.blue << 16); }

void UseLexer(QsciScintillaBase& editor, SyntaxLanguage language,
              const std::string& java_keywords) {
  const LexerRow* lexer = LexerOf(language);
  // A lexer styles from the start of the text, or from the last edit, up
  // to what a paint shows: a jump far into a large text (the end, a match,
  // a scroll bar dragged down) would wait seconds for the lines before it.
  // The paint styles a few milliseconds' worth instead and shows the rest
  // plain, and Scintilla styles on towards the view in idle time until it
  // is coloured; never beyond the view. The page's own styles are cheap
  // and styled whole for each paint.
  editor.SendScintilla(
      QsciScintillaBase::SCI_SETIDLESTYLING,
      lexer ? QsciScintillaBase::SC_IDLESTYLING_TOVISIBLE : QsciScintillaBase::SC_IDLESTYLING_NONE);
  if (!lexer) {
    editor.SendScintilla(QsciScintillaBase::SCI_SETLEXER, QsciScintillaBase::SCLEX_CONTAINER);
  } else {
    editor.SendScintilla(QsciScintillaBase::SCI_SETLEXERLANGUAGE, 0UL, lexer->lexer);
    for (const Property& property : lexer->properties) {
      editor.SendScintilla(QsciScintillaBase::SCI_SETPROPERTY, property.name, property.value);
    }
    for (const WordSet& set : lexer->word_sets) {
      editor.SendScintilla(QsciScintillaBase::SCI_SETKEYWORDS, set.index,
                           set.words ? set.words : java_keywords.c_str());
    }
  }
  // Marks the whole text unstyled without touching it: the next paint
  // styles from the start to what it shows, and no further.
  editor.SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0UL);
}

void SetJavaKeywords(QsciScintillaBase& editor, const std::string& java_keywords) {
  const LexerRow* lexer = LexerOf(SyntaxLanguage::kJava);
  for (const WordSet& set : lexer->word_sets) {
    if (!set.words) {
      editor.SendScintilla(QsciScintillaBase::SCI_SETKEYWORDS, set.index, java_keywords.c_str());
    }
  }
}

void ApplyStyles(QsciScintillaBase& editor, SyntaxLanguage language, bramble::Rgb foreground,
                 bramble::Rgb background) {
  editor.SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, QsciScintillaBase::STYLE_DEFAULT,
                       Bgr(foreground));
  editor.SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_DEFAULT,
                       Bgr(background));
  // Every style as the default first: the page's font, plain text.
  editor.SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
  if (!LexerOf(language)) return;
  const bramble::editor::SyntaxPalette palette =
      bramble::editor::PaletteFor(foreground, background);
  for (const StyleRow& row : kStyles) {
    if (row.language != language) continue;
    const bramble::editor::SyntaxStyle& look = palette[row.role];
    const auto style = static_cast<unsigned long>(row.style);
    editor.SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, style, Bgr(look.color));
    editor.SendScintilla(QsciScintillaBase::SCI_STYLESETBOLD, style, look.bold ? 1L : 0L);
    editor.SendScintilla(QsciScintillaBase::SCI_STYLESETITALIC, style, look.italic ? 1L : 0L);
  }
}

std::string JavaKeywordText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.empty() || line.find_first_of(" \t\r\n\f\v") != std::string::npos) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

}  // namespace syntax_styles
