#pragma once
// A role of the main form: what a controller shows a person besides the
// pages. The status bar, the title, the SmartRef line that follows the
// source caret, and the view sink that the window renders from.
#include <string>
#include <string_view>

#include "common/view_sink.hpp"

namespace bramble {

// The four panels of the status bar, left to right.
enum class StatusPanel : int { kCaret, kModified, kInsert, kHint };
constexpr int kStatusPanelCount = 4;

class StatusFeedback {
 public:
  virtual void SetStatusText(StatusPanel panel, std::string text) = 0;
  // What a panel shows now: a controller clearing its own hint leaves
  // another's standing.
  virtual const std::string& StatusText(StatusPanel panel) const = 0;
  // The caret panel for the active page, without a SmartRef lookup: for a
  // caret on any page but the source, and for a source caret that only
  // follows the page on the screen.
  virtual void UpdateCaretPanel() = 0;
  // The Source Code caret moved (a key, the mouse, a jump, a find, a load,
  // a snippet, an Undo): the caret panel follows, then the SmartRef line
  // when Auto SmartRef is checked. Every such move ends here, so none can
  // forget the lookup.
  virtual void CaretMoved() = 0;
  // "Auto SmartRef" or "Also Check for Keywords" changed state, by a click
  // or by reading or resetting the project settings: the SmartRef panels
  // follow the boxes and a lookup runs.
  virtual void SmartRefSettingsChanged() = 0;
  // The window title for a project shown under name ("Test.java").
  virtual void ShowProjectName(std::string_view name) = 0;
  // Tells the window that part changed.
  virtual void Notify(ViewPart part) = 0;

 protected:
  ~StatusFeedback() = default;
};

}  // namespace bramble
