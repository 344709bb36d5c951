// The real window's keys as an X keyboard sends them (xdotool's XTEST input,
// through the X server and the window manager): the Enter that closes a box
// or a form, or picks a menu item, leaves the source alone though it comes
// up over the source; after "Can't find" the keys go to the Find dialog
// again; the bookmark chords work in any order of letting go; a held Enter
// copies the indentation at most once; F8 and Shift+F8 step through a real
// report. Boxes and forms are the real Qt
// ones, as a person meets them.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "toolchain/error_navigator.hpp"
#include "ui/console_pane.hpp"
#include "ui/window_fixture.hpp"

namespace bramble::testing {

extern std::string x11_problem;

namespace {

constexpr const char* kSourceText =
    "class Demo {\r\n"
    "    void paint(Graphics g) {\r\n"
    "        g.drawString(\"x\", 1, 2);\r\n"
    "    }\r\n"
    "}\r\n";
constexpr const char* kAutoIndent = "[EditorSettings]\nAutoIndent=1\n";
constexpr qint64 kPlayLimitMs = 20000;

bool OnPath(const std::string& program) {
  const char* path = getenv("PATH");
  std::string folders = path ? path : "";
  for (size_t start = 0; start <= folders.size();) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

pid_t SpawnXdotool(const std::vector<std::string>& words) {
  std::vector<char*> argv = {const_cast<char*>("xdotool")};
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Which window and control have the keys, for a failure's message.
std::string KeysWith() {
  const QWidget* active = QApplication::activeWindow();
  const QWidget* focus = QApplication::focusWidget();
  return (active ? "\"" + active->windowTitle().toStdString() + "\"" : std::string("no window")) +
         ", " + (focus ? focus->metaObject()->className() : "no control");
}

// One thing a person does: the keys go once ready holds (the box is up,
// the menu open), as a person looks before typing.
struct Step {
  std::function<bool()> ready;
  std::vector<std::string> keys;  // xdotool's words; none: only wait for ready
};

class KeysWindowTest : public WindowFixture {
 protected:
  void SetUp() override {
    if (!x11_problem.empty()) FAIL() << x11_problem;
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool (package xdotool) is not installed";
    ports = {};  // the real boxes and forms
  }

  // Plays the steps through the X server. A timer drives them, since a
  // modal box runs a loop of its own until the keys close it; a step that
  // is not ready in time fails the test and closes whatever is open, so
  // nothing hangs.
  void Play(const std::vector<Step>& steps) {
    size_t next = 0;
    pid_t child = -1;
    std::string failure;
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (child > 0) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == 0) return;
        child = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure = "xdotool failed";
        ++next;
        return;
      }
      if (next == steps.size() || !failure.empty()) return;
      if (clock.elapsed() > kPlayLimitMs) {
        failure =
            "step " + std::to_string(next) + " never got ready; the keys were with " + KeysWith();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        return;
      }
      if (!steps[next].ready()) return;
      if (steps[next].keys.empty()) {
        ++next;
        return;
      }
      child = SpawnXdotool(steps[next].keys);
      if (child <= 0) failure = "xdotool did not start";
    });
    timer.start(20);
    // The timer gives up first (kPlayLimitMs) and says why in failure.
    static_cast<void>(QTest::qWaitFor([&] { return next == steps.size() || !failure.empty(); },
                                      static_cast<int>(kPlayLimitMs) + 5000));
    timer.stop();
    if (child > 0) waitpid(child, nullptr, 0);
    // The last keys' events are at the X server already; the window takes them.
    QTest::qWait(300);
    EXPECT_EQ(failure, "");
  }

  // ---- what a person waits for ----
  std::function<bool()> MainWindowActive() const {
    return [this] {
      return QApplication::activeWindow() == window.get() && !QApplication::activeModalWidget() &&
             !QApplication::activePopupWidget();
    };
  }
  // A modal box or form has the keys.
  static bool ModalActive() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && QApplication::activeWindow() == modal;
  }
  static bool MessageBoxActive() {
    return ModalActive() && qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  }
  // A menu is open, with item_name the item Enter picks.
  std::function<bool()> MenuOpenAt(const char* item_name) const {
    return [this, item_name] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QAction* item = window->Action(item_name);
      if (!menu || !item || !menu->actions().contains(item)) return false;
      menu->setActiveAction(item);
      return true;
    };
  }
  static QWidget* FindDialog() { return TopLevel("FindDialog"); }
  static bool FindDialogActive() {
    return FindDialog() && QApplication::activeWindow() == FindDialog() &&
           !QApplication::activeModalWidget();
  }
  static QString FindWhat() {
    return FindDialog()->findChild<QLineEdit*>(QStringLiteral("FindWhatEdit"))->text();
  }

  int32_t Bookmark(int digit) const { return window->Form().SettingsPage().Bookmark(digit); }
  int64_t MatchStart() const {
    return static_cast<int64_t>(std::string(kSourceText).find("drawString"));
  }
};

