#include "viewer_harness.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/temp_dir.hpp"

extern char** environ;

namespace bramble::viewer_testing {
namespace {

std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

int DecodeStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string variable = *entry;
    std::string name = variable.substr(0, variable.find('='));
    if (name == "DISPLAY" || name == "JAVA_HOME" || name == "JAVA_TOOL_OPTIONS") continue;
    environment.push_back(variable);
  }
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

Child::Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             const std::string& folder, const std::string& output_file)
    : output_file_(output_file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  int error = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
}

Child::~Child() {
  if (Running()) {
    ::kill(pid_, SIGKILL);
    WaitForExit();
  }
}

void Child::Signal(int signal_number) { ::kill(pid_, signal_number); }

bool Child::Running() {
  if (status_) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = DecodeStatus(status);
  return !status_;
}

std::optional<int> Child::WaitForExit(milliseconds timeout) {
  WaitUntil([this] { return !Running(); }, timeout);
  return status_;
}

std::string Child::Output() const { return bramble::testing::ReadFile(output_file_); }

int RunToEnd(const std::vector<std::string>& arguments, const std::string& folder,
             const std::string& output_file, const std::vector<std::string>& environment) {
  Child child(arguments, environment, folder, output_file);
  std::optional<int> status = child.WaitForExit(std::chrono::seconds(60));
  return status.value_or(-1);
}

bool WaitUntil(const std::function<bool()>& ready, milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return ready();
    std::this_thread::sleep_for(milliseconds(25));
  }
  return true;
}

std::string ProbeSource(const std::string& package_name) {
  std::string package_line = package_name.empty() ? "" : "package " + package_name + ";\n";
  return package_line + R"(import java.applet.Applet;
import java.io.*;
import java.nio.charset.StandardCharsets;
import java.util.*;

public class Probe extends Applet {
  private void record(String line) {
    // The PARAM is asked for in another case than any page writes it.
    try (Writer out = new OutputStreamWriter(
        new FileOutputStream(getParameter("RECORD"), true), StandardCharsets.UTF_8)) {
      out.write(line + "\n");
    } catch (IOException e) {
      throw new UncheckedIOException(e);
    }
  }

  public void init() {
    record("init");
    record("active in init=" + isActive());
    record("greeting=" + getParameter("Greeting"));
    record("code base=" + getCodeBase());
    record("document base=" + getDocumentBase());
    record("java version=" + System.getProperty("java.version"));
    if ("init".equals(getParameter("fail"))) throw new IllegalStateException("init fails on purpose");
  }

  public void start() {
    record("active in start=" + isActive());
    record("size=" + getWidth() + "x" + getHeight());
    StringBuilder names = new StringBuilder();
    for (Enumeration<Applet> e = getAppletContext().getApplets(); e.hasMoreElements();) {
      names.append(names.length() == 0 ? "" : ",").append(e.nextElement().getParameter("name"));
    }
    record("applets=" + names);
    String neighbour = getParameter("neighbour");
    if (neighbour != null) {
      Applet found = getAppletContext().getApplet(neighbour);
      record("neighbour=" + (found == null ? "none" : found.getParameter("greeting")));
    }
    record("start");
  }

  public void stop() { record("stop"); }

  public void destroy() { record("destroy"); }
}
)";
}

Record ReadRecord(const std::string& path) {
  Record record;
  std::istringstream lines(bramble::testing::ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
      record.calls.push_back(line);
    } else {
      record.values[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return record;
}

bool RecordHasCall(const std::string& path, const std::string& call) {
  for (const std::string& seen : ReadRecord(path).calls) {
    if (seen == call) return true;
  }
  return false;
}

std::string Fill(std::string text, const std::map<std::string, std::string>& values) {
  for (const auto& [placeholder, value] : values) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
      text.replace(at, placeholder.size(), value);
    }
  }
  return text;
}

std::string FileUrl(const std::string& path) {
  std::string url = "file:";
  for (char c : path) url += c == ' ' ? std::string("%20") : std::string(1, c);
  return url;
}

}  // namespace bramble::viewer_testing
