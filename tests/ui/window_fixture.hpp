#pragma once
// The real main window in a temporary folder of its own: the settings file
// and the tool paths live there, so the first showing asks for nothing, and
// the scripted dialogs answer every box. Below it, what every window test
// uses to drive a modal form through its widgets while the form's own event
// loop runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/scripted_dialogs.hpp"
#include "support/temp_dir.hpp"
#include "ui/main_window.hpp"
#include "ui/scintilla_page.hpp"

namespace bramble::testing {

class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() {
    saved_cwd_ = std::filesystem::current_path().string();
    if (const char* xdg = getenv("XDG_CONFIG_HOME")) saved_xdg_ = xdg;
    std::filesystem::create_directory(dir / "config");
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    WriteFile(dir / "javac", "");
    WriteFile(dir / "appletviewer", "");
    WriteFile(dir / "Bramble.ini",
              "[Paths]\nCompiler=" + (dir / "javac") + "\nViewer=" + (dir / "appletviewer") + "\n");
    std::filesystem::current_path(dir.Path());
  }
  ~WindowFixture() override {
    window.reset();
    EXPECT_TRUE(dialogs.AllAnswered());
    std::filesystem::current_path(saved_cwd_);
    if (saved_xdg_) {
      setenv("XDG_CONFIG_HOME", saved_xdg_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

  // Builds, shows and activates the window and lets its first showing run.
  MainWindow& Open(std::vector<std::string> args = {}) { return OpenWith(std::move(args), ports); }
  // The same with the ports given: a null one is the window's own (Qt's
  // boxes, the Qt forms).
  MainWindow& OpenWith(std::vector<std::string> args, PortOverrides with) {
    window = std::make_unique<MainWindow>(std::move(args), dir / "bramble", with);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::qWait(20);
    return *window;
  }

  // A project whose four page files exist, so loading it shows no box; the
  // settings file only when jps is given. base may hold any bytes.
  std::string MakeProject(const std::string& base, std::optional<std::string> jps = {}) {
    WriteFile(dir / (base + ".java"), "class Demo {}\n");
    WriteFile(dir / (base + ".err"), "");
    WriteFile(dir / (base + ".html"), "");
    WriteFile(dir / (base + ".log"), "");
    if (jps) WriteFile(dir / (base + ".jps"), *jps);
    return dir / (base + ".java");
  }

  // Opens a project whose source holds text (page bytes: CR LF breaks).
  void OpenSource(const std::string& text, const std::string& jps = "") {
    const std::string java = MakeProject("Demo", jps.empty() ? std::optional<std::string>{} : jps);
    WriteFile(java, text);
    Open({java});
    ASSERT_EQ(Source()->Text(), text);
  }
  ScintillaPage* Source() const { return window->Page(PageId::kSource); }

  TempDir dir;
  ScriptedDialogs dialogs;
  // The window's boxes and forms; a test that clears them gets the real Qt ones.
  PortOverrides ports{&dialogs, &dialogs};
  std::unique_ptr<MainWindow> window;

 private:
  std::string saved_cwd_;
  std::optional<std::string> saved_xdg_;
};

// A shown parent window away from the screen's corner, for the tests of a
// form on its own: a form centred on its parent shows that it is.
class ParentWindowFixture : public ::testing::Test {
 protected:
  ParentWindowFixture() {
    parent.setGeometry(150, 120, 900, 700);
    parent.show();
  }
  QWidget parent;
};

// The top-level window of type Widget whose object name is name, shown or
// not (a modeless dialog the window keeps for its life), or nullptr.
template <typename Widget = QWidget>
Widget* TopLevel(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == QLatin1String(name)) return qobject_cast<Widget*>(top);
  }
  return nullptr;
}

// ---- driving modal forms ----

// The shown top-level form (or any window, with Dialog = QWidget) of type
// Dialog whose object name is name, or nullptr.
template <typename Dialog = QDialog>
Dialog* ShownDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<Dialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) {
      return dialog;
    }
  }
  return nullptr;
}

// Runs script(Dialog&) on the form named name once it is up (call it just
// before the step that shows the form) and active, so keys go where a
// person's would. A form the script left open is closed afterwards, so a
// failed step cannot leave the test waiting in the form's event loop.
template <typename Dialog = QDialog, typename Script>
void WhenShown(const char* name, Script script) {
  QTimer::singleShot(0, [name, script = std::move(script)] {
    Dialog* dialog = ShownDialog<Dialog>(name);
    if (!dialog) {
      QStringList shown;
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) shown << top->objectName() + ":" + top->metaObject()->className();
      }
      ADD_FAILURE() << name << " is not shown; shown: " << shown.join(", ").toStdString();
      return;
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)) << name;
    script(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

// Runs script(Dialog&) on the modal dialog of type Dialog that is up next,
// a Qt dialog without a name of ours (a file dialog, the input box); it is
// cancelled afterwards if the script left it open.
template <typename Dialog, typename Script>
void WhenModal(Script script) {
  QTimer::singleShot(0, [script = std::move(script)] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " is shown";
      return;
    }
    script(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

// Answers the next message box with its default button once it is up,
// keeping its title and text.
inline void AnswerNextMessageBox(QString& title, QString& text) {
  WhenModal<QMessageBox>([&title, &text](QMessageBox& box) {
    title = box.windowTitle();
    text = box.text();
    box.accept();
  });
}

// The child widget named name; a test step on a missing one fails.
template <typename Widget>
Widget* Child(QWidget& parent, const char* name) {
  auto* widget = parent.findChild<Widget*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}
template <typename Widget>
Widget* Child(QWidget* parent, const char* name) {
  EXPECT_NE(parent, nullptr) << "no window to hold " << name;
  return parent ? Child<Widget>(*parent, name) : nullptr;
}

// Clicks the push button named button, as a person would.
inline void Click(QWidget& dialog, const char* button) {
  if (auto* found = Child<QPushButton>(dialog, button)) QTest::mouseClick(found, Qt::LeftButton);
}

}  // namespace bramble::testing
