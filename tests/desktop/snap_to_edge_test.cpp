// TSnapToEdge on rectangles: the bounds of each edge, the direction rules,
// the order of a corner snap and what is remembered between moves.
#include "desktop/snap_to_edge.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace bramble::desktop {
namespace {

constexpr ScreenRect kScreen{0, 0, 1024, 768};
// A 200 x 100 window in the middle of the screen, where the drags start.
constexpr ScreenRect kMiddle{400, 300, 600, 400};

ScreenRect Shifted(const ScreenRect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

class SnapFixture : public ::testing::Test {
 protected:
  SnapFixture() {
    snap.SetOnSnap([this](TSnapToEdge& sender, TDirection edge) {
      EXPECT_EQ(&sender, &snap);
      snaps.push_back(edge);
    });
  }
  // Starts a drag from `from`, then proposes `to`; returns the adjusted rect.
  ScreenRect Drag(const ScreenRect& from, ScreenRect to, const ScreenRect& screen = kScreen) {
    ScreenRect start = from;
    snap.WindowMoving(start, screen);
    snaps.clear();
    snap.WindowMoving(to, screen);
    return to;
  }

  TSnapToEdge snap;
  std::vector<TDirection> snaps;
};

TEST_F(SnapFixture, ConstructionDefaults) {
  EXPECT_TRUE(snap.Enabled());
  EXPECT_EQ(snap.InnerBorderSize(), 16);
  EXPECT_EQ(snap.OuterBorderSize(), 4);
  EXPECT_EQ(snap.PreviousRect(), (ScreenRect{0, 0, 0, 0}));
}

// The bounds of each edge, dragged straight towards it from the middle.
TEST_F(SnapFixture, EachEdgeSnapsInsideItsBoundsOnly) {
  struct Case {
    const char* what;
    int dx, dy;  // how far the window moves from the middle
    bool snaps;
    TDirection edge;
  };
  // kMiddle: top 300, left 400, bottom 400, right 600.
  const Case cases[] = {
      {"top at 16", 0, -284, true, TDirection::kTop},
      {"top at 17", 0, -283, false, TDirection::kTop},
      {"top at -3", 0, -303, true, TDirection::kTop},
      {"top at -4", 0, -304, false, TDirection::kTop},
      {"left at 15", -385, 0, true, TDirection::kLeft},
      {"left at 16", -384, 0, false, TDirection::kLeft},
      {"left at -3", -403, 0, true, TDirection::kLeft},
      {"left at -4", -404, 0, false, TDirection::kLeft},
      {"bottom at 752", 0, 352, true, TDirection::kBottom},
      {"bottom at 751", 0, 351, false, TDirection::kBottom},
      {"bottom at 771", 0, 371, true, TDirection::kBottom},
      {"bottom at 772", 0, 372, false, TDirection::kBottom},
      {"right at 1009", 409, 0, true, TDirection::kRight},
      {"right at 1008", 408, 0, false, TDirection::kRight},
      {"right at 1027", 427, 0, true, TDirection::kRight},
      {"right at 1028", 428, 0, false, TDirection::kRight},
  };
  for (const Case& c : cases) {
    TSnapToEdge fresh;
    snap = fresh;
    snap.SetOnSnap([this](TSnapToEdge&, TDirection edge) { snaps.push_back(edge); });
    const ScreenRect proposed = Shifted(kMiddle, c.dx, c.dy);
    const ScreenRect got = Drag(kMiddle, proposed);
    ScreenRect expected = proposed;
    if (c.snaps) {
      switch (c.edge) {
        case TDirection::kTop:
          expected = {proposed.left, 0, proposed.right, 100};
          break;
        case TDirection::kBottom:
          expected = {proposed.left, 668, proposed.right, 768};
          break;
        case TDirection::kLeft:
          expected = {0, proposed.top, 200, proposed.bottom};
          break;
        case TDirection::kRight:
          expected = {824, proposed.top, 1024, proposed.bottom};
          break;
        case TDirection::kNone:
          break;
      }
    }
    EXPECT_EQ(got, expected) << c.what;
    EXPECT_EQ(snaps, c.snaps ? std::vector<TDirection>{c.edge} : std::vector<TDirection>{})
        << c.what;
    EXPECT_EQ(snap.PreviousRect(), got) << c.what << ": the adjusted rect is remembered";
  }
}

// A window is pulled only towards the edge it moves to: within the band of
// an edge, moving along it or away from it leaves the rect as proposed.
TEST_F(SnapFixture, OnlyTheEdgeTheWindowMovesTowardsPulls) {
  struct Case {
    const char* what;
    ScreenRect from, to;
  };
  const Case cases[] = {
      // Top 10 is inside the top band, but the top did not change.
      {"along the top edge", {300, 10, 500, 110}, {320, 10, 520, 110}},
      // From top 5 down to 10: moving away from the top.
      {"away from the top", {300, 5, 500, 105}, {300, 10, 500, 110}},
      {"away from the left", {5, 300, 205, 400}, {10, 300, 210, 400}},
      {"away from the bottom", {300, 667, 500, 767}, {300, 660, 500, 760}},
      {"away from the right", {822, 300, 1022, 400}, {815, 300, 1015, 400}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Drag(c.from, c.to), c.to) << c.what;
    EXPECT_TRUE(snaps.empty()) << c.what;
  }
}

TEST_F(SnapFixture, CornerSnapsBothWaysVerticalFirst) {
  struct Case {
    const char* what;
    ScreenRect to, expected;
    std::vector<TDirection> edges;
  };
  const Case cases[] = {
      {"top left", {8, 6, 208, 106}, {0, 0, 200, 100}, {TDirection::kTop, TDirection::kLeft}},
      {"bottom right",
       {826, 670, 1026, 770},
       {824, 668, 1024, 768},
       {TDirection::kBottom, TDirection::kRight}},
  };
  for (const Case& c : cases) {
    // From the middle the window moves up and left, or down and right.
    const ScreenRect from = c.to.top < 300 ? ScreenRect{500, 300, 700, 400} : kMiddle;
    EXPECT_EQ(Drag(from, c.to), c.expected) << c.what;
    EXPECT_EQ(snaps, c.edges) << c.what;
  }
}

// A work area that does not start at 0 (a panel above): its own edges count.
TEST_F(SnapFixture, WorkAreaEdgesCountNotTheScreens) {
  const ScreenRect area{0, 24, 1024, 768};
  EXPECT_EQ(Drag(kMiddle, {400, 38, 600, 138}, area), (ScreenRect{400, 24, 600, 124}));
  EXPECT_EQ(Drag(kMiddle, {400, 41, 600, 141}, area), (ScreenRect{400, 41, 600, 141}))
      << "17 below the panel is not close";
}

TEST_F(SnapFixture, DisabledChangesNothingAndKeepsThePreviousRect) {
  ScreenRect start = kMiddle;
  snap.WindowMoving(start, kScreen);
  snap.SetEnabled(false);
  ScreenRect near_top{400, 5, 600, 105};
  EXPECT_FALSE(snap.WindowMoving(near_top, kScreen));
  EXPECT_EQ(near_top, (ScreenRect{400, 5, 600, 105}));
  EXPECT_TRUE(snaps.empty());
  EXPECT_EQ(snap.PreviousRect(), kMiddle) << "a move while off is not remembered";

  // Turned on again, the next move compares with the last handled one: from
  // top 300 to top 4 is a move up, which snaps.
  snap.SetEnabled(true);
  ScreenRect again{400, 4, 600, 104};
  EXPECT_TRUE(snap.WindowMoving(again, kScreen));
  EXPECT_EQ(again, (ScreenRect{400, 0, 600, 100}));
  EXPECT_EQ(snaps, std::vector<TDirection>{TDirection::kTop});
}

TEST_F(SnapFixture, BorderSizesAreTheOnesSet) {
  snap.SetInnerBorderSize(30);
  snap.SetOuterBorderSize(0);
  EXPECT_EQ(Drag(kMiddle, {400, 30, 600, 130}), (ScreenRect{400, 0, 600, 100}));
  EXPECT_EQ(Drag(kMiddle, {400, -1, 600, 99}), (ScreenRect{400, -1, 600, 99}))
      << "no room beyond the edge";
}

}  // namespace
}  // namespace bramble::desktop
