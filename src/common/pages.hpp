#pragma once
// The five pages of the main window, in tab order, how each text page's
// editor treats the keyboard, and the language whose syntax it colours.
#include <array>

namespace bramble {

enum class PageId : int { kSource, kErrors, kHtml, kLogbook, kSettings };
constexpr int kTextPageCount = 4;
constexpr int kPageCount = 5;

// The language a page's text is written in, for its syntax colours.
enum class SyntaxLanguage { kNone, kJava, kHtml };

struct PageBehaviour {
  bool read_only = false;
  bool tab_inserts = true;                        // false: Tab moves the focus
  bool enter_inserts = true;                      // false: Enter inserts nothing
  bool tab_stop = false;                          // reached by Tab from other controls
  bool line_numbers = false;                      // a margin of line numbers and bookmark marks
  SyntaxLanguage syntax = SyntaxLanguage::kNone;  // kNone: one colour for all text
};

struct PageRow {
  PageId id;
  const char* component;  // the tab's component name, as a language file names it
  const char* caption;    // built-in tab caption
  bool text_page;         // false: the Project Settings page
  PageBehaviour keys;     // text pages only
};

// clang-format off
inline constexpr std::array<PageRow, kPageCount> kPageTable = {{
    // read only, Tab inserts, Enter inserts, reached by Tab, line numbers, syntax
    {PageId::kSource, "SourceCodeTabSheet", "Source Code", true, {false, true, true, false, true, SyntaxLanguage::kJava}},
    {PageId::kErrors, "ErrorMessagesTabSheet", "Error Messages", true, {true, false, false, false, false}},
    {PageId::kHtml, "HTMLTabSheet", "HyperText Markup", true, {false, false, true, true, false, SyntaxLanguage::kHtml}},
    {PageId::kLogbook, "LogbookTabSheet", "Logbook", true, {false, true, true, false, false}},
    {PageId::kSettings, "ProjectSettingsTabSheet", "Project Settings", false, {}},
}};
// clang-format on

constexpr int PageIndex(PageId page) { return static_cast<int>(page); }
constexpr const PageRow& RowOf(PageId page) { return kPageTable[PageIndex(page)]; }
constexpr bool IsTextPage(PageId page) { return RowOf(page).text_page; }
// A text page a person may change: every text page that is not read only.
constexpr bool IsEditable(PageId page) { return IsTextPage(page) && !RowOf(page).keys.read_only; }

}  // namespace bramble
