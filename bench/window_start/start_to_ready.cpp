// Start to a ready window, side by side: the editor, the peer editor and
// the floor of the stack (bare_editor) each open the same 10 KB Java
// project under an Xvfb of the run's own with openbox on it, in turns
// (A B C A B C ...), each start with a fresh configuration folder so that
// no earlier session comes back.
//
// A start is timed from just before the exec to "ready": a top-level
// window of the child's process mapped (not its splash, not a menu), its
// first paint done and the process idle. Idle is read off the process's
// CPU time (utime + stime in /proc/<pid>/stat, every thread): once it has
// not grown for kQuietMs after the window mapped, the start was ready at
// the later of the mapping and the last growth. The counter moves in clock
// ticks, so each figure is good to about a tick; the medians of the rounds
// and, on a busy machine, their ratios are what to read. The resident
// memory (VmRSS) is read at that moment too, the cost of the start itself.
//
//   start_to_ready [--rounds N] [--display :N] [--editor PATH] [--before PATH]
//                  [--peer PATH]
//
// The editor defaults to the one built beside this program; --before adds
// another build's (with its data files beside it) to the same turns, so a
// change is judged against the run it was measured in. The peer editor
// defaults to /usr/bin/SciTE, and a missing one leaves its column out.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../process_memory.hpp"
#include "../scratch_folder.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The run's files, removed with it when the program ends, also after a
// Fail.
bench::ScratchFolder scratch("bramble-start-to-ready");

using Clock = std::chrono::steady_clock;

constexpr int kQuietMs = 100;
constexpr int kSampleMs = 2;
constexpr int kGiveUpMs = 30000;
constexpr int kDefaultRounds = 9;
constexpr size_t kSourceSize = 10 * 1024;

constexpr const char* kOpenboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew></focus>
</openbox_config>
)";

// One program of the race: its name in the table and its command line,
// the project's source file last.
struct Contender {
  std::string name;
  std::vector<std::string> command;
  std::vector<double> ms;
  std::vector<double> cpu_ms;
  std::vector<double> rss_mb;
  int failures = 0;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "start_to_ready: %s\n", what.c_str());
  std::exit(1);
}

double MsSince(Clock::time_point start, Clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at - start).count();
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// A Java applet of about size bytes, methods and comments as a learner's
// project holds them.
std::string JavaSource(size_t size) {
  std::string text =
      "import java.applet.Applet;\nimport java.awt.Graphics;\n\n"
      "/** A start-up benchmark's applet. */\npublic class Start extends Applet {\n";
  for (int method = 0; text.size() + 40 < size; ++method) {
    char block[512];
    std::snprintf(block, sizeof block,
                  "  // Draws row %d of the pattern, one cell at a time.\n"
                  "  void drawRow%d(Graphics g, int y) {\n"
                  "    for (int x = 0; x < %d; x++) {\n"
                  "      g.drawString(\"cell \" + x, x * 20, y + %d);\n"
                  "    }\n"
                  "  }\n\n",
                  method, method, 10 + method % 7, method * 3);
    text += block;
  }
  text += "  public void paint(Graphics g) { drawRow0(g, 10); }\n}\n";
  return text;
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) Fail("cannot write " + path.string());
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const fs::path& log) {
  auto pointers = [](const std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (const std::string& s : strings) list.push_back(const_cast<char*>(s.c_str()));
    list.push_back(nullptr);
    return list;
  };
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  for (int waited_ms = 0;; waited_ms += 10) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) return;
    if (waited_ms == 3000) ::kill(pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The environment of this program with the display, the home and the
// configuration folder replaced.
std::vector<std::string> ChildEnvironment(const std::string& display, const fs::path& home) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string line = *entry;
    const std::string name = line.substr(0, line.find('='));
    if (name == "DISPLAY" || name == "HOME" || name == "XDG_CONFIG_HOME" ||
        name == "QT_QPA_PLATFORM" || name == "XAUTHORITY")
      continue;
    environment.push_back(line);
  }
  environment.push_back("DISPLAY=" + display);
  environment.push_back("HOME=" + home.string());
  environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  environment.push_back("QT_QPA_PLATFORM=xcb");
  return environment;
}

