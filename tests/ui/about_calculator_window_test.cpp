// Help > About and Tools > Calculator on the real window: the About box
// folds out with live figures, its links go to the desktop's handler, and
// the calculator is one window that the keyboard and its keys drive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <vector>

#include "tools/about.hpp"
#include "ui/calculator_window.hpp"
#include "ui/forms/about_form.hpp"
#include "ui/main_window.hpp"
#include "window_fixture.hpp"

// Stands in for the desktop's handler of web and mail links.
class LinkCatcher : public QObject {
  Q_OBJECT

 public:
  // Kept in the order of the clicks, which the test compares.
  std::vector<QUrl> opened;

 public slots:
  // Qt calls this by its name through the meta-object system, so it must remain a slot taking a
  // single QUrl.
  void Open(const QUrl& url) { opened.push_back(url); }
};

namespace bramble::testing {
namespace {

using tools::CalculatorKey;

// The About box as a person sees it at one moment.
struct AboutLook {
  // Stays false unless Look ran, which tells a script that was never called from a dialog with
  // default values.
  bool shown = false;
  QSize size;
  QPoint position;
  bool corners_visible = false;
  bool panel_visible = false;
  std::vector<int> bars;
  QString title, version, caption;
  bool icon = false;
};

// Copies what is visible into plain values, so that a test can compare them after the dialog has
// closed. Widgets are found by object name, and a missing one leaves its field at the default
// instead of crashing.
AboutLook Look(QDialog& dialog) {
  AboutLook look;
  look.shown = true;
  look.size = dialog.size();
  look.position = dialog.pos();
  look.caption = dialog.windowTitle();
  auto* left = dialog.findChild<QToolButton*>(QStringLiteral("DownLeftProSpeedButton"));
  auto* right = dialog.findChild<QToolButton*>(QStringLiteral("DownRightProSpeedButton"));
  look.corners_visible = left && right && left->isVisible() && right->isVisible();
  // The panel shows when it lies inside the client area.
  if (auto* panel = dialog.findChild<QWidget*>(QStringLiteral("ProBorder2"))) {
    look.panel_visible = dialog.rect().contains(panel->geometry());
  }
  for (const char* name : {"SystemProgressBar", "GDIProgressBar", "UserProgressBar"}) {
    auto* bar = dialog.findChild<QProgressBar*>(QString::fromLatin1(name));
    // A missing bar is recorded as -1, which no percentage can equal, so the comparison fails and
    // the list still has three places.
    look.bars.push_back(bar ? bar->value() : -1);
  }
  if (auto* title = dialog.findChild<QLabel*>(QStringLiteral("TitleProLabel"))) {
    look.title = title->text();
  }
  if (auto* version = dialog.findChild<QLabel*>(QStringLiteral("VersionProLabel"))) {
    look.version = version->text();
  }
  auto* icon = dialog.findChild<QLabel*>(QStringLiteral("IconProImage"));
  look.icon = icon && !icon->pixmap().isNull();
  return look;
}

// Runs script once the About box is up and modal, then closes it with OK.
void WhenAboutShown(std::function<void(QDialog&)> script) {
  // Has to be called before the command that opens the box, because that command does not return
  // until the box is closed. The script is moved into the callback, which runs after this function
  // has returned.
  WhenShown("AboutForm", [script = std::move(script)](QDialog& dialog) {
    script(dialog);
    Click(dialog, "OKProButton");
    // A box that stays open would keep the opening command waiting, so this failure names the
    // cause.
    if (dialog.isVisible()) ADD_FAILURE() << "OK did not close the About box";
  });
}

// The real window with the real Qt forms; only the message boxes are
// scripted.
class AboutCalculatorTest : public WindowFixture {
 protected:
  MainWindow& OpenWithForms() { return OpenWith({}, PortOverrides{&dialogs, nullptr}); }
  CalculatorWindow* OpenCalculator() {
    QTest::mouseClick(window->ToolButton("CalculatorButton"), Qt::LeftButton);
    CalculatorWindow* calculator = window->Calculator();
    // A function that returns a pointer cannot use ASSERT, so the callers check for null
    // themselves.
    EXPECT_NE(calculator, nullptr);
    if (calculator) {
      // Waits until the window is on screen, so the keys sent next reach a window that is ready
      // for them.
      EXPECT_TRUE(QTest::qWaitForWindowExposed(calculator));
    }
    return calculator;
  }
};

TEST_F(AboutCalculatorTest, AboutFoldsOutWithFiguresAndOpensFoldedAgain) {
  OpenWithForms();
  // Three moments: newly opened, after the click on a corner button, and opened a second time.
  AboutLook folded, unfolded, again;
  WhenAboutShown([&](QDialog& dialog) {
    folded = Look(dialog);
    QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("DownRightProSpeedButton")),
                      Qt::LeftButton);
    unfolded = Look(dialog);
  });
  window->Form().MenuClick("About1");
  WhenAboutShown([&](QDialog& dialog) { again = Look(dialog); });
  window->Form().MenuClick("About1");

