#include "desktop/snap_to_edge.hpp"

namespace bramble::desktop {

bool TSnapToEdge::WindowMoving(ScreenRect& rect, const ScreenRect& desktop) {
  if (!enabled_) return false;
  // Wider arithmetic: a screen edge plus a border never overflows.
  const int64_t inner = inner_border_size_;
  const int64_t outer = outer_border_size_;
  const int64_t height = int64_t{rect.bottom} - rect.top;
  const int64_t width = int64_t{rect.right} - rect.left;
  // Offsets of the window's edges from the desktop's own, positive inside.
  const int64_t top = int64_t{rect.top} - desktop.top;
  const int64_t left = int64_t{rect.left} - desktop.left;
  const int64_t bottom = int64_t{rect.bottom} - desktop.bottom;  // 0 at the edge, < 0 inside
  const int64_t right = int64_t{rect.right} - desktop.right;

  // Only the edge the window moves towards may pull it: a drag away from an
  // edge, or along it, never snaps.
  const TDirection vertical = rect.top < previous_rect_.top   ? TDirection::kTop
                              : rect.top > previous_rect_.top ? TDirection::kBottom
                                                              : TDirection::kNone;
  const TDirection horizontal = rect.left < previous_rect_.left   ? TDirection::kLeft
                                : rect.left > previous_rect_.left ? TDirection::kRight
                                                                  : TDirection::kNone;

  // Vertical first, so a drag into a corner reports the top or bottom first.
  // Towards the top and bottom the inner bound itself counts as close;
  // towards the left and right it does not.
  if (vertical == TDirection::kTop && top <= inner && top + outer > 0) {
    rect.top = desktop.top;
    rect.bottom = static_cast<int32_t>(desktop.top + height);
    Snapped(TDirection::kTop);
  } else if (vertical == TDirection::kBottom && bottom + inner >= 0 && bottom < outer) {
    rect.bottom = desktop.bottom;
    rect.top = static_cast<int32_t>(desktop.bottom - height);
    Snapped(TDirection::kBottom);
  }
  if (horizontal == TDirection::kLeft && left < inner && left + outer > 0) {
    rect.left = desktop.left;
    rect.right = static_cast<int32_t>(desktop.left + width);
    Snapped(TDirection::kLeft);
  } else if (horizontal == TDirection::kRight && right + inner > 0 && right < outer) {
    rect.right = desktop.right;
    rect.left = static_cast<int32_t>(desktop.right - width);
    Snapped(TDirection::kRight);
  }
  previous_rect_ = rect;
  return true;
}

void TSnapToEdge::Snapped(TDirection edge) {
  if (on_snap_) on_snap_(*this, edge);
}

}  // namespace bramble::desktop