// The process's CPU time in clock ticks, every thread's; nullopt once it
// has gone.
std::optional<long long> CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name in parentheses may hold blanks: the fields count from its end.
  const size_t name_end = text.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(name_end + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::atoll(field.c_str());
    if (index == 15) {
      stime = std::atoll(field.c_str());
      return utime + stime;
    }
  }
  return std::nullopt;
}

// The X side: every top-level window created on the screen is watched for
// its mapping, and a mapped one is told apart by its owner's process id
// and its type.
class WindowWatch {
 public:
  explicit WindowWatch(const std::string& display) {
    connection_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) Fail("cannot connect to " + display);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    pid_atom_ = Atom("_NET_WM_PID");
    type_atom_ = Atom("_NET_WM_WINDOW_TYPE");
    splash_atom_ = Atom("_NET_WM_WINDOW_TYPE_SPLASH");
    xcb_flush(connection_);
  }
  ~WindowWatch() { xcb_disconnect(connection_); }

  // Waits up to timeout_ms for X events; true once a window of pid that a
  // person would call the program's window has been mapped.
  bool MainWindowMapped(pid_t pid, int timeout_ms) {
    pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
    ::poll(&ready, 1, timeout_ms);
    bool mapped = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const uint8_t type = event->response_type & ~0x80;
      if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent == root_ && !created->override_redirect) {
          // Watched from now on; one mapped before the watch began counts
          // as mapped now.
          const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
          xcb_change_window_attributes(connection_, created->window, XCB_CW_EVENT_MASK, &mask);
          if (IsMapped(created->window) && IsMainWindowOf(created->window, pid)) mapped = true;
        }
      } else if (type == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (map->event == map->window && !map->override_redirect &&
            IsMainWindowOf(map->window, pid))
          mapped = true;
      }
      std::free(event);
    }
    if (xcb_connection_has_error(connection_)) Fail("lost the X server");
    return mapped;
  }

 private:
  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  }

  bool IsMapped(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr);
    const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return mapped;
  }

  std::vector<uint32_t> Cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 16), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
      const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
      values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
  }

  bool IsMainWindowOf(xcb_window_t window, pid_t pid) {
    const std::vector<uint32_t> owner = Cardinals(window, pid_atom_, XCB_ATOM_CARDINAL);
    if (owner.empty() || owner[0] != static_cast<uint32_t>(pid)) return false;
    const std::vector<uint32_t> types = Cardinals(window, type_atom_, XCB_ATOM_ATOM);
    return std::find(types.begin(), types.end(), splash_atom_) == types.end();
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t pid_atom_ = XCB_ATOM_NONE;
  xcb_atom_t type_atom_ = XCB_ATOM_NONE;
  xcb_atom_t splash_atom_ = XCB_ATOM_NONE;
};

// One start's milliseconds from the exec: to the window's mapping and to
// ready.
struct StartTimes {
  double mapped_ms = 0;
  double ready_ms = 0;
  double cpu_ms = 0;  // the processor time it took, which a busy machine inflates less
  double rss_mb = 0;  // resident memory once ready, before any file but the project's
};

