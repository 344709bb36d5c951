#pragma once
// Pairs the releases of keys with their presses on one page. A release
// belongs to a page only when the page saw the key go down: the Enter that
// closes a box, or picks a menu item, goes down there and comes up over
// the page that has the focus afterwards, and its release must not run the
// page's Enter binding. And a release acts as its key was pressed: a chord
// such as Ctrl+Shift+3 is often let go modifiers first, so the digit's
// release carries no modifiers at all, while its press had them.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/keys.hpp"

namespace bramble::editor {

class PressedKeys {
 public:
  // A key's place on the keyboard, the same at its press and its release
  // whatever the modifiers make of its symbol (the window's native scan
  // code where it has one).
  using KeyCode = uint64_t;

  // The key went down on the page. A repeat of a held key keeps what its
  // first press held; a repeat of a key whose first press went elsewhere
  // is no press of this page.
  void Pressed(KeyCode code, KeyStroke stroke, bool repeat);
  // The key came up on the page: the stroke its release acts on, which is
  // the key and the modifiers of its press (a mouse button counts when it
  // was held at either end, as such a key is no plain key). nullopt for a
  // release whose press this page did not see, and for the release of a
  // repeat, after which the key is still held.
  std::optional<KeyStroke> Released(KeyCode code, KeyStroke stroke, bool repeat);
  // The page lost the focus: the keys held now come up elsewhere, or come
  // up here after the page has been left, and their releases do nothing.
  void Forget() { held_.clear(); }

 private:
  using Held = std::vector<std::pair<KeyCode, KeyStroke>>;
  Held::iterator Find(KeyCode code);

  // A hand holds few keys at once.
  Held held_;
};

}  // namespace bramble::editor