  // If a script did not run, its values are defaults and the comparisons below would mean nothing.
  ASSERT_TRUE(folded.shown && unfolded.shown && again.shown);
  EXPECT_EQ(folded.caption, QStringLiteral("About"));
  EXPECT_EQ(folded.title, QStringLiteral("Bramble"));
  EXPECT_EQ(folded.version, QString::fromStdString(tools::AboutBoxTexts().version));
  EXPECT_TRUE(folded.version.startsWith(QStringLiteral("Version ")))
      << folded.version.toStdString();
  EXPECT_TRUE(folded.icon);
  for (const AboutLook* look : {&folded, &again}) {
    EXPECT_EQ(look->size, QSize(329, 265));
    EXPECT_TRUE(look->corners_visible);
    EXPECT_FALSE(look->panel_visible);
    // Folded, the three bars stand at a fixed 75; real figures appear once the box is unfolded.
    EXPECT_EQ(look->bars, (std::vector<int>{75, 75, 75}));
  }
  EXPECT_EQ(unfolded.size, QSize(329, 377));
  // The box grows by 377 - 265 = 112 pixels and moves up by half of that, 56, so its middle stays
  // where it was.
  EXPECT_EQ(unfolded.position, folded.position - QPoint(0, 56));
  EXPECT_FALSE(unfolded.corners_visible);
  EXPECT_TRUE(unfolded.panel_visible);
  ASSERT_EQ(unfolded.bars.size(), 3u);
  // The real figures differ between machines and moments, so only their range can be checked.
  for (int bar : unfolded.bars) {
    EXPECT_GE(bar, 0);
    EXPECT_LE(bar, 100);
  }
  // The memory figure is this machine's, not a stand-in.
  EXPECT_NEAR(unfolded.bars[0], tools::FreeResourcePercent(0), 5);
}

TEST_F(AboutCalculatorTest, TheLinksGoToTheDesktopsHandler) {
  LinkCatcher catcher;
  // While these handlers are set, links of the two schemes go to the catcher, so no browser or
  // mail program is started.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
  QWidget parent;
  tools::AboutBox box;
  WhenAboutShown([&](QDialog& dialog) {
    for (const char* name : {"WebsiteProUrlLabel", "EmailProUrlLabel", "PoweredProUrlImage"}) {
      auto* link = dialog.findChild<QLabel*>(QString::fromLatin1(name));
      // ASSERT leaves just this script, so OK is still clicked and the box closes.
      ASSERT_NE(link, nullptr) << name;
      QTest::mouseClick(link, Qt::LeftButton);
    }
  });
  ShowAboutForm(&parent, box);
  // The catcher lives only in this test, so Qt must forget it before the object is gone.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
  const tools::AboutTexts& texts = tools::AboutBoxTexts();
  EXPECT_EQ(catcher.opened, (std::vector<QUrl>{QUrl(QString::fromUtf8(texts.website.url)),
                                               QUrl(QString::fromUtf8(texts.email.url)),
                                               QUrl(QString::fromUtf8(texts.powered.url))}));
  EXPECT_TRUE(catcher.opened.at(1).scheme() == QStringLiteral("mailto"));
}

