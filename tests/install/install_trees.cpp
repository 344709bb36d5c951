#include "install/install_trees.hpp"

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "viewer/viewer_harness.hpp"

namespace bramble::testing {
namespace {

namespace fs = std::filesystem;
using viewer_testing::Child;
using viewer_testing::RunToEnd;
using viewer_testing::WaitUntil;

constexpr std::chrono::seconds kStepTimeout{60};

constexpr const char* kApplet =
    "import java.applet.Applet;\n"
    "import java.awt.Graphics;\n"
    "\n"
    "public class Hello extends Applet {\n"
    "  public void paint(Graphics g) { g.drawString(\"Hello from the installed tree\", 10, 20); }\n"
    "}\n";
constexpr const char* kPage =
    "<HTML><BODY>\n<APPLET CODE=\"Hello.class\" WIDTH=240 HEIGHT=80></APPLET>\n</BODY></HTML>\n";

// The test's own variables less those that would steer the editor, the
// viewer or Qt elsewhere, plus extra.
std::vector<std::string> SessionEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> environment;
  for (const std::string& variable : viewer_testing::ChildEnvironment()) {
    const std::string name = variable.substr(0, variable.find('='));
    if (name != "QT_QPA_PLATFORM" && name != "XDG_CONFIG_HOME") environment.push_back(variable);
  }
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

// Runs a command to its end; "" when it ended with status 0, else the
// command and what it printed.
std::string Run(const std::vector<std::string>& command, const std::string& log,
                const std::vector<std::string>& environment = SessionEnvironment({})) {
  if (RunToEnd(command, "", log, environment) == 0) return "";
  std::string line;
  for (const std::string& word : command) line += word + " ";
  return line + "failed:\n" + ReadFile(log);
}

// True once every compiler the traced processes started has ended and
// been reaped by the editor: only then has the editor taken the compile's
// end in, and it leaves keys other than Esc alone while a compile runs.
bool CompilersGone(const std::string& traces) {
  for (const auto& entry : fs::directory_iterator(traces)) {
    const std::string name = entry.path().filename();
    const pid_t pid = std::atoi(name.substr(name.find('.') + 1).c_str());
    if (ReadFile(entry.path()).find("execve(\"/usr/bin/javac\"") != std::string::npos &&
        ::kill(pid, 0) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string InstallMovedTree(const std::string& root) {
  const TempDir first;
  const std::string prefix = first / "prefix";
  const std::string failure = Run(
      {CMAKE_PROGRAM, "--install", BRAMBLE_BUILD_DIR, "--prefix", prefix}, first / "install.log");
  if (!failure.empty()) return failure;
  std::error_code error;
  fs::copy(prefix, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
  if (error) return "cannot copy " + prefix + " to " + root + ": " + error.message();
  fs::remove_all(prefix, error);
  return error ? "cannot remove " + prefix + ": " + error.message() : "";
}

std::string PackageFile() {
  const std::string folder = BRAMBLE_PACKAGE_DIR;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".deb") return entry.path();
  }
  return "";
}

std::string UnpackPackage(const std::string& root) {
  const std::string package = PackageFile();
  if (package.empty()) {
    return std::string("no package in ") + BRAMBLE_PACKAGE_DIR +
           ": ctest's install_package fixture makes it (scripts/package.sh --build-dir " +
           BRAMBLE_BUILD_DIR + " --output-dir " + BRAMBLE_PACKAGE_DIR + ")";
  }
  const TempDir logs;
  return Run({"dpkg-deb", "-x", package, root}, logs / "unpack.log");
}

std::string EditorSession::trace_text() const {
  std::string text;
  for (const std::string& line : trace) text += line + "\n";
  return text;
}

EditorSession RunEditorSession(const std::string& prefix, const TempDir& scratch) {
  EditorSession session;
  const std::string project = scratch / "project/";
  const std::string traces = scratch / "trace/";
  fs::create_directories(project);
  fs::create_directories(traces);
  fs::create_directories(scratch / "config");
  WriteFile(project + "Hello.java", kApplet);
  WriteFile(project + "Hello.html", kPage);
  // A project's companions exist; the compile writes its report over the
  // empty one.
  WriteFile(project + "Hello.err", "");
  WriteFile(project + "Hello.log", "");
  const fs::file_time_type report_made = fs::last_write_time(project + "Hello.err");
  const char* display = std::getenv("DISPLAY");
  const std::vector<std::string> environment =
      SessionEnvironment({std::string("DISPLAY=") + (display ? display : ""), "QT_QPA_PLATFORM=xcb",
                          "XDG_CONFIG_HOME=" + (scratch / "config")});

  // One trace file per process (-ff), so no line is split by another's.
  Child editor({"strace", "-f", "-ff", "--seccomp-bpf", "-qq", "-e", "trace=openat,execve", "-o",
                traces + "pid", prefix + "/bin/bramble", project + "Hello.java"},
               environment, project, scratch / "editor.out");
  const std::string xdotool_log = scratch / "xdotool.out";
  const auto xdotool = [&](std::vector<std::string> words) {
    words.insert(words.begin(), "xdotool");
    return Run(words, xdotool_log, environment);
  };
  std::string window;
  // A person's way: wait for the window, compile, look for the class and
  // the report, run, look for the viewer's window.
  const std::vector<std::function<std::string()>> steps = {
      [&] {
        std::string failure =
            xdotool({"search", "--sync", "--onlyvisible", "--name", "^Bramble - Hello\\.java$"});
        std::istringstream found(ReadFile(xdotool_log));
        found >> window;
        return failure.empty() && window.empty() ? "no editor window" : failure;
      },
      [&] {
        return xdotool({"windowactivate", "--sync", window, "key", "--clearmodifiers", "ctrl+F9"});
      },
      [&] {
        const bool built = WaitUntil(
            [&] {
              return fs::exists(project + "Hello.class") &&
                     fs::last_write_time(project + "Hello.err") != report_made &&
                     CompilersGone(traces);
            },
            kStepTimeout);
        return built ? "" : "Ctrl+F9 wrote no Hello.class and no new Hello.err, or never ended";
      },
      [&] {
        return xdotool({"windowactivate", "--sync", window, "key", "--clearmodifiers", "F9"});
      },
      [&] {
        return xdotool(
            {"search", "--sync", "--onlyvisible", "--name", "^Applet Viewer: Hello\\.class"});
      },
  };
  for (size_t step = 0; step < steps.size() && session.failure.empty(); ++step) {
    if (!editor.Running()) {
      session.failure = "the editor ended before step " + std::to_string(step);
      break;
    }
    const std::string failure = steps[step]();
    if (!failure.empty()) session.failure = "step " + std::to_string(step) + ": " + failure;
  }
  if (session.failure.empty() && !editor.Running()) session.failure = "the editor ended";
  // What was on the screen tells a missing file's box from a slow start.
  if (!session.failure.empty() &&
      xdotool({"search", "--onlyvisible", "--name", ".", "getwindowname", "%@"}).empty()) {
    session.failure += "; the windows shown: " + ReadFile(xdotool_log);
  }

  // strace leaves its tracees running when it is killed itself, so every
  // process it traced (each has a file) is ended first; strace then ends.
  for (const auto& entry : fs::directory_iterator(traces)) {
    const std::string name = entry.path().filename();
    ::kill(std::atoi(name.substr(name.find('.') + 1).c_str()), SIGKILL);
  }
  if (!editor.WaitForExit()) editor.Signal(SIGKILL);
  session.output = editor.Output();
  for (const auto& entry : fs::directory_iterator(traces)) {
    std::istringstream lines(ReadFile(entry.path()));
    for (std::string line; std::getline(lines, line);) session.trace.push_back(line);
  }
  return session;
}

std::vector<std::string> SucceededPaths(const std::vector<std::string>& trace,
                                        const std::string& call) {
  std::vector<std::string> paths;
  for (const std::string& line : trace) {
    if (line.rfind(call + "(", 0) != 0) continue;
    const size_t open = line.find('"');
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    const size_t result = line.rfind(") = ");
    if (close == std::string::npos || result == std::string::npos) continue;
    if (line.compare(result + 4, 1, "-") == 0 || result + 4 >= line.size()) continue;
    paths.push_back(fs::path(line.substr(open + 1, close - open - 1)).lexically_normal());
  }
  return paths;
}

}  // namespace bramble::testing