// nullopt if the program ended or never became ready.
std::optional<StartTimes> TimeOneStart(WindowWatch& watch, const std::vector<std::string>& command,
                                       const std::string& display, const fs::path& home) {
  fs::create_directories(home / "config");
  const std::vector<std::string> environment = ChildEnvironment(display, home);
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn(command, environment, home / "output.log");
  if (pid <= 0) return std::nullopt;
  std::optional<Clock::time_point> mapped_at;
  long long ticks = 0;
  Clock::time_point grew_at = start;
  std::optional<StartTimes> ready;
  while (MsSince(start, Clock::now()) < kGiveUpMs) {
    if (!mapped_at && watch.MainWindowMapped(pid, kSampleMs)) mapped_at = Clock::now();
    if (mapped_at) std::this_thread::sleep_for(std::chrono::milliseconds(kSampleMs));
    const Clock::time_point now = Clock::now();
    const std::optional<long long> now_ticks = CpuTicks(pid);
    if (!now_ticks) break;
    if (*now_ticks != ticks) {
      ticks = *now_ticks;
      grew_at = now;
    }
    if (mapped_at && MsSince(std::max(*mapped_at, grew_at), now) >= kQuietMs) {
      const int64_t rss_kb =
          bench::StatusKilobytesIn("/proc/" + std::to_string(pid) + "/status", "VmRSS");
      ready = StartTimes{MsSince(start, *mapped_at), MsSince(start, std::max(*mapped_at, grew_at)),
                         1000.0 * static_cast<double>(ticks) / ::sysconf(_SC_CLK_TCK),
                         static_cast<double>(rss_kb) / 1024.0};
      break;
    }
  }
  End(pid);
  return ready;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Xvfb and openbox for the whole run, ended with it.
class PrivateDisplay {
 public:
  PrivateDisplay(const std::string& wanted, const fs::path& folder) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) Fail("pipe");
    std::vector<std::string> xvfb = {"Xvfb",    "-noreset", "-nolisten",  "tcp",
                                     "-screen", "0",        "1280x900x24"};
    if (wanted.empty()) {
      xvfb.insert(xvfb.begin() + 1, {"-displayfd", std::to_string(pipe_ends[1])});
    } else {
      xvfb.insert(xvfb.begin() + 1, wanted);
    }
    xvfb_ = Spawn(xvfb, environment, folder / "xvfb.log");
    ::close(pipe_ends[1]);
    if (xvfb_ <= 0) Fail("Xvfb (package xvfb) did not start");
    if (wanted.empty()) {
      std::string number;
      pollfd ready{pipe_ends[0], POLLIN, 0};
      char c = 0;
      while (::poll(&ready, 1, 10000) == 1 && ::read(pipe_ends[0], &c, 1) == 1 && c != '\n')
        number += c;
      display_ = ":" + number;
    } else {
      display_ = wanted;
    }
    ::close(pipe_ends[0]);
    if (!WaitFor([this] { return CanConnect(); })) Fail("Xvfb on " + display_ + " takes no one");
    WriteFile(folder / "rc.xml", kOpenboxConfig);
    environment.push_back("DISPLAY=" + display_);
    openbox_ = Spawn({"openbox", "--sm-disable", "--config-file", (folder / "rc.xml").string()},
                     environment, folder / "openbox.log");
    if (openbox_ <= 0) Fail("openbox (package openbox) did not start");
    if (!WaitFor([this] { return WindowManagerRunning(); }))
      Fail("openbox did not take the screen");
  }
  ~PrivateDisplay() {
    End(openbox_);
    End(xvfb_);
  }
  const std::string& Display() const { return display_; }

 private:
  bool CanConnect() const {
    xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
    const bool connected = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return connected;
  }
  // True once a window manager names its check window on the root.
  bool WindowManagerRunning() const {
    xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
    bool running = false;
    if (!xcb_connection_has_error(connection)) {
      const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
      const char kName[] = "_NET_SUPPORTING_WM_CHECK";
      xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
      if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        running = property && xcb_get_property_value_length(property) == 4;
        std::free(property);
      }
      std::free(atom);
    }
    xcb_disconnect(connection);
    return running;
  }
  static bool WaitFor(const std::function<bool()>& ready) {
    for (int i = 0; i < 400; ++i) {
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

  pid_t xvfb_ = -1;
  pid_t openbox_ = -1;
  std::string display_;
};

}  // namespace

