#pragma once
// The real main window in a temporary folder of its own: the settings file
// and the tool paths live there, so the first showing asks for nothing, and
// the scripted dialogs answer every box.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTest>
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
  MainWindow& Open(std::vector<std::string> args = {}) {
    return OpenWith(std::move(args), ports);
  }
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

}  // namespace bramble::testing
