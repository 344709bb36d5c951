// Every dialog box and fixed window of both programs, as it comes up: a
// title bar without a maximise button, and wide enough for a window manager
// to show the whole title beside its icon and buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "ui/calculator_window.hpp"
#include "ui/qt_dialogs.hpp"
#include "ui/setwise_window.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

// What the test holds a title bar to, measured apart from the code under
// test: the title in the application's font made bold, and five of its
// line heights for the window's icon, three buttons and the padding. The
// window managers seen here draw smaller, so this is a floor, not a guess
// at any one of them.
int TitleNeed(const QString& title) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return metrics.horizontalAdvance(title) + 5 * metrics.height();
}

struct Look {
  QString title;
  Qt::WindowFlags flags;
  QSize size, minimum, maximum;
};

Look LookAt(const QWidget& window) {
  return {window.windowTitle(), window.windowFlags(), window.size(), window.minimumSize(),
          window.maximumSize()};
}

// Calls open, which shows a modal box, and looks at the box once it is up;
// then closes it. The box is looked for until it shows, as a command may
// turn the event loop before its box comes.
std::optional<Look> LookAtModal(const std::function<void()>& open) {
  std::optional<Look> look;
  auto* poll = new QTimer;
  int tries = 0;
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box && ++tries < 200) return;
    poll->stop();
    if (!box) return;
    look = LookAt(*box);
    box->reject();
  });
  poll->start(10);
  open();
  poll->stop();
  delete poll;
  return look;
}

class FixedDialogsTest : public WindowFixture {
 protected:
  // The window with its own Qt forms; the boxes stay scripted.
  MainWindow& OpenWithForms() {
    const std::string java = MakeProject("Demo");
    WriteFile(java, "class Demo {\r\n  void paint() {}\r\n}\r\n");
    return OpenWith({java}, PortOverrides{&dialogs, nullptr});
  }
};

void ExpectFramed(const std::string& name, const std::optional<Look>& look, bool fixed = true) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(look) << "it did not come up";
  EXPECT_FALSE(look->flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(look->flags & Qt::WindowTitleHint);
  EXPECT_TRUE(look->flags & Qt::WindowCloseButtonHint);
  EXPECT_GE(look->size.width(), TitleNeed(look->title)) << look->title.toStdString();
  if (fixed) {
    EXPECT_EQ(look->minimum, look->maximum) << "a fixed size";
  }
}

TEST_F(FixedDialogsTest, TheFormsShowTheirWholeTitleAndNoMaximiseButton) {
  OpenWithForms();
  struct Modal {
    const char* item;
    PageId page;
  };
  const Modal modals[] = {
      {"GotoLineNumber1", PageId::kSource}, {"GenerateHTMLCode1", PageId::kHtml},
      {"Bookmarks1", PageId::kSource},      {"FileName1", PageId::kSource},
      {"JarMaker1", PageId::kSource},       {"SourceSummary1", PageId::kSource},
      {"About1", PageId::kSource},          {"ColorCode1", PageId::kSource},
  };
  for (const Modal& m : modals) {
    window->Form().PageControlChange(m.page);
    ExpectFramed(m.item, LookAtModal([&] { window->Form().MenuClick(m.item); }));
  }

  struct Modeless {
    const char* item;
    const char* window;
  };
  const Modeless modeless[] = {
      {"Find1", "FindDialog"},
      {"FindandReplace1", "ReplaceDialog"},
      {"Calculator1", "CalculatorWindow"},
  };
  window->Form().PageControlChange(PageId::kSource);
  for (const Modeless& m : modeless) {
    window->Form().MenuClick(m.item);
    QWidget* shown = ShownDialog<QWidget>(m.window);
    ExpectFramed(m.item, shown ? std::optional(LookAt(*shown)) : std::nullopt);
    if (shown) shown->close();
  }
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(FixedDialogsTest, TheBoxesShowTheirWholeTitleAndNoMaximiseButton) {
  QtDialogs boxes(nullptr);
  struct Case {
    const char* name;
    std::function<void()> open;
    bool fixed;
  };
  const Case cases[] = {
      {"error box", [&] { boxes.ErrorBox("x"); }, true},
      {"stop box", [&] { boxes.Stop("x"); }, true},
      {"info box", [&] { boxes.Info("x"); }, true},
      {"warning", [&] { boxes.Warning("x"); }, true},
      {"question", [&] { boxes.Confirm("x", "", ""); }, true},
      // Wider text may be typed in; only its height is fixed.
      {"input box", [&] { boxes.InputQuery("Please Enter The Applet Name", "Name:", ""); }, false},
  };
  for (const Case& c : cases) ExpectFramed(c.name, LookAtModal(c.open), c.fixed);
}

TEST_F(FixedDialogsTest, TheSettingsToolShowsItsWholeTitleAndNoMaximiseButton) {
  SetwiseWindow setwise((dir / "Bramble.ini"), &dialogs);
  setwise.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&setwise));
  ExpectFramed("setwise", LookAt(setwise));
  EXPECT_TRUE(setwise.windowFlags() & Qt::WindowMinimizeButtonHint);
}

}  // namespace
}  // namespace bramble::testing