TEST_F(AboutCalculatorTest, CalculatorComputesFromTheKeyboardAndFromItsKeys) {
  OpenWithForms();
  CalculatorWindow* calculator = OpenCalculator();
  ASSERT_NE(calculator, nullptr);
  EXPECT_EQ(calculator->windowTitle(), QStringLiteral("Calculator"));
  EXPECT_TRUE(calculator->isWindow());
  EXPECT_FALSE(calculator->isModal());
  EXPECT_TRUE(calculator->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(calculator->Display()->text(), QStringLiteral("0"));

  // The later steps begin with Escape to clear the step before. The strings are split after \x1b
  // because a hexadecimal escape takes in the digits that follow it. Point and comma both serve as
  // the decimal sign: 1.5+1,5 gives 3.
  const struct {
    const char* typed;
    const char* display;
  } keyboard[] = {
      {"7/2=", "3.5"},
      {"\x1b"
       "12*3\r",
       "36"},
      {"\x1b"
       "5/0=",
       "Error"},
      {"\x1b"
       "1.5+1,5\n",
       "3"},
  };
  for (const auto& step : keyboard) {
    for (const char* c = step.typed; *c; ++c) {
      switch (*c) {
        case '\x1b':
          QTest::keyClick(calculator, Qt::Key_Escape);
          break;
        case '\r':
          QTest::keyClick(calculator, Qt::Key_Return);
          break;
        // Return on the main keys and Enter on the number pad are different keys in Qt, and both
        // must act as equals.
        case '\n':
          QTest::keyClick(calculator, Qt::Key_Enter, Qt::KeypadModifier);
          break;
        default:
          QTest::keyClicks(calculator, QString(QChar::fromLatin1(*c)));
      }
    }
    EXPECT_EQ(calculator->Display()->text(), QString::fromLatin1(step.display)) << step.typed;
  }
  // Backspace edits a number being typed; the finished result 3 stays as it is.
  QTest::keyClick(calculator, Qt::Key_Backspace);
  EXPECT_EQ(calculator->Display()->text(), QStringLiteral("3"));

  // The sign key turns 9 into -9, and taking away 1 gives -10.
  for (CalculatorKey key : {CalculatorKey::kClear, CalculatorKey::k9, CalculatorKey::kSign,
                            CalculatorKey::kSubtract, CalculatorKey::k1, CalculatorKey::kEquals}) {
    QTest::mouseClick(calculator->Key(key), Qt::LeftButton);
  }
  EXPECT_EQ(calculator->Display()->text(), QStringLiteral("-10"));
  for (const tools::CalculatorKeyRow& row : tools::CalculatorKeys()) {
    EXPECT_EQ(calculator->Key(row.key)->text(), QString::fromLatin1(row.caption));
  }
}

TEST_F(AboutCalculatorTest, ASecondUseBringsTheOpenCalculatorToTheFront) {
  OpenWithForms();
  CalculatorWindow* calculator = OpenCalculator();
  ASSERT_NE(calculator, nullptr);
  QTest::keyClicks(calculator, QStringLiteral("6*7="));
  window->activateWindow();
  // The main window must really be in front first, or finding the calculator there later would
  // prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));

  window->Form().MenuClick("Calculator1");
  // Lets the pending window events run before the active window is asked for.
  QTest::qWait(20);
  EXPECT_EQ(QApplication::activeWindow(), calculator) << "the calculator is not in front";
  EXPECT_EQ(window->Calculator(), calculator);
  // The open calculator is raised and not started anew, so its result is still there.
  EXPECT_EQ(calculator->Display()->text(), QStringLiteral("42"));
  int calculators = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // Hidden windows do not count, and the cast gives null for windows of other kinds.
    if (qobject_cast<CalculatorWindow*>(top) && top->isVisible()) ++calculators;
  }
  EXPECT_EQ(calculators, 1);

  // The pop-up menu: off the top, then hidden; opened again it starts at 0
  // and stays where "Stay on top" was left.
  calculator->StayOnTopAction()->trigger();
  EXPECT_FALSE(calculator->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Qt hides a window when its flags are changed, so it has to be shown again afterwards.
  EXPECT_TRUE(calculator->isVisible());
  EXPECT_FALSE(calculator->StayOnTopAction()->isChecked());
  calculator->HideAction()->trigger();
  EXPECT_FALSE(calculator->isVisible());
  // The form's own record must follow the window, since the next menu click depends on it.
  EXPECT_FALSE(window->Form().Calculator().Open());
  window->Form().MenuClick("Calculator1");
  EXPECT_TRUE(calculator->isVisible());
  // Opening after a hide starts from 0, unlike the click on an open calculator above, which kept
  // 42.
  EXPECT_EQ(calculator->Display()->text(), QStringLiteral("0"));
  EXPECT_FALSE(calculator->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // The close box hides it the same way.
  calculator->close();
  EXPECT_FALSE(calculator->isVisible());
  EXPECT_FALSE(window->Form().Calculator().Open());
  EXPECT_TRUE(dialogs.Shown().empty());
}

}  // namespace
}  // namespace bramble::testing

#include "about_calculator_window_test.moc"
