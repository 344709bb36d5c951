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
// how the viewer runs (DISPLAY, JAVA_HOME, JAVA_TOOL_OPTIONS), plus extra.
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
// file named by its "record" PARAM. With PARAM fail=init its init throws.
std::string ProbeSource(const std::string& package_name = "");

// What a probe wrote: its lifecycle calls in order, and its values.
struct Record {
  std::vector<std::string> calls;
  std::map<std::string, std::string> values;
};
Record ReadRecord(const std::string& path);
bool RecordHasCall(const std::string& path, const std::string& call);

// text with each placeholder replaced by its value: pages stay readable.
std::string Fill(std::string text, const std::map<std::string, std::string>& values);

// The URL Java gives a local path: "file:" and the path, blanks as %20.
std::string FileUrl(const std::string& path);

}  // namespace bramble::viewer_testing
