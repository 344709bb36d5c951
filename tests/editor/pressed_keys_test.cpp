// Which stroke a key's release acts on, as keys go down and up on a page
// in the orders hands and input tools use: the press's key and modifiers,
// and nothing for a release whose press the page did not see.
#include "editor/pressed_keys.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bramble::testing {
namespace {

using editor::PressedKeys;

// X11 key codes, as the window reports them.
constexpr PressedKeys::KeyCode kReturnCode = 36;
constexpr PressedKeys::KeyCode kThreeCode = 12;
constexpr PressedKeys::KeyCode kCtrlCode = 37;
constexpr PressedKeys::KeyCode kShiftCode = 50;
constexpr PressedKeys::KeyCode kInsertCode = 118;

// key, shift, ctrl, alt, mouse button
constexpr KeyStroke kEnter{Key::kReturn};
// The last flag is the mouse button, which is treated apart from the modifiers: held at either the
// press or the release, it counts.
constexpr KeyStroke kEnterWithButton{Key::kReturn, false, false, false, true};
constexpr KeyStroke kInsert{Key::kInsert};
constexpr KeyStroke kThree{Key::kDigit3};
constexpr KeyStroke kCtrlThree{Key::kDigit3, false, true};
constexpr KeyStroke kCtrlShiftThree{Key::kDigit3, true, true};
// The modifier keys themselves, with what is held at their moment.
constexpr KeyStroke kPlain{};
// X11 reports the modifiers as they were just before the event. Ctrl's own press therefore arrives
// as kPlain and its release as kWithCtrl.
constexpr KeyStroke kWithCtrl{Key::kOther, false, true};
constexpr KeyStroke kWithShift{Key::kOther, true};
constexpr KeyStroke kWithCtrlShift{Key::kOther, true, true};

// One event fed to PressedKeys. The defaults let a focus loss be written without a key code or
// stroke.
struct Step {
  enum Kind { kPress, kRelease, kFocusOut } kind;
  PressedKeys::KeyCode code = 0;
  KeyStroke stroke{};
  bool repeat = false;
};
Step Press(PressedKeys::KeyCode code, KeyStroke stroke, bool repeat = false) {
  return {Step::kPress, code, stroke, repeat};
}
// The stroke is what the window reports at the release, which may differ from the press: with Ctrl
// let go first, the 3 of Ctrl+3 is released as kThree.
Step Release(PressedKeys::KeyCode code, KeyStroke stroke, bool repeat = false) {
  return {Step::kRelease, code, stroke, repeat};
}
Step FocusOut() { return {Step::kFocusOut}; }

// Turns a result into text for failure messages. The key appears as its enum number, and an empty
// result as "nothing".
std::string Describe(const std::optional<KeyStroke>& stroke) {
  if (!stroke) return "nothing";
  return "key " + std::to_string(static_cast<int>(stroke->key)) + (stroke->shift ? " shift" : "") +
         (stroke->ctrl ? " ctrl" : "") + (stroke->alt ? " alt" : "") +
         (stroke->mouse_button ? " button" : "");
}

// Each row replays events on one tracker and compares what the releases return. Presses are
// matched to releases by key code, so overlapping keys do not disturb each other. In the Ctrl+3
// row, Ctrl goes up first and the digit's release carries no modifier, yet the result is
// kCtrlThree, taken from the press.
TEST(PressedKeysTest, EachReleaseActsAsItsKeyWasPressedOnThisPage) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    // What each release acts on, in order.
    std::vector<std::optional<KeyStroke>> acted;
  };
  // Stands for a release that acts on nothing. It still takes a place in the list: {none} means
  // one release with an empty result, not zero releases.
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {"pressed and released here",
       {Press(kReturnCode, kEnter), Release(kReturnCode, kEnter)},
       {kEnter}},
      {"released here, pressed in a box or a menu", {Release(kReturnCode, kEnter)}, {none}},
      {"one press, one release acting",
       {Press(kReturnCode, kEnter), Release(kReturnCode, kEnter), Release(kReturnCode, kEnter)},
       {kEnter, none}},
      {"Ctrl+Shift+3, the digit let go first",
       {Press(kCtrlCode, kPlain), Press(kShiftCode, kWithCtrl), Press(kThreeCode, kCtrlShiftThree),
        Release(kThreeCode, kCtrlShiftThree), Release(kShiftCode, kWithCtrlShift),
        Release(kCtrlCode, kWithCtrl)},
       {kCtrlShiftThree, kWithCtrl, kPlain}},
      {"Ctrl+Shift+3, the modifiers let go first",
       {Press(kCtrlCode, kPlain), Press(kShiftCode, kWithCtrl), Press(kThreeCode, kCtrlShiftThree),
        Release(kCtrlCode, kWithCtrlShift), Release(kShiftCode, kWithShift),
        Release(kThreeCode, kThree)},
       {kPlain, kWithCtrl, kCtrlShiftThree}},
      {"Ctrl+3, Ctrl let go first",
       {Press(kCtrlCode, kPlain), Press(kThreeCode, kCtrlThree), Release(kCtrlCode, kWithCtrl),
        Release(kThreeCode, kThree)},
       {kPlain, kCtrlThree}},
      {"Ctrl pressed after the digit is no Ctrl+3",
       {Press(kThreeCode, kThree), Press(kCtrlCode, kPlain), Release(kThreeCode, kCtrlThree),
        Release(kCtrlCode, kWithCtrl)},
       {kThree, kPlain}},
      {"two keys overlapping, let go in the order pressed",
       {Press(kInsertCode, kInsert), Press(kReturnCode, kEnter), Release(kInsertCode, kInsert),
        Release(kReturnCode, kEnter)},
       {kInsert, kEnter}},
      {"held: the repeats' releases act on nothing, the last release once",
       {Press(kReturnCode, kEnter), Release(kReturnCode, kEnter, true),
        Press(kReturnCode, kEnter, true), Release(kReturnCode, kEnter, true),
        Press(kReturnCode, kEnter, true), Release(kReturnCode, kEnter)},
       {none, none, kEnter}},
      {"held: a repeat keeps the modifiers of the first press",
       {Press(kThreeCode, kCtrlThree), Press(kThreeCode, kThree, true),
        Release(kThreeCode, kThree)},
       {kCtrlThree}},
      {"the repeats of a key first pressed in a box are no press here",
       {Press(kReturnCode, kEnter, true), Release(kReturnCode, kEnter, true),
        Press(kReturnCode, kEnter, true), Release(kReturnCode, kEnter)},
       {none, none}},
      {"focus lost while the key is held",
       {Press(kReturnCode, kEnter), FocusOut(), Release(kReturnCode, kEnter)},
       {none}},
      {"focus lost and back, the key pressed again",
       {Press(kReturnCode, kEnter), FocusOut(), Press(kReturnCode, kEnter),
        Release(kReturnCode, kEnter)},
       {kEnter}},
      {"a second press without a release starts afresh",
       {Press(kThreeCode, kCtrlThree), Press(kThreeCode, kThree), Release(kThreeCode, kThree)},
       {kThree}},
      {"a mouse button held at the release",
       {Press(kReturnCode, kEnter), Release(kReturnCode, kEnterWithButton)},
       {kEnterWithButton}},
      {"a mouse button held at the press",
       {Press(kReturnCode, kEnterWithButton), Release(kReturnCode, kEnter)},
       {kEnterWithButton}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new tracker for each row, so a key left held by one row cannot answer a release in the
    // next.
    PressedKeys keys;
    std::vector<std::optional<KeyStroke>> acted;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::kPress:
          // A press marked as a repeat neither replaces a recorded stroke nor starts a new one. A
          // press without the mark overwrites: kCtrlThree followed by kThree on the same code
          // releases as kThree.
          keys.Pressed(step.code, step.stroke, step.repeat);
          break;
        case Step::kRelease:
          // Empty results are stored too, which keeps index i equal to the i-th release of the
          // row. A release marked as a repeat returns nothing but leaves the press recorded, so
          // the held Enter gives none, none, then kEnter.
          acted.push_back(keys.Released(step.code, step.stroke, step.repeat));
          break;
        case Step::kFocusOut:
          // Drops the presses still held, because their releases may go to another window. A
          // release that does arrive afterwards finds no press and acts on nothing, until the key
          // is pressed again.
          keys.Forget();
          break;
      }
    }
    // The loop below indexes both lists by the same i, so a difference in length has to stop the
    // test before it reads past the shorter one.
    ASSERT_EQ(acted.size(), c.acted.size());
    for (size_t i = 0; i < acted.size(); ++i) {
      // Two empty optionals compare equal and an empty one never equals a stroke, so rows
      // expecting nothing need no separate check.
      EXPECT_EQ(acted[i], c.acted[i])
          << "release " << i << ": " << Describe(acted[i]) << ", not " << Describe(c.acted[i]);
    }
  }
}

}  // namespace
}  // namespace bramble::testing
