#pragma once
// The ten bookmarks of the Source Code page: set and jumped to from the
// keyboard, moved with the lines added or removed above them, and the
// Bookmarks help command. The bookmarks themselves are kept with the
// project settings (they are stored in the .jps); this module owns the
// rules and the line count the tracker compares with.
#include <cstdint>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"
#include "common/status_feedback.hpp"
#include "project/settings_api.hpp"

namespace bramble::editor {

constexpr int kBookmarkCount = 10;  // the digits 0 to 9
constexpr int32_t kBookmarkNotSet = -1;

// The Bookmarks help form: a fixed text and an OK button, nothing to give
// and nothing to return.
struct BookmarkHelpResult {};
struct BookmarkHelpRequest {
  using Result = BookmarkHelpResult;
};

// Where a bookmark on 1-based line bookmark goes when a key press finds
// line_count lines after last_count at the previous one, the caret on the
// 0-based caret_line. Removed lines move only the bookmarks strictly below
// the caret's line; added lines move those from the line above the caret's
// on, since the caret then stands below the lines it added. A bookmark that
// is not set never moves; one moved below 0 counts as not set. The sum
// saturates at the ends of the 32-bit range, which a stored bookmark may
// reach.
int32_t MovedBookmark(int32_t bookmark, int32_t last_count, int32_t line_count, int caret_line);

class Bookmarks {
 public:
  Bookmarks(PageAccess& pages, StatusFeedback& feedback, FormPorts& ports,
            project::EditorSettings settings)
      : pages_(pages), feedback_(feedback), ports_(ports), settings_(settings) {
    settings_.WatchBookmarks([this] { ShowMarks(); });
  }
  Bookmarks(const Bookmarks&) = delete;
  Bookmarks& operator=(const Bookmarks&) = delete;

  CommandRows Commands();

  // The tracker starts from the source page's line count as the form starts.
  void Initialize();
  // The program replaced the source text; see ProjectState::SourceTextLoaded.
  void SourceTextLoaded();
  // The line count at the previous key press on the Source Code page.
  int32_t LastLineCount() const { return last_line_count_; }

  // Every key press on the Source Code page, before the key acts: moves the
  // bookmarks by the lines added or removed since the previous key press,
  // then refreshes the caret panel.
  void TrackLines();
  // Ctrl+Shift+digit: the bookmark of digit becomes the caret's line.
  void SetBookmark(int digit);
  // Ctrl+digit: the caret goes to the start of the bookmark's line (the
  // last line for one beyond it), the editor takes the focus and scrolls
  // to it. A bookmark that is not set does nothing.
  void JumpToBookmark(int digit);

  void Bookmarks1Click();

 private:
  // The source page's bookmark layer becomes the bookmarks as they stand:
  // each set one on its line with its digit. The page keeps the marks of
  // lines beyond its text, for a text that has them.
  void ShowMarks();

  PageAccess& pages_;
  StatusFeedback& feedback_;
  FormPorts& ports_;
  project::EditorSettings settings_;
  int32_t last_line_count_ = 0;
};

}  // namespace bramble::editor
