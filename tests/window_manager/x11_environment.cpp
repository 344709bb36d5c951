// One real X server with a real window manager for the whole test program:
// an Xvfb of its own on a display number it picks (so parallel test
// programs never share one), openbox on it, and the QApplication on that
// display through the xcb platform. The window manager's own edge
// resistance is turned off, so that a window flush against an edge is the
// editor's doing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.hpp"
#include "support/virtual_display.hpp"

namespace bramble::testing {

std::string x11_problem;

namespace {

constexpr const char* kOpenboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
  <focus><focusNew>yes</focusNew></focus>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <screenEdgeWarpTime>0</screenEdgeWarpTime>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)";

pid_t Spawn(const std::vector<std::string>& arguments, const std::string& log = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

void End(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  pid = -1;
}

// True once a window manager has announced itself on the root window.
bool WindowManagerRunning(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  bool running = false;
  if (!xcb_connection_has_error(connection)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const char kName[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE) {
      xcb_get_property_reply_t* property = xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
          nullptr);
      running = property && xcb_get_property_value_length(property) == 4;
      std::free(property);
    }
    std::free(atom);
  }
  xcb_disconnect(connection);
  return running;
}

bool CanConnect(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool connected = !xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  return connected;
}

bool WaitFor(const std::function<bool()>& ready, int tries) {
  for (int i = 0; i < tries; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return ready();
}

class X11Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    config_ = std::make_unique<TempDir>();
    WriteFile(*config_ / "rc.xml", kOpenboxConfig);
    // Xvfbs started at the same moment by parallel test programs can race
    // for one display number; the loser is started again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      x11_problem.clear();
      if (StartDisplay()) break;
      End(openbox_);
      xvfb_.reset();
    }
    if (!x11_problem.empty()) return;
    qputenv("QT_QPA_PLATFORM", "xcb");
    application_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setApplicationName(QStringLiteral("Bramble"));
  }

  void TearDown() override {
    application_.reset();
    End(openbox_);
    xvfb_.reset();
  }

 private:
  bool StartDisplay() {
    xvfb_ = std::make_unique<VirtualDisplay>();
    if (xvfb_->Display().empty()) {
      x11_problem = "Xvfb (package xvfb) did not start";
      return false;
    }
    const std::string display = xvfb_->Display();
    if (!WaitFor([&] { return CanConnect(display); }, 200)) {
      x11_problem = "Xvfb on " + display + " takes no clients";
      return false;
    }
    setenv("DISPLAY", display.c_str(), 1);
    std::filesystem::remove(*config_ / "openbox.log");  // this attempt's words only
    openbox_ = Spawn({"openbox", "--sm-disable", "--config-file", *config_ / "rc.xml"},
                     *config_ / "openbox.log");
    if (openbox_ <= 0) {
      x11_problem = "openbox (package openbox) did not start";
      return false;
    }
    if (!WaitFor([&] { return WindowManagerRunning(display); }, 400)) {
      x11_problem = "openbox did not take the display: " + ReadFile(*config_ / "openbox.log");
      return false;
    }
    return true;
  }

  std::unique_ptr<VirtualDisplay> xvfb_;
  pid_t openbox_ = -1;
  std::unique_ptr<TempDir> config_;
  int argc_ = 1;
  char name_[22] = "window_manager_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] const ::testing::Environment* const kX11Environment =
    ::testing::AddGlobalTestEnvironment(new X11Environment);

}  // namespace
}  // namespace bramble::testing
