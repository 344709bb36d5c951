#include "editor/key_bindings.hpp"

#include <algorithm>

#include "editor/auto_indent.hpp"

namespace bramble::editor {
namespace {

bool InRange(Key key, Key first, Key last) {
  return static_cast<int>(key) >= static_cast<int>(first) &&
         static_cast<int>(key) <= static_cast<int>(last);
}

int DigitOf(Key key) {
  return InRange(key, Key::kDigit0, Key::kDigit9)
             ? static_cast<int>(key) - static_cast<int>(Key::kDigit0)
             : 0;
}

}  // namespace

Modifiers ModifiersOf(KeyStroke stroke) {
  if (stroke.mouse_button || stroke.alt) return Modifiers::kOther;
  if (!stroke.ctrl) return stroke.shift ? Modifiers::kOther : Modifiers::kNone;
  return stroke.shift ? Modifiers::kCtrlShift : Modifiers::kCtrl;
}

using B = KeyBindings;
using M = Modifiers;

// clang-format off
const KeyBindings::Binding KeyBindings::kSourceBindings[] = {
    // keys                        modifiers     condition                  action
    {Key::kInsert, Key::kInsert,  M::kNone,      nullptr,                   &B::ToggleInsertMode},
    {Key::kReturn, Key::kReturn,  M::kNone,      &B::AutoIndentApplies,     &B::CopyIndentation},
    {Key::kF1,     Key::kF1,      M::kCtrl,      &B::AutoSmartRefGrayed,    &B::ManualSmartRefLookup},
    {Key::kF2,     Key::kF2,      M::kNone,      nullptr,                   &B::Redraw},
    {Key::kDigit0, Key::kDigit9,  M::kCtrlShift, nullptr,                   &B::SetBookmark},
    {Key::kDigit0, Key::kDigit9,  M::kCtrl,      nullptr,                   &B::JumpToBookmark},
};

// HyperText Markup and Logbook.
const KeyBindings::Binding KeyBindings::kEditableBindings[] = {
    {Key::kInsert, Key::kInsert,  M::kNone,      nullptr,                   &B::ToggleInsertMode},
    {Key::kF2,     Key::kF2,      M::kNone,      nullptr,                   &B::Redraw},
};

// Error Messages: nothing to insert or overwrite.
const KeyBindings::Binding KeyBindings::kReadOnlyBindings[] = {
    {Key::kF2,     Key::kF2,      M::kNone,      nullptr,                   &B::Redraw},
};
// clang-format on

std::span<const KeyBindings::Binding> KeyBindings::BindingsOf(PageId page) {
  if (page == PageId::kSource) return kSourceBindings;
  if (IsEditable(page)) return kEditableBindings;
  if (IsTextPage(page)) return kReadOnlyBindings;
  return {};
}

bool KeyBindings::KeyReleased(PageId page, KeyStroke stroke) {
  const Modifiers modifiers = ModifiersOf(stroke);
  for (const Binding& binding : BindingsOf(page)) {
    if (!InRange(stroke.key, binding.first, binding.last)) continue;
    if (binding.modifiers != modifiers) continue;
    if (binding.condition && !(this->*binding.condition)()) continue;
    (this->*binding.action)(page, DigitOf(stroke.key));
    return true;
  }
  return false;
}

bool KeyBindings::AutoIndentApplies() const {
  return settings_.AutoIndentOn() && pages_.Page(PageId::kSource).LineCount() > 0;
}

bool KeyBindings::AutoSmartRefGrayed() const {
  return settings_.AutoSmartRefState() == kAutoSmartRefGrayed;
}

void KeyBindings::ToggleInsertMode(PageId page, int) {
  // The editor itself switches between inserting and overwriting on the
  // Insert key; the flag mirrors it for the status bar.
  status_.ToggleInsertMode(page);
}

void KeyBindings::CopyIndentation(PageId page, int) {
  // On release rather than on press, so a held, repeating Enter copies once
  // at most (from the line above the last new line). Only that line is
  // read: the rest of a large text stays where the editor keeps it.
  TextPage& source = pages_.Page(page);
  const int64_t caret = source.SelStart();
  const int64_t from = source.LineStart(source.LineFromPosition(std::max<int64_t>(caret - 3, 0)));
  const std::string_view indentation =
      IndentationToCopy(source.RangeView(from, caret), caret - from);
  if (indentation.empty()) return;
  // The view ends with the next change of the page, so the text goes first.
  const std::string text(indentation);
  source.ReplaceSelection(text);
}

void KeyBindings::ManualSmartRefLookup(PageId, int) { smart_ref_.SmartRefLookup(); }

void KeyBindings::Redraw(PageId page, int) { pages_.Page(page).Repaint(); }

void KeyBindings::SetBookmark(PageId, int digit) { bookmarks_.SetBookmark(digit); }

void KeyBindings::JumpToBookmark(PageId, int digit) { bookmarks_.JumpToBookmark(digit); }

}  // namespace bramble::editor
