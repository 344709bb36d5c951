#pragma once
// The seam between the subsystem controllers and the main form. A
// controller reaches the pages, the shared operations and the ports only
// through this interface; it never includes the shell. The main form
// (src/shell/main_form.hpp) implements it and owns the controllers.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/dialogs.hpp"
#include "common/forms.hpp"
#include "common/ini_file.hpp"
#include "common/menu_model.hpp"
#include "common/pages.hpp"
#include "common/platform.hpp"
#include "common/text_page.hpp"
#include "common/toolbar_model.hpp"
#include "common/view_sink.hpp"

namespace bramble {

// The four panels of the status bar, left to right.
enum class StatusPanel : int { kCaret, kModified, kInsert, kHint };
constexpr int kStatusPanelCount = 4;

class FormServices {
 public:
  // ---- pages ----
  virtual TextPage& Page(PageId page) = 0;
  virtual const TextPage& Page(PageId page) const = 0;
  virtual PageId ActivePage() const = 0;
  // Makes page the active page and applies its command availability.
  virtual void PageControlChange(PageId page) = 0;

  // ---- project state ----
  // Marks the project modified; reset_compiled also clears Compiled.
  virtual void SetModified(bool reset_compiled) = 0;
  virtual void ClearModified() = 0;
  // The write-protection probe for path's folder: false when the folder can
  // be written, true when the person gave up.
  virtual bool IsWriteProtected(const std::string& path) = 0;
  // The unsaved-changes prompt (a Yes saves and updates the recent-file
  // list): true to go on, false when the person cancelled. A form that
  // keeps no project has nothing to ask about.
  virtual bool ConfirmSaveChanges() { return true; }

  // ---- the project's files, for the modules that build and run it ----
  // The source's path: "NoName.java" at start, a bare name after New, a
  // full path otherwise.
  virtual const std::string& ProjectPath() const = 0;
  // Writes a text page to path as Save writes it: the line breaks its file
  // had, all-or-nothing. Throws CannotCreateFile.
  virtual void WriteProjectPage(PageId page, const std::string& path) = 0;
  // Replaces a text page by a file as a project load does (line breaks to
  // CR LF, the file's style kept for the next save), reading it in pieces.
  // false when path names no regular file; the page is then unchanged.
  virtual bool LoadProjectPage(PageId page, const std::string& path) = 0;
  virtual bool Compiled() const = 0;

  // ---- status bar, title, SmartRef ----
  virtual void SetStatusText(StatusPanel panel, std::string text) = 0;
  // The caret panel for the active page, without a SmartRef lookup: for a
  // caret on any page but the source, and for a source caret that only
  // follows the page on the screen.
  virtual void UpdateCaretPanel() = 0;
  // The Source Code caret moved (a key, the mouse, a jump, a find, a load,
  // a snippet, an Undo): the caret panel follows, then the SmartRef line
  // when Auto SmartRef is checked. Every such move ends here, so none can
  // forget the lookup.
  virtual void CaretMoved() = 0;
  virtual void UpdateInsertPanel() = 0;
  // The window title for a project shown under name ("Test.java").
  virtual void ShowProjectName(std::string_view name) = 0;
  // "Auto SmartRef" or "Also Check for Keywords" changed state, by a click
  // or by reading or resetting the project settings: the SmartRef panels
  // follow the boxes and a lookup runs.
  virtual void SmartRefSettingsChanged() = 0;

  // The program replaced the whole Source Code text (a project opened,
  // created, restored or imported): the bookmark tracker takes the new
  // line count as its own, so the bookmarks stay as they came until the
  // person edits.
  virtual void SourceTextLoaded() = 0;

  // ---- menus and toolbar: the state the window mirrors ----
  virtual MenuModel& MenuState() = 0;
  virtual ToolbarModel& ToolbarState() = 0;
  virtual void Notify(ViewPart part) = 0;

  // ---- ports ----
  virtual IniFile& SettingsFile() = 0;
  virtual Dialogs& Boxes() = 0;
  virtual Forms& CommandForms() = 0;
  virtual Platform& Host() = 0;

 protected:
  ~FormServices() = default;
};

}  // namespace bramble
