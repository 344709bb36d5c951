// The keys of a text page: which of them the logic names, how a release
// is known as the release of a press, and which of the editor's own key
// bindings give way to the menus or are freed. Kept apart from the rest of
// the page, which is about text and notifications.
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <array>
#include <vector>

#include "shell/menu_table.hpp"
#include "ui/scintilla_page.hpp"

namespace {

using bramble::Key;

struct KeyMapping {
  int qt_key;
  Key key;
};

// Keys the logic names. Digits count only from the main keyboard, so keypad
// digits (which carry the keypad modifier) are left out below.
constexpr std::array kKeyTable = {
    KeyMapping{Qt::Key_Insert, Key::kInsert}, KeyMapping{Qt::Key_Return, Key::kReturn},
    KeyMapping{Qt::Key_Enter, Key::kReturn},  KeyMapping{Qt::Key_Tab, Key::kTab},
    KeyMapping{Qt::Key_Backtab, Key::kTab},   KeyMapping{Qt::Key_F1, Key::kF1},
    KeyMapping{Qt::Key_F2, Key::kF2},         KeyMapping{Qt::Key_0, Key::kDigit0},
    KeyMapping{Qt::Key_1, Key::kDigit1},      KeyMapping{Qt::Key_2, Key::kDigit2},
    KeyMapping{Qt::Key_3, Key::kDigit3},      KeyMapping{Qt::Key_4, Key::kDigit4},
    KeyMapping{Qt::Key_5, Key::kDigit5},      KeyMapping{Qt::Key_6, Key::kDigit6},
    KeyMapping{Qt::Key_7, Key::kDigit7},      KeyMapping{Qt::Key_8, Key::kDigit8},
    KeyMapping{Qt::Key_9, Key::kDigit9},
};

constexpr std::array kDigitKeys = {Key::kDigit0, Key::kDigit1, Key::kDigit2, Key::kDigit3,
                                   Key::kDigit4, Key::kDigit5, Key::kDigit6, Key::kDigit7,
                                   Key::kDigit8, Key::kDigit9};

// With Shift held, X11 and Wayland report the shifted symbol ("#" for 3);
// the hardware codes 10 to 19 are the digit row 1 .. 9, 0 on every layout.
constexpr quint32 kFirstDigitScanCode = 10;
constexpr quint32 kLastDigitScanCode = 19;

// Whether the platform's native scan codes are X11 key codes, as on X11 and
// Wayland. The offscreen platform has no keyboard: the key events it sees
// are made up by whoever drives it, in the codes of the desktop platforms.
bool ScanCodesAreX11KeyCodes() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")) ||
         platform == QLatin1String("offscreen");
}

// QScintilla's own commands that change the text behind a key that no menu
// shows: a person who types Ctrl+D or Ctrl+U by chance finds a line doubled
// or a word lower-cased and the project modified, and no menu item tells
// why. Their keys are freed. Movement, selection and the plain editing keys
// (Backspace, Delete, Return, Tab, Ctrl+Backspace) stay with the editor.
constexpr std::array kFreedEditingCommands = {
    QsciCommand::LineDelete,          // Ctrl+Shift+L
    QsciCommand::LineCut,             // Ctrl+L (Go to line in the menus)
    QsciCommand::LineCopy,            // Ctrl+Shift+T
    QsciCommand::LineTranspose,       // Ctrl+T
    QsciCommand::LineDuplicate,       // no key here, but one in other versions
    QsciCommand::SelectionDuplicate,  // Ctrl+D
    QsciCommand::SelectionLowerCase,  // Ctrl+U
    QsciCommand::SelectionUpperCase,  // Ctrl+Shift+U
    QsciCommand::DeleteLineLeft,      // Ctrl+Shift+Backspace
    QsciCommand::DeleteLineRight,     // Ctrl+Shift+Del
    QsciCommand::MoveSelectedLinesUp,
    QsciCommand::MoveSelectedLinesDown,
    // Insert: the window sets overwriting from the logic's flag after each
    // key release, so the editor and status panel 3 cannot drift apart
    // (a toggle of the editor's own would also come with every repeat of a
    // held key and with a mouse button held, where the flag does not move).
    QsciCommand::EditToggleOvertype,
};

