#pragma once
// SmartRef: a one-line reference under the Source Code editor for the word
// at the caret, and beside it a marker for a word the keyword list holds.
// The controller owns both lists and what the panels show; "Auto SmartRef"
// and "Also Check for Keywords" live in the project settings, which it
// reads through project/settings_api.hpp.
#include <string>
#include <string_view>

#include "common/page_access.hpp"
#include "common/status_feedback.hpp"
#include "editor/reference_lists.hpp"
#include "project/settings_api.hpp"

namespace bramble::editor {

namespace view {
// A field of SmartRefPanels that is on the screen changed.
inline constexpr ViewPart kSmartRef{"editor.smart_ref"};
// Only the keyword hint changed: nothing on the screen, unless the pointer
// rests on the keyword panel. It names the word at the caret, so it changes
// with nearly every key; apart from the panels, a keystroke repaints none
// of them.
inline constexpr ViewPart kSmartRefHint{"editor.smart_ref_hint"};
}  // namespace view

// What the window shows of SmartRef.
struct SmartRefPanels {
  std::string reference;     // SmartRefTextPanel, left-justified
  std::string keyword_mark;  // KeywordPanel: "*" or ""
  // KeywordPanel's hint, for status panel 4 while the pointer rests on it.
  std::string keyword_hint;
  bool panels_shown = true;         // SeparatorPanel and SmartRefPanel
  bool keyword_shown = true;        // KeywordSplitter and KeywordPanel
  bool keyword_box_enabled = true;  // "Also Check for Keywords" on the settings page
  friend bool operator==(const SmartRefPanels&, const SmartRefPanels&) = default;
};

// One lookup's result for a word.
struct SmartRefResult {
  std::string reference;
  bool keyword = false;
  std::string keyword_hint;
  friend bool operator==(const SmartRefResult&, const SmartRefResult&) = default;
};

// The lookup of word: its reference value, and with keyword_check whether
// it is a keyword. The hint names the lower-cased word either way.
SmartRefResult LookUpWord(const ReferenceLists& lists, std::string_view word, bool keyword_check);

class SmartRef {
 public:
  SmartRef(PageAccess& pages, StatusFeedback& feedback, project::EditorSettings settings)
      : pages_(pages), feedback_(feedback), settings_(settings) {}

  // The panels as the settings record says, and empty, as the form starts.
  void Initialize();
  // RefList and KeywordList from the files beside the executable.
  void LoadLists(std::string_view executable_path);

  const ReferenceLists& Lists() const { return lists_; }
  const SmartRefPanels& Panels() const { return panels_; }

  // Looks up the word at the Source Code caret and shows the result.
  void SmartRefLookup();
  // The source caret moved: the line follows it when Auto SmartRef is
  // checked, and waits for Ctrl+F1 otherwise.
  void CaretMoved();
  // One of the two boxes changed state: the panels and the keyword box
  // follow, then a lookup runs, whatever the state.
  void SmartRefSettingsChanged();

 private:
  void Show(SmartRefPanels next);

  PageAccess& pages_;
  StatusFeedback& feedback_;
  project::EditorSettings settings_;
  ReferenceLists lists_;
  SmartRefPanels panels_;
};

}  // namespace bramble::editor
