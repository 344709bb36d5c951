#pragma once
// What a released key does in each of the four editors: one table of
// bindings per kind of page (key, modifiers, condition, action), tried in
// order; the first binding that matches is carried out.
#include <span>

#include "common/keys.hpp"
#include "common/page_access.hpp"
#include "editor/bookmarks.hpp"
#include "editor/page_status.hpp"
#include "editor/smart_ref.hpp"
#include "project/settings_api.hpp"

namespace bramble::editor {

// The modifiers a binding asks for, each exactly: no modifier means none of
// Shift, Ctrl and Alt and no mouse button; Ctrl means Ctrl alone.
enum class Modifiers { kNone, kCtrl, kCtrlShift, kOther };
Modifiers ModifiersOf(KeyStroke stroke);

class KeyBindings {
 public:
  KeyBindings(PageAccess& pages, project::EditorSettings settings, PageStatus& status,
              Bookmarks& bookmarks, SmartRef& smart_ref)
      : pages_(pages),
        settings_(settings),
        status_(status),
        bookmarks_(bookmarks),
        smart_ref_(smart_ref) {}

  // Carries out the first of page's bindings that matches the released
  // stroke; false when none matches.
  bool KeyReleased(PageId page, KeyStroke stroke);

 private:
  // One binding: the keys first .. last (a range, so the digits share a row),
  // the modifiers, a condition (nullptr: none) and the action, which is
  // given the page and the key's digit (0 for a key that is no digit).
  struct Binding {
    Key first;
    Key last;
    Modifiers modifiers;
    bool (KeyBindings::*condition)() const;
    void (KeyBindings::*action)(PageId page, int digit);
  };
  static const Binding kSourceBindings[];
  static const Binding kEditableBindings[];
  static const Binding kReadOnlyBindings[];
  static std::span<const Binding> BindingsOf(PageId page);

  bool AutoIndentApplies() const;
  bool AutoSmartRefGrayed() const;

  void ToggleInsertMode(PageId page, int digit);
  void CopyIndentation(PageId page, int digit);
  void ManualSmartRefLookup(PageId page, int digit);
  void Redraw(PageId page, int digit);
  void SetBookmark(PageId page, int digit);
  void JumpToBookmark(PageId page, int digit);

  PageAccess& pages_;
  project::EditorSettings settings_;
  PageStatus& status_;
  Bookmarks& bookmarks_;
  SmartRef& smart_ref_;
};

}  // namespace bramble::editor
