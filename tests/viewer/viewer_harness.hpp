#pragma once
// What the viewer tests share: a real X server, real child processes, the
// real javac, and a probe applet that writes down what it saw.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/virtual_display.hpp"

namespace bramble::viewer_testing {

using std::chrono::milliseconds;
inline constexpr milliseconds kStartTimeout{20000};
inline constexpr milliseconds kExitTimeout{10000};

// The built launcher, and the JDK tools the tests use to make applets.
inline const std::string kViewer = BRAMBLE_VIEWER;
inline const std::string kJavac = "/usr/bin/javac";
inline const std::string kJar = "/usr/bin/jar";
inline const std::string kTemurin25 = "/usr/lib/jvm/temurin-25-jdk-amd64";

// Variables for a child: this process's own, minus the ones that would change
// how the viewer or javac runs (DISPLAY, JAVA_HOME, JAVA_TOOL_OPTIONS,
// BRAMBLE_JAVA, CLASSPATH), plus extra.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra = {});

// A program run as a child, its stdout and stderr together in one file.
// Killed and reaped on destruction if it is still running.
class Child {
 public:
  Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
        const std::string& folder, const std::string& output_file);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void Signal(int signal_number);
  bool Running();
  // The exit code, or 128 + signal when a signal ended it; nullopt on timeout.
  std::optional<int> WaitForExit(milliseconds timeout = kExitTimeout);
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string output_file_;
};

// Runs a program to its end and returns its exit code; output goes to output_file.
int RunToEnd(const std::vector<std::string>& arguments, const std::string& folder,
             const std::string& output_file, const std::vector<std::string>& environment);

// An Xvfb of the test's own.
using testing::VirtualDisplay;

// Polls until ready() or the timeout passes; returns ready()'s last answer.
bool WaitUntil(const std::function<bool()>& ready, milliseconds timeout = kStartTimeout);

// The probe applet's source. It writes one line per lifecycle call ("init",
// "start", "stop", "destroy") and "key=value" lines for what it saw, to the
// file named by its "record" PARAM; "thread" on every call names the thread
// it ran on, and start records the window's "title" and "status" line. Its
// other PARAMs make it act as applets do:
//   fail=init      init throws
//   swing=TEXT     init builds a JLabel through SwingUtilities.invokeAndWait
//   await=window   init waits (at most 10 s) for its window to show
//   hang=CALL      stop or destroy never returns
//   talk=yes       start prints without a line end and leaves two exceptions
//                  uncaught, in a thread of its own and on the event thread
//   menu=A,B,...   after the n-th start or stop, the Applet menu's n-th item
//                  is chosen ("-" for none), as a person would
//   dialog=read    the message window a chosen item opens is read ("dialog
//                  title", one "dialog line" per line of its text) and closed
// Its record method is protected, for applets made from it.
std::string ProbeSource(const std::string& package_name = "");

// An applet's lifecycle calls in the order it saw them.
using Calls = std::vector<std::string>;
inline const Calls kFullLifecycle = {"init", "start", "stop", "destroy"};

// What a probe wrote: its lifecycle calls in order, the last value of each
// key, and every value of each key in order.
struct Record {
  std::vector<std::string> calls;
  std::map<std::string, std::string> values;
  std::map<std::string, std::vector<std::string>> history;
};
Record ReadRecord(const std::string& path);
bool RecordHasCall(const std::string& path, const std::string& call);

// The value of one of the properties java -XshowSettings:properties lists,
// as the given java reports it; "" if it reports none.
std::string JavaSetting(const std::string& java, const std::string& key);

// text with each placeholder replaced by its value: pages stay readable.
std::string Fill(std::string text, const std::map<std::string, std::string>& values);

// The URL Java gives a local path: "file:" and the path, blanks as %20.
std::string FileUrl(const std::string& path);

}  // namespace bramble::viewer_testing
