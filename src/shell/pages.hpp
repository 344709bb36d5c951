#pragma once
// The five pages of the main window, in tab order.
#include <array>

namespace bramble {

enum class PageId : int { kSource, kErrors, kHtml, kLogbook, kSettings };
constexpr int kTextPageCount = 4;
constexpr int kPageCount = 5;

struct PageSpec {
  PageId id;
  const char* component;  // the tab's component name, as a language file names it
  const char* caption;    // built-in tab caption
};

inline constexpr std::array<PageSpec, kPageCount> kPageTable = {{
    {PageId::kSource, "SourceCodeTabSheet", "Source Code"},
    {PageId::kErrors, "ErrorMessagesTabSheet", "Error Messages"},
    {PageId::kHtml, "HTMLTabSheet", "HyperText Markup"},
    {PageId::kLogbook, "LogbookTabSheet", "Logbook"},
    {PageId::kSettings, "ProjectSettingsTabSheet", "Project Settings"},
}};

}  // namespace bramble
