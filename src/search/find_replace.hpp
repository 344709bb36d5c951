#pragma once
// The Search menu's Find, Find Next and Find and Replace, and the find and
// replace dialogs behind them. The dialogs are modeless and live as long
// as the window: their texts and options are kept here, and the window's
// dialogs show them, report every edit (so Find Next uses what the find
// dialog holds even while it is closed) and run the handlers below.
#include <cstdint>
#include <string>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"
#include "common/status_feedback.hpp"
#include "search/find_text.hpp"

namespace bramble::search {

namespace view {
// Whether the find dialog is shown, or its texts and options, changed;
// also when Find asks for it again while it is open (it comes to the
// front).
inline constexpr ViewPart kFindDialog{"search.find_dialog"};
inline constexpr ViewPart kReplaceDialog{"search.replace_dialog"};
}  // namespace view

// Which dialog sent a request: it decides which texts and options are used
// and on which pages the request acts.
enum class FindSender { kFindDialog, kReplaceDialog };
// The replace dialog's two replacing buttons.
enum class ReplaceButton { kReplace, kReplaceAll };

// The find dialog: the text to find, whole word, match case and the
// direction.
struct FindDialogState {
  std::string find_text;
  FindOptions options;
  // Find Next, as in every find dialog, waits for something to find.
  bool CanSearch() const { return !find_text.empty(); }
  friend bool operator==(const FindDialogState&, const FindDialogState&) = default;
};
// The replace dialog: no direction, its searches always run forward.
struct ReplaceDialogState {
  std::string find_text;
  std::string replace_text;
  bool match_case = false;
  bool whole_word = false;
  // Find Next, Replace and Replace All wait for something to find.
  bool CanSearch() const { return !find_text.empty(); }
  friend bool operator==(const ReplaceDialogState&, const ReplaceDialogState&) = default;
};

// The stop box's text when find_text was not found.
std::string NotFoundText(const std::string& find_text);

class FindReplace {
 public:
  FindReplace(PageAccess& pages, StatusFeedback& feedback, FormPorts& ports)
      : pages_(pages), feedback_(feedback), ports_(ports) {}

  CommandRows Commands();

  void Find1Click();            // shows the find dialog
  void FindNext1Click();        // the find dialog's last search again
  void FindandReplace1Click();  // shows the replace dialog
  // The Find Next button of either dialog.
  void FindDialogFind(FindSender sender);
  // The replace dialog's Replace and Replace All buttons.
  void ReplaceDialogReplace(ReplaceButton button);

  // ---- what the window's dialogs show and report ----
  const FindDialogState& FindDialog() const { return find_; }
  const ReplaceDialogState& ReplaceDialog() const { return replace_; }
  // A person edited a dialog's text or option; no view part follows, the
  // dialog shows the edit already.
  void SetFindDialog(FindDialogState state) { find_ = std::move(state); }
  void SetReplaceDialog(ReplaceDialogState state) { replace_ = std::move(state); }
  bool FindDialogShown() const { return find_shown_; }
  bool ReplaceDialogShown() const { return replace_shown_; }
  // The dialog was closed (Cancel, Escape, its close button).
  void FindDialogClosed();
  void ReplaceDialogClosed();

 private:
  // The page a request of sender acts on; nullopt: nothing happens.
  std::optional<PageId> TargetPage(FindSender sender) const;
  ScanPump Pump();

  PageAccess& pages_;
  StatusFeedback& feedback_;
  FormPorts& ports_;
  // Both dialogs start with Down set and every other option clear.
  FindDialogState find_;
  ReplaceDialogState replace_;
  bool find_shown_ = false;
  bool replace_shown_ = false;
};

}  // namespace bramble::search
