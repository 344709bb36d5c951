#pragma once
// Keys as the logic knows them; the window maps its own key codes to these.
namespace bramble {

enum class Key {
  kOther,
  kInsert,
  kReturn,
  kTab,
  kF1,
  kF2,
  // clang-format off
  kDigit0, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kDigit9,
  // clang-format on
};

// A key as it is pressed or released, with what is held at that moment.
struct KeyStroke {
  Key key = Key::kOther;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // A mouse button held while the key goes: such a key is no plain key,
  // nor a Ctrl or Ctrl+Shift one, so it runs no key binding.
  bool mouse_button = false;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

}  // namespace bramble
