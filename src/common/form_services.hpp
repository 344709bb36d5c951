#pragma once
// The seam between the subsystem controllers and the main form. A
// controller reaches the pages, the shared operations and the ports only
// through this interface; it never includes the shell. The main form
// (src/shell/main_form.hpp) implements it and owns the controllers.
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

  // ---- status bar, title, SmartRef ----
  virtual void SetStatusText(StatusPanel panel, std::string text) = 0;
  virtual void UpdateCaretPanel() = 0;
  virtual void UpdateInsertPanel() = 0;
  // The window title for a project shown under name ("Test.java").
  virtual void ShowProjectName(std::string_view name) = 0;
  // The SmartRef line for the word at the Source Code caret; callers run it
  // when AutoSmartRefChecked() holds.
  virtual void SmartRefLookup() = 0;
  virtual bool AutoSmartRefChecked() const = 0;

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