// Redo keeps both of its usual keys.
constexpr int kRedoKey = QKeyCombination(Qt::ControlModifier, Qt::Key_Y).toCombined();
constexpr int kRedoAlternateKey =
    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z).toCombined();

// The menu shortcuts, as Qt key combinations, parsed once.
const std::vector<int>& MenuShortcutKeys() {
  static const std::vector<int> keys = [] {
    std::vector<int> result;
    for (const bramble::MenuRow& row : bramble::BuiltInMenuTable()) {
      if (*row.shortcut == '\0') continue;
      const QKeySequence sequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText);
      if (!sequence.isEmpty()) result.push_back(sequence[0].toCombined());
    }
    return result;
  }();
  return keys;
}

int CombinedKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())).toCombined();
}

}  // namespace

bramble::KeyStroke ScintillaPage::StrokeOf(const QKeyEvent& event) {
  bramble::KeyStroke stroke;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  stroke.shift = modifiers & Qt::ShiftModifier;
  stroke.ctrl = modifiers & Qt::ControlModifier;
  stroke.alt = modifiers & Qt::AltModifier;
  stroke.mouse_button = QGuiApplication::mouseButtons() != Qt::NoButton;
  const bool keypad = modifiers & Qt::KeypadModifier;
  for (const KeyMapping& row : kKeyTable) {
    if (row.qt_key != event.key()) continue;
    const bool digit = row.qt_key >= Qt::Key_0 && row.qt_key <= Qt::Key_9;
    if (!(digit && keypad)) stroke.key = row.key;
    return stroke;
  }
  // Ctrl+Shift+digit arrives as the digit key's shifted symbol, which
  // differs from layout to layout; the key's place on the keyboard does not.
  const quint32 scan = event.nativeScanCode();
  if (!keypad && scan >= kFirstDigitScanCode && scan <= kLastDigitScanCode &&
      ScanCodesAreX11KeyCodes()) {
    stroke.key = kDigitKeys[(scan - kFirstDigitScanCode + 1) % 10];
  }
  return stroke;
}

bramble::editor::PressedKeys::KeyCode ScintillaPage::PlaceOf(const QKeyEvent& event) {
  // Qt's key code changes with the modifiers ("#" or "3"); the native scan
  // code does not. A made-up event without one (the offscreen platform's)
  // is known by its key code, kept apart from every scan code.
  constexpr bramble::editor::PressedKeys::KeyCode kKeyCodeFlag = 1ull << 32;
  if (event.nativeScanCode() != 0) return event.nativeScanCode();
  return kKeyCodeFlag | static_cast<uint32_t>(event.key());
}

void ScintillaPage::focusOutEvent(QFocusEvent* e) {
  // The keys held now come up where the focus went (a box, a menu, another
  // page), or here after the page was left: their releases are not this
  // page's.
  pressed_.Forget();
  QsciScintilla::focusOutEvent(e);
}

void ScintillaPage::ReleaseMenuShortcuts() {
  // The menu's shortcuts win over the editor's own key map: Ctrl+Z, Ctrl+X,
  // Ctrl+Del and the rest then run the window's commands on every page.
  for (const int combined : MenuShortcutKeys()) {
    for (QsciCommand* command : standardCommands()->commands()) {
      if (command->key() == combined) command->setKey(0);
      if (command->alternateKey() == combined) command->setAlternateKey(0);
    }
    int modifiers = 0;
    const int key = QsciScintillaBase::commandKey(combined, modifiers);
    if (key != 0) Send(SCI_CLEARCMDKEY, static_cast<unsigned long>(key | (modifiers << 16)));
  }
}

void ScintillaPage::ReleaseEditingKeys() {
  for (QsciCommand* command : standardCommands()->commands()) {
    const auto freed =
        std::find(kFreedEditingCommands.begin(), kFreedEditingCommands.end(), command->command());
    if (freed != kFreedEditingCommands.end()) {
      command->setKey(0);
      command->setAlternateKey(0);
    }
    if (command->command() == QsciCommand::Redo) {
      command->setKey(kRedoKey);
      command->setAlternateKey(kRedoAlternateKey);
    }
  }
}

bool ScintillaPage::IsMenuShortcut(const QKeyEvent& event) const {
  const auto& keys = MenuShortcutKeys();
  return std::find(keys.begin(), keys.end(), CombinedKey(event)) != keys.end();
}