int main(int argc, char* argv[]) {
  int rounds = kDefaultRounds;
  std::string display;
  std::string editor = BRAMBLE_EDITOR;
  std::string before;
  std::string peer = "/usr/bin/SciTE";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--rounds") {
      rounds = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--display") {
      display = argv[i + 1];
    } else if (option == "--editor") {
      editor = argv[i + 1];
    } else if (option == "--before") {
      before = argv[i + 1];
    } else if (option == "--peer") {
      peer = argv[i + 1];
    } else {
      Fail("unknown option " + option);
    }
  }

  if (scratch.Path().empty()) Fail("cannot make a folder under $TMPDIR");
  const fs::path folder = scratch.Path();
  const fs::path project = folder / "project";
  fs::create_directory(project);
  const fs::path source = project / "Start.java";
  WriteFile(source, JavaSource(kSourceSize));
  WriteFile(project / "Start.html",
            "<html><body><applet code=\"Start.class\" width=300 height=200></applet>"
            "</body></html>\n");
  WriteFile(project / "Start.err", "");
  WriteFile(project / "Start.log", "");

  std::vector<Contender> contenders = {
      {"Bramble", {editor, source.string()}, {}, {}, {}, 0},
      {"peer", {peer, source.string()}, {}, {}, {}, 0},
      {"floor", {BRAMBLE_BARE_EDITOR, source.string()}, {}, {}, {}, 0},
  };
  if (!before.empty())
    contenders.insert(contenders.begin(), {"before", {before, source.string()}, {}, {}, {}, 0});
  if (::access(peer.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "start_to_ready: no %s, the peer's column is left out\n", peer.c_str());
    contenders.erase(contenders.end() - 2);
  }

  const std::string load_before = LoadAverage();
  {
    PrivateDisplay x(display, folder);
    WindowWatch watch(x.Display());
    std::printf("display %s, %u processors, load average %s\n", x.Display().c_str(),
                std::thread::hardware_concurrency(), load_before.c_str());
    // One start of each, untimed: the files and libraries come into the
    // page cache for all alike.
    for (Contender& contender : contenders)
      TimeOneStart(watch, contender.command, x.Display(), folder / ("warm-" + contender.name));
    for (int round = 0; round < rounds; ++round) {
      std::printf("round %d:", round + 1);
      for (Contender& contender : contenders) {
        const fs::path home = folder / ("round-" + std::to_string(round) + "-" + contender.name);
        const std::optional<StartTimes> ms =
            TimeOneStart(watch, contender.command, x.Display(), home);
        if (ms) {
          contender.ms.push_back(ms->ready_ms);
          contender.cpu_ms.push_back(ms->cpu_ms);
          contender.rss_mb.push_back(ms->rss_mb);
          std::printf("  %s %.0f ms (mapped %.0f, cpu %.0f, %.1f MB)", contender.name.c_str(),
                      ms->ready_ms, ms->mapped_ms, ms->cpu_ms, ms->rss_mb);
        } else {
          ++contender.failures;
          std::printf("  %s failed (see %s/output.log)", contender.name.c_str(), home.c_str());
        }
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }

  std::printf("\nmedians of %d rounds (load average after: %s):\n", rounds, LoadAverage().c_str());
  for (const Contender& contender : contenders) {
    std::printf(
        "  %-8s %6.1f ms, cpu %5.1f ms, resident at ready %5.1f MB  (%zu starts, %d failed)\n",
        contender.name.c_str(), Median(contender.ms), Median(contender.cpu_ms),
        Median(contender.rss_mb), contender.ms.size(), contender.failures);
  }
  // Each build of the editor against the others in the race.
  for (const Contender& editor_column : contenders) {
    if (editor_column.name != "Bramble" && editor_column.name != "before") continue;
    for (const Contender& other : contenders) {
      // The change is read as after / before, never the other way round.
      if (&other == &editor_column || other.name == "Bramble") continue;
      if (Median(other.ms) > 0)
        std::printf("  %s / %-7s %.2f\n", editor_column.name.c_str(), other.name.c_str(),
                    Median(editor_column.ms) / Median(other.ms));
    }
  }
  return 0;
}