TEST_F(KeysWindowTest, AnEnterForABoxAFormOrAMenuLeavesTheSourceAsItWas) {
  // Auto Indent on, and a selection on an indented line: an Enter released
  // over the source would put the indentation in place of the selection.
  OpenSource(kSourceText, kAutoIndent);
  ASSERT_TRUE(window->Form().SettingsPage().Settings().Flag(SettingField::kAutoIndent));
  struct Case {
    const char* what;
    std::vector<Step> steps;
    // Where the selection is afterwards: the form moves the caret.
    int64_t selection_start;
    int64_t selection_length;
  };
  const int64_t match = MatchStart();
  const Case cases[] = {
      {"Enter closes the Line Count box",
       {{MainWindowActive(), {"key", "alt+t"}},
        {[] { return QApplication::activePopupWidget() != nullptr; }, {"key", "l"}},
        {MessageBoxActive, {"key", "Return"}},
        {MainWindowActive(), {}}},
       match,
       10},
      {"Enter closes the Go to Line form",
       {{MainWindowActive(), {"key", "ctrl+l"}},
        {ModalActive, {"key", "3", "Return"}},
        {MainWindowActive(), {}}},
       Source()->LineStart(2),
       0},
      {"Enter picks Copy in the Edit menu",
       {{MainWindowActive(), {"key", "alt+e"}},
        {MenuOpenAt("Copy1"), {"key", "Return"}},
        {MainWindowActive(), {}}},
       match,
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Source()->setFocus();
    Source()->SetSelection(match, 10);
    Play(c.steps);
    EXPECT_EQ(Source()->Text(), kSourceText);
    EXPECT_FALSE(window->Form().Project().Modified());
    EXPECT_EQ(Source()->SelStart(), c.selection_start);
    EXPECT_EQ(Source()->SelLength(), c.selection_length);
  }
}

TEST_F(KeysWindowTest, AfterCantFindTheKeysGoToTheFindDialogAgain) {
  OpenSource(kSourceText, kAutoIndent);
  Source()->SetSelection(0, 0);
  const int64_t match = MatchStart();
  Play({
      {MainWindowActive(), {"key", "ctrl+f"}},
      {FindDialogActive, {"type", "drawString"}},
      {[] { return FindDialogActive() && FindWhat() == "drawString"; }, {"key", "Return"}},
      // Found: the next Enter searches on from the match and finds no more.
      {[&] { return FindDialogActive() && Source()->SelStart() == match; }, {"key", "Return"}},
      {MessageBoxActive, {"key", "Return"}},
      {FindDialogActive, {"type", "Q"}},
  });
  EXPECT_EQ(Source()->Text(), kSourceText);
  EXPECT_FALSE(window->Form().Project().Modified());
  EXPECT_EQ(Source()->SelStart(), match);
  EXPECT_EQ(Source()->SelLength(), 10);
  ASSERT_NE(FindDialog(), nullptr);
  EXPECT_EQ(FindWhat(), "drawStringQ") << "the letter went elsewhere";
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->window(), FindDialog());
}

