// The "Snap To Edge" switch on the form: its start from [General] SnapOn,
// the Options item and the window menu's command 666 toggling one state,
// and nothing written back.
#include "desktop/edge_snapping.hpp"

#include <gtest/gtest.h>

#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using desktop::kSnapToEdgeCommand;
using desktop::ScreenRect;

// Drives the snapping switch through a whole form and compares three views of it: the menu item's
// check mark, SnappingOn(), and whether a dragged window really moves to the edge. Each test
// writes the settings file before Create(), because the start state comes from it. After that the
// Options item and the window menu's command change the same state in memory.
constexpr ScreenRect kScreen{0, 0, 1024, 768};

class EdgeSnappingTest : public FormFixture {
 protected:
  // Looked up through the form on each call, so it follows the form that the latest Create() made.
  const MenuItem& Switch() const { return form->Menus().Item(desktop::kSnapToEdgeItem); }
  desktop::EdgeSnapping& Snapping() { return form->EdgeSnapping(); }
  // A drag from the middle to 5 pixels below the top; true when it snapped.
  bool DragNearTop() {
    // The first position is at least 300 pixels from every screen edge, so nothing snaps yet.
    ScreenRect start{400, 300, 600, 400};
    Snapping().WindowMoving(start, kScreen);
    ScreenRect near_top{400, 5, 600, 105};
    // WindowMoving adjusts the rectangle it is given: with snapping on, top goes from 5 to 0; with
    // it off, top stays 5.
    Snapping().WindowMoving(near_top, kScreen);
    return near_top.top == 0;
  }
};

TEST_F(EdgeSnappingTest, SnapOnSetsTheStartState) {
  struct Case {
    const char* ini;
    bool on;
  };
  const Case cases[] = {
      {"", true},
      {"[General]\nSnapOn=1\n", true},
      {"[General]\nSnapOn=0\n", false},
      {"[general]\nsnapon=0\n", false},
      // Not a number: the default.
      {"[General]\nSnapOn=false\n", true},
  };
  for (const Case& c : cases) {
    WriteFile(IniPath(), c.ini);
    Create();
    EXPECT_EQ(Snapping().SnappingOn(), c.on) << c.ini;
    EXPECT_EQ(Switch().checked, c.on) << c.ini;
    EXPECT_TRUE(Switch().enabled) << c.ini;
    EXPECT_EQ(Switch().caption, "Snap To Edge");
    EXPECT_EQ(DragNearTop(), c.on) << c.ini;
  }
}

TEST_F(EdgeSnappingTest, OptionsItemAndWindowMenuToggleTheSameSwitch) {
  WriteFile(IniPath(), "[General]\nSnapOn=0\n");
  Create();
  // From here the state runs off, on, off, on, off, so each of the two routes switches it on once
  // and off once.
  EXPECT_FALSE(DragNearTop());
  form->MenuClick(desktop::kSnapToEdgeItem);
  EXPECT_TRUE(Switch().checked);
  EXPECT_TRUE(Snapping().SnappingOn());
  EXPECT_TRUE(DragNearTop());
  Snapping().WMSysCommand(kSnapToEdgeCommand);
  EXPECT_FALSE(Switch().checked);
  EXPECT_FALSE(DragNearTop());
  Snapping().WMSysCommand(kSnapToEdgeCommand);
  EXPECT_TRUE(Switch().checked);
  form->MenuClick(desktop::kSnapToEdgeItem);
  EXPECT_FALSE(Switch().checked);
  EXPECT_FALSE(Snapping().SnappingOn());
  EXPECT_GT(sink.Count(view::kMenus), 0) << "the window is told the check mark changed";
  // The window's other commands are the window's own.
  Snapping().WMSysCommand(kSnapToEdgeCommand + 1);
  EXPECT_FALSE(Switch().checked);
  EXPECT_EQ(ReadFile(IniPath()), "[General]\nSnapOn=0\n") << "toggling is never written";
}

TEST_F(EdgeSnappingTest, WindowMenuWorksWhileTheOptionsMenuIsHidden) {
  WriteFile(IniPath(), "[General]\nNoOptions=1\n");
  Create();
  // With no SnapOn key the switch starts on, so a click that got through would turn it off.
  form->MenuClick(desktop::kSnapToEdgeItem);
  EXPECT_TRUE(Snapping().SnappingOn()) << "the hidden Options menu offers nothing";
  Snapping().WMSysCommand(kSnapToEdgeCommand);
  EXPECT_FALSE(Snapping().SnappingOn());
  EXPECT_FALSE(Switch().checked);
}

TEST_F(EdgeSnappingTest, WithoutWindowPositionsTheSwitchIsOffAndDisabled) {
  WriteFile(IniPath(), "[General]\nSnapOn=1\n");
  Create();
  // This comes after Create() and overrides the SnapOn=1 already read; from then on neither route
  // can switch snapping on.
  Snapping().SetSupported(false);
  EXPECT_FALSE(Snapping().SnappingOn());
  EXPECT_FALSE(Switch().checked);
  EXPECT_FALSE(Switch().enabled);
  form->MenuClick(desktop::kSnapToEdgeItem);
  Snapping().WMSysCommand(kSnapToEdgeCommand);
  EXPECT_FALSE(Snapping().SnappingOn());
  EXPECT_FALSE(DragNearTop());
}

}  // namespace
}  // namespace bramble::testing
