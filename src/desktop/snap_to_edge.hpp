#pragma once
// TSnapToEdge: pulls a dragged window flush against the edge of the screen
// it comes close to. Plain logic on rectangles: the window feeds it every
// position the window system proposes during a drag and moves the window to
// the rectangle it hands back.
#include <cstdint>
#include <functional>

namespace bramble::desktop {

// Screen pixels; right and bottom lie one past the last pixel, so
// right - left is the width.
struct ScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The edge a window moves towards and is snapped to, in this order.
enum class TDirection : uint8_t { kTop, kBottom, kLeft, kRight, kNone };

class TSnapToEdge {
 public:
  // Called after each snap with the edge the window was pulled to.
  using TSnapProc = std::function<void(TSnapToEdge& sender, TDirection snap_point)>;

  static constexpr uint16_t kDefaultInnerBorderSize = 16;
  static constexpr uint16_t kDefaultOuterBorderSize = 4;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // How far inside the screen a window edge must come to snap.
  uint16_t InnerBorderSize() const { return inner_border_size_; }
  void SetInnerBorderSize(uint16_t size) { inner_border_size_ = size; }
  // How far past the screen edge a window edge may be pushed and still snap.
  uint16_t OuterBorderSize() const { return outer_border_size_; }
  void SetOuterBorderSize(uint16_t size) { outer_border_size_ = size; }
  void SetOnSnap(TSnapProc on_snap) { on_snap_ = std::move(on_snap); }

  // The window rectangle after the last move that was handled.
  const ScreenRect& PreviousRect() const { return previous_rect_; }

  // The window is being dragged to rect; desktop is the screen's work area
  // (the screen less its panels). While enabled, rect is
  // adjusted in place, becomes PreviousRect, and true is returned; while
  // disabled nothing changes, PreviousRect included, and false is returned.
  bool WindowMoving(ScreenRect& rect, const ScreenRect& desktop);

 private:
  void Snapped(TDirection edge);

  bool enabled_ = true;
  uint16_t inner_border_size_ = kDefaultInnerBorderSize;
  uint16_t outer_border_size_ = kDefaultOuterBorderSize;
  TSnapProc on_snap_;
  ScreenRect previous_rect_;
};

}  // namespace bramble::desktop
