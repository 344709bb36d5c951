#pragma once
// The five pages of the main window, in tab order.
#include <array>

namespace bramble {

enum class PageId : int { kSource, kErrors, kHtml, kLogbook, kSettings };
constexpr int kTextPageCount = 4;
constexpr int kPageCount = 5;

// How a text page's editor treats the keyboard.
struct PageBehaviour {
  bool read_only = false;
  bool tab_inserts = true;    // false: Tab moves the focus
  bool enter_inserts = true;  // false: Enter inserts nothing
  bool tab_stop = false;      // reached by Tab from other controls
};

struct PageSpec {
  PageId id;
  const char* component;  // the tab's component name, as a language file names it
  const char* caption;    // built-in tab caption
  PageBehaviour keys;     // text pages only
};

inline constexpr std::array<PageSpec, kPageCount> kPageTable = {{
    // read only, Tab inserts, Enter inserts, reached by Tab
    {PageId::kSource, "SourceCodeTabSheet", "Source Code", {false, true, true, false}},
    {PageId::kErrors, "ErrorMessagesTabSheet", "Error Messages", {true, false, false, false}},
    {PageId::kHtml, "HTMLTabSheet", "HyperText Markup", {false, false, true, true}},
    {PageId::kLogbook, "LogbookTabSheet", "Logbook", {false, true, true, false}},
    {PageId::kSettings, "ProjectSettingsTabSheet", "Project Settings", {}},
}};

}  // namespace bramble
