#include "editor/pressed_keys.hpp"

#include <algorithm>

namespace bramble::editor {

PressedKeys::Held::iterator PressedKeys::Find(KeyCode code) {
  return std::find_if(held_.begin(), held_.end(),
                      [code](const auto& entry) { return entry.first == code; });
}

void PressedKeys::Pressed(KeyCode code, KeyStroke stroke, bool repeat) {
  const auto held = Find(code);
  if (held == held_.end()) {
    if (!repeat) held_.emplace_back(code, stroke);
    return;
  }
  // A second press without a release between (one that came up while the
  // page was not listening) starts the key afresh.
  if (!repeat) held->second = stroke;
}

std::optional<KeyStroke> PressedKeys::Released(KeyCode code, KeyStroke stroke, bool repeat) {
  if (repeat) return std::nullopt;
  const auto held = Find(code);
  if (held == held_.end()) return std::nullopt;
  KeyStroke pressed = held->second;
  held_.erase(held);
  pressed.mouse_button = pressed.mouse_button || stroke.mouse_button;
  return pressed;
}

}  // namespace bramble::editor
