#pragma once
// When the splash screen may go. It stays at least a second from its
// showing, so that a fast start does not flash it, unless the person
// clicked it; once the main window has taken over it goes as soon as that
// holds.
#include <cstdint>

namespace bramble::shell {

class SplashWait {
 public:
  static constexpr int64_t kLeastShownMs = 1000;

  // shown_at: the steady clock's milliseconds when the splash appeared.
  explicit SplashWait(int64_t shown_at) : shown_at_(shown_at) {}

  // A click on the picture: the splash need not wait any more.
  void SplashImageClick() { waiting_ = false; }
  bool Waiting() const { return waiting_; }

  // Whether the closing wait is over at now: not waiting any more, more
  // than the least time since showing, or a clock that reads earlier than
  // the showing (it wrapped round or was reset), which must not keep the
  // splash up for good.
  bool MayClose(int64_t now) const {
    return !waiting_ || now - shown_at_ > kLeastShownMs || now < shown_at_;
  }

 private:
  int64_t shown_at_;
  bool waiting_ = true;
};

}  // namespace bramble::shell