TEST_F(KeysWindowTest, BookmarkChordsWorkWhicheverKeyIsLetGoFirst) {
  OpenSource(kSourceText);
  struct Case {
    const char* what;
    int line;  // 0-based
    std::vector<std::string> set;
    std::vector<std::string> jump;
  };
  const Case cases[] = {
      {"the modifiers let go first",
       3,
       {"keydown", "ctrl", "keydown", "shift", "keydown", "3", "keyup", "ctrl", "keyup", "shift",
        "keyup", "3"},
       {"keydown", "ctrl", "keydown", "3", "keyup", "ctrl", "keyup", "3"}},
      {"the digit let go first",
       1,
       {"keydown", "ctrl", "keydown", "shift", "keydown", "3", "keyup", "3", "keyup", "shift",
        "keyup", "ctrl"},
       {"keydown", "ctrl", "keydown", "3", "keyup", "3", "keyup", "ctrl"}},
      {"as xdotool's key sends a chord", 2, {"key", "ctrl+shift+3"}, {"key", "ctrl+3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Source()->setFocus();
    Source()->SetSelection(Source()->LineStart(c.line) + 2, 0);
    Play({{MainWindowActive(), c.set}});
    EXPECT_EQ(Bookmark(3), c.line + 1);
    EXPECT_EQ(BookmarkLine(Source()->LineMarksShown(MarkLayer::kBookmarks), 3), c.line);
    Source()->SetSelection(Source()->Length(), 0);
    Play({{MainWindowActive(), c.jump}});
    EXPECT_EQ(Source()->SelStart(), Source()->LineStart(c.line));
    EXPECT_EQ(Source()->Text(), kSourceText) << "the chord typed into the source";
  }
}

TEST_F(KeysWindowTest, F8AndShiftF8StepThroughARealReportFromEitherPage) {
  WriteFile(dir / "Bramble.ini",
            "[Paths]\nCompiler=/usr/bin/javac\nViewer=" + (dir / "appletviewer") + "\n");
  OpenSource(
      "public class Demo {\r\n"
      "  int a = \"one\";\r\n"
      "  String s = 3;\r\n"
      "}\r\n");
  Source()->setFocus();
  const auto on_tab = [this](PageId page) {
    return [this, page] {
      return MainWindowActive()() && window->Form().ActivePage() == page &&
             !window->Form().Compiler().Compiling();
    };
  };
  const auto hint = [this] { return window->Form().StatusText(StatusPanel::kHint); };
  // Ctrl+F9 leaves the report in front with the caret on the first error.
  Play({{MainWindowActive(), {"key", "ctrl+F9"}}, {on_tab(PageId::kErrors), {}}});
  ASSERT_EQ(Source()->SelStart(), Source()->LineStart(1));
  struct Press {
    const char* keys;
    int line;  // 0-based
    int column;
    std::string hint;
  };
  const Press presses[] = {
      {"F8", 1, 10, "error: incompatible types: String cannot be converted to int"},
      {"F8", 2, 13, "error: incompatible types: int cannot be converted to String"},
      {"shift+F8", 1, 10, "error: incompatible types: String cannot be converted to int"},
      {"shift+F8", 2, 13, toolchain::kWrappedToLast},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.keys);
    Play({{MainWindowActive(), {"key", press.keys}}, {on_tab(PageId::kSource), {}}});
    EXPECT_EQ(Source()->SelStart(), Source()->LineStart(press.line) + press.column);
    EXPECT_EQ(hint(), press.hint);
    EXPECT_TRUE(Source()->hasFocus());
    EXPECT_EQ(Source()->Text().find("F8"), std::string::npos) << "nothing typed";
  }
}

TEST_F(KeysWindowTest, AHeldEnterCopiesTheIndentationAtMostOnce) {
  OpenSource("\tint x;", kAutoIndent);
  Source()->SetSelection(Source()->Length(), 0);
  // Held long enough for the keyboard to repeat it many times.
  Play({{MainWindowActive(), {"keydown", "Return", "sleep", "1.5", "keyup", "Return"}}});
  const std::string text = Source()->Text();
  ASSERT_EQ(text.rfind("\tint x;\r\n", 0), 0u) << text;
  const std::string added = text.substr(9);
  // Each repeat broke the line; only the last release copied, from the
  // empty line above it: nothing.
  ASSERT_GE(added.size(), 4u) << "the key did not repeat";
  for (size_t i = 0; i < added.size(); i += 2) EXPECT_EQ(added.substr(i, 2), "\r\n") << i;
}

TEST_F(KeysWindowTest, AProgramsInputLineHasTheKeysOnceItStartsAndEnterSendsTheLine) {
  WriteFile(dir / "Bramble.ini",
            "[Paths]\nCompiler=/usr/bin/javac\nViewer=" + (dir / "appletviewer") + "\n");
  const std::string source =
      "public class Demo {\r\n"
      "  public static void main(String[] args) {\r\n"
      "    System.out.print(\"Name: \");\r\n"
      "    String name = new java.util.Scanner(System.in).nextLine();\r\n"
      "    System.out.println(\"Hello, \" + name);\r\n"
      "  }\r\n"
      "}\r\n";
  OpenSource(source);
  const ConsolePane* pane = window->Console();
  // The typing waits for the prompt and the focus: were the keys anywhere
  // but the input line once the program started, the step never got ready.
  Play({{MainWindowActive(), {"key", "F9"}},
        {[&] {
           return pane->ShownText() == "Name: " && QApplication::focusWidget() == pane->InputLine();
         },
         {"type", "Ann Lee"}},
        {[&] { return pane->InputLine()->text() == "Ann Lee"; }, {"key", "Return"}},
        {[&] { return pane->ShownText() == "Name: Ann Lee\nHello, Ann Lee\n"; }, {}}});
  EXPECT_EQ(pane->ShownText(), "Name: Ann Lee\nHello, Ann Lee\n");
  EXPECT_EQ(Source()->Text(), source) << "no key reached the source";
}

}  // namespace
}  // namespace bramble::testing
