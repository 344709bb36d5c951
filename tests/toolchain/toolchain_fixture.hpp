#pragma once
// A main form whose tools are what a test names: the real javac, or a small
// script standing in for a compiler or viewer, written into the test's own
// folder. Projects are real files there too.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "common/paths.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {

// What a started child writes to the non-blocking pipe output until it
// closes it (or about five seconds pass).
inline std::string ReadUntilClosed(int output) {
  std::string text;
  char buffer[4096];
  for (int i = 0; i < 1000; ++i) {
    const ssize_t count = ::read(output, buffer, sizeof buffer);
    if (count == 0) break;
    if (count > 0) text.append(buffer, static_cast<size_t>(count));
    if (count < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return text;
}

class ToolchainFixture : public FormFixture {
 protected:
  toolchain::Console& Console() { return form->Console(); }
  std::string Shown() { return std::string(Console().Text().Text()); }
  // Turns the headless event loop until done() holds or the time is up.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::seconds time = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      platform->RunReadyWatches(20);
    }
    return true;
  }
  // Writes the tool paths into Bramble.ini, then creates and shows the form.
  TMainForm& Start(const std::string& compiler = "/usr/bin/javac", const std::string& viewer = "") {
    std::string ini = "[Paths]\nCompiler=" + compiler + "\n";
    if (!viewer.empty()) ini += "Viewer=" + viewer + "\n";
    WriteFile(IniPath(), ini);
    Create();
    form->FormShow({});
    return *form;
  }
  // An executable sh script at path; returns path.
  static std::string Script(const std::string& path, const std::string& body) {
    WriteFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path;
  }
  // A compiler that prints report (file), records its arguments one per
  // line, and ends with status.
  std::string ReportingCompiler(const std::string& report, int status) {
    WriteFile(dir / "report.txt", report);
    return Script(dir / "fakejavac",
                  "[ \"$1\" = -version ] && exit 0\n"
                  "printf '%s\\n' \"$@\" > \"" +
                      (dir / "argv.txt") +
                      "\"\n"
                      "cat \"" +
                      (dir / "report.txt") +
                      "\"\n"
                      "exit " +
                      std::to_string(status) + "\n");
  }
  // Opens the project base.java (its four page files made first) in folder.
  std::string Open(const std::string& base, const std::string& source,
                   const std::string& folder = "") {
    const std::string where = folder.empty() ? dir.Path() : folder;
    std::filesystem::create_directories(where);
    const std::string java = where + base + ".java";
    WriteFile(java, source);
    WriteFile(where + base + ".err", "");
    WriteFile(where + base + ".html", "");
    WriteFile(where + base + ".log", "");
    form->Project().LoadProject(java, project::Reporting::kCollected);
    return java;
  }
  void Tick(SettingField field, bool on = true) {
    form->SettingsPage().ProjectSettingChanged(field, {on ? 1 : 0, {}});
  }
  // Waits for a file a started child writes; "" when none came in time.
  static std::string AwaitFile(const std::string& path) {
    for (int i = 0; i < 400; ++i) {
      std::error_code error;
      if (std::filesystem::exists(path + ".done", error)) return ReadFile(path);
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return "";
  }
};

}  // namespace bramble::testing
