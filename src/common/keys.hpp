#pragma once
// Keys as the logic knows them; the window maps its own key codes to these.
namespace bramble {

enum class Key {
  kOther,
  kInsert,
  kReturn,
  kTab,
  kF1,
  kDigit0, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kDigit9,
};

struct KeyStroke {
  Key key = Key::kOther;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

}  // namespace bramble
