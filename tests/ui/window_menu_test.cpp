// The "Snap To Edge" switch on the real window: the window menu opened
// with Alt+Space and the Options item show one check mark and run one
// handler.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "desktop/edge_snapping.hpp"
#include "ui/window_fixture.hpp"
#include "ui/window_snapping.hpp"

namespace bramble::testing {
namespace {

using desktop::WindowCommand;

class WindowMenuTest : public WindowFixture {
 protected:
  QAction* OptionsItem() const { return window->Action(desktop::kSnapToEdgeItem); }
  QAction* WindowMenuItem() const {
    return window->Snapping()->WindowMenuAction(WindowCommand::kSnapToEdge);
  }
  QMenu* WindowMenu() const { return window->Snapping()->WindowMenu(); }
  // Both places, as a person would find them when opening each menu.
  void ExpectBoth(bool checked, const char* when) {
    window->Snapping()->MirrorWindowMenu();
    EXPECT_EQ(OptionsItem()->isChecked(), checked) << when;
    EXPECT_EQ(WindowMenuItem()->isChecked(), checked) << when;
    EXPECT_EQ(window->Form().EdgeSnapping().SnappingOn(), checked) << when;
  }
};

TEST_F(WindowMenuTest, AltSpaceOpensTheWindowMenuInItsOrder) {
  Open();
  QTest::keyClick(Source(), Qt::Key_Space, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return WindowMenu()->isVisible(); }, 2000));
  QStringList texts;
  for (const QAction* action : WindowMenu()->actions()) {
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  EXPECT_EQ(texts, (QStringList{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-",
                                "Snap To Edge", "-", "&Close\tAlt+F4"}));
  EXPECT_FALSE(WindowMenu()->actions()[0]->isEnabled()) << "Restore: the window is not maximized";
  EXPECT_TRUE(WindowMenu()->actions()[4]->isEnabled());
  WindowMenu()->hide();
}

TEST_F(WindowMenuTest, TheSnapToEdgeItemsShareOneCheckMark) {
  Open();
  ExpectBoth(true, "at start");
  // The Options item sits at the end of the Options menu, below a separator.
  const QList<QAction*> options =
      OptionsItem()->associatedObjects().isEmpty()
          ? QList<QAction*>{}
          : qobject_cast<QMenu*>(OptionsItem()->associatedObjects()[0])->actions();
  ASSERT_GE(options.size(), 2);
  EXPECT_EQ(options.back(), OptionsItem());
  EXPECT_TRUE(options[options.size() - 2]->isSeparator());

  OptionsItem()->trigger();
  ExpectBoth(false, "after the Options item");
  WindowMenuItem()->trigger();
  QTest::qWait(20);  // the window menu's commands are queued
  ExpectBoth(true, "after the window menu");
  WindowMenuItem()->trigger();
  QTest::qWait(20);
  ExpectBoth(false, "after the window menu again");
}

TEST_F(WindowMenuTest, SnapOnOffStartsBothUnchecked) {
  WriteFile(dir / "Bramble.ini", ReadFile(dir / "Bramble.ini") + "[General]\nSnapOn=0\n");
  Open();
  ExpectBoth(false, "SnapOn=0");
  EXPECT_EQ(WindowMenuItem()->text(), "Snap To Edge");
}

// Offscreen the window can be placed, so the window's own moves are
// snapped once it stops moving, as under a window manager.
TEST_F(WindowMenuTest, AMoveNearAnEdgeEndsFlush) {
  Open();
  // The window's first place is a move of its own, which the logic has to
  // have seen for the next one to count as a move up.
  QTest::qWait(100);
  const QRect desktop = window->screen()->availableGeometry();
  window->move(desktop.left() + 200, desktop.top() + 9);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().top() == desktop.top(); }, 2000))
      << window->frameGeometry().top();
  OptionsItem()->trigger();
  window->move(desktop.left() + 200, desktop.top() + 200);
  QTest::qWait(100);
  window->move(desktop.left() + 200, desktop.top() + 9);
  QTest::qWait(200);
  EXPECT_EQ(window->frameGeometry().top(), desktop.top() + 9) << "snapping is off";
}

}  // namespace
}  // namespace bramble::testing
