/*
 * Runs programs as child processes in a controlled environment and turns what they leave in files
 * into values a test can check. A Child starts its program on construction, and waiting for it
 * means polling Running through WaitUntil until the exit status is collected; RunToEnd wraps this
 * for commands that finish by themselves. ProbeSource and ReadRecord must agree on the record's
 * format: a line with "=" is a value, any other line a lifecycle call.
 */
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

// Builds the null-ended array posix_spawnp takes. The pointers lead into the caller's strings, so
// these must outlive the result unchanged; for the same reason the loop takes each string by
// reference. The const_cast only suits the parameter type, as the call does not write to the
// strings.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Exit code 3 gives 3, death by SIGKILL (9) gives 137. The result is never negative, which leaves
// -1 free for RunToEnd's timeout.
int DecodeStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string variable = *entry;
    std::string name = variable.substr(0, variable.find('='));
    // With the inherited DISPLAY dropped, a child that gets none in extra, such as javac, has no
    // display, and a viewer has just the test's own.
    if (name == "DISPLAY" || name == "JAVA_HOME" || name == "JAVA_TOOL_OPTIONS" ||
        name == "BRAMBLE_JAVA" || name == "CLASSPATH") {
      continue;
    }
    environment.push_back(variable);
  }
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

// Throws if the program cannot be started; the destructor then does not run, and there is no child
// to reap. The arguments must hold at least the program, and a name without a slash, such as
// xdotool, is looked for in PATH.
Child::Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             const std::string& folder, const std::string& output_file)
    : output_file_(output_file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // File actions run in the order they are added. This open comes before the change of folder, so
  // a relative output_file counts from this process's folder, not the child's. Truncating drops an
  // earlier run's output; on a named pipe the open waits for a reader.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Copying the descriptor instead of opening the file again gives both streams one file offset,
  // so neither overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  int error = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
}

Child::~Child() {
  // Running also reaps a child that has already ended, so the kill goes only to one whose pid
  // cannot yet belong to another process.
  if (Running()) {
    ::kill(pid_, SIGKILL);
    WaitForExit();
  }
}

void Child::Signal(int signal_number) { ::kill(pid_, signal_number); }

// Asks without blocking: waitpid returns 0 while the child lives, and its pid once it has ended.
// That second answer also reaps the child and cannot be had again, so the status is kept in
// status_.
bool Child::Running() {
  if (status_) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = DecodeStatus(status);
  return !status_;
}

// A timeout leaves the child running, and a later call can wait on. After the exit, the same
// status comes back at once.
std::optional<int> Child::WaitForExit(milliseconds timeout) {
  WaitUntil([this] { return !Running(); }, timeout);
  return status_;
}

std::string Child::Output() const { return bramble::testing::ReadFile(output_file_); }

int RunToEnd(const std::vector<std::string>& arguments, const std::string& folder,
             const std::string& output_file, const std::vector<std::string>& environment) {
  Child child(arguments, environment, folder, output_file);
  std::optional<int> status = child.WaitForExit(std::chrono::seconds(60));
  // After 60 seconds without an exit the result is -1, and the destruction of child kills the
  // program.
  return status.value_or(-1);
}

bool WaitUntil(const std::function<bool()>& ready, milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ready()) {
    // A last look after the deadline, since the condition may have come true during the sleep.
    if (std::chrono::steady_clock::now() > deadline) return ready();
    std::this_thread::sleep_for(milliseconds(25));
  }
  return true;
}

// The package line has to stand before the imports: "demo" gives "package demo;", an empty name
// the default package.
std::string ProbeSource(const std::string& package_name) {
  std::string package_line = package_name.empty() ? "" : "package " + package_name + ";\n";
  // The record is opened and closed for each line, so a polling test sees it at once, and a
  // reloaded applet appends to the same file. start writes its values before the line "start", so
  // a test that has seen that line can read them. chooseNext counts the "start" and "stop" lines,
  // its own call's included: with menu=X,- the first such call chooses X, the second nothing, and
  // the third is past the list. recordWindow uses invokeAndWait, which fails on the event thread,
  // so start must run on another.
  return package_line + R"(import java.applet.Applet;
import java.awt.*;
import java.awt.event.ActionEvent;
import java.io.*;
import java.nio.charset.StandardCharsets;
import java.nio.file.*;
import java.util.*;
import javax.swing.*;

public class Probe extends Applet {
  protected void record(String line) {
    // The PARAM is asked for in another case than any page writes it.
    try (Writer out = new OutputStreamWriter(
        new FileOutputStream(getParameter("RECORD"), true), StandardCharsets.UTF_8)) {
      out.write(line + "\n");
    } catch (IOException e) {
      throw new UncheckedIOException(e);
    }
  }

  // Which thread a call runs on, told apart by name and number.
  private void recordThread() {
    Thread thread = Thread.currentThread();
    record("thread=" + thread.getName() + " #" + thread.getId()
        + (thread.isDaemon() ? " daemon" : "")
        + (EventQueue.isDispatchThread() ? " event thread" : ""));
  }

  public void init() {
    record("init");
    recordThread();
    record("showing in init=" + isShowing());
    record("instance=" + System.identityHashCode(this)
        + " loader " + System.identityHashCode(getClass().getClassLoader()));
    record("active in init=" + isActive());
    record("greeting=" + getParameter("Greeting"));
    record("code base=" + getCodeBase());
    record("document base=" + getDocumentBase());
    record("java version=" + System.getProperty("java.version"));
    record("runtime feature=" + Runtime.version().feature());
    String label = getParameter("swing");
    if (label != null) buildSwingLabel(label);
    if (getParameter("await") != null) awaitWindow();
    if ("init".equals(getParameter("fail"))) throw new IllegalStateException("init fails on purpose");
  }

  // What the Swing tutorial has an applet do: build its GUI on the event thread, and wait.
  private void buildSwingLabel(String text) {
    try {
      SwingUtilities.invokeAndWait(() -> add(new JLabel(text)));
    } catch (Exception e) {
      throw new IllegalStateException(e);
    }
    record("swing label=" + text);
  }

  // An init that takes its time: it waits (at most ten seconds) for its window to show.
  private void awaitWindow() {
    long end = System.currentTimeMillis() + 10000;
    while (!isShowing() && System.currentTimeMillis() < end) {
      try {
        Thread.sleep(20);
      } catch (InterruptedException e) {
        break;
      }
    }
    record("shown during init=" + isShowing());
  }

  public void start() {
    recordThread();
    record("showing in start=" + isShowing());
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
    recordWindow();
    record("start");
    if (getParameter("talk") != null) talk();
    chooseNext();
  }

  // The viewer's window around the applet: its title and its status line, read on the event
  // thread, where the viewer's "Applet started." has already arrived.
  private void recordWindow() {
    onEventThread(() -> {
      Frame frame = frame();
      record("title=" + frame.getTitle());
      for (Component part : frame.getComponents()) {
        if (part instanceof Label) record("status=" + ((Label) part).getText());
      }
    });
  }

  private Frame frame() {
    Container window = getParent();
    while (!(window instanceof Frame)) window = window.getParent();
    return (Frame) window;
  }

  private static void onEventThread(Runnable step) {
    try {
      EventQueue.invokeAndWait(step);
    } catch (Exception e) {
      throw new IllegalStateException(e);
    }
  }

  public void stop() {
    recordThread();
    record("stop");
    hangIn("stop");
    chooseNext();
  }

  public void destroy() {
    recordThread();
    record("destroy");
    hangIn("destroy");
  }

  // PARAM hang names the call that never returns, whatever interrupts it.
  private void hangIn(String call) {
    if (!call.equals(getParameter("hang"))) return;
    while (true) {
      try {
        Thread.sleep(60000);
      } catch (InterruptedException e) {
        // Hanging on.
      }
    }
  }

  // Output as an applet makes it: a prompt without a line end, a line on stderr, and
  // exceptions nobody catches, in a thread of its own and on the event thread.
  private void talk() {
    System.out.print("out from the applet, no line end");
    System.err.println("err from the applet");
    new Thread(() -> {
      throw new IllegalStateException("thrown on purpose in a thread of the applet");
    }, "probe worker").start();
    EventQueue.invokeLater(() -> {
      throw new IllegalStateException("thrown on purpose on the event thread");
    });
  }

  // PARAM menu lists the Applet menu item to choose after each start or stop, in order
  // ("-" for none). The count is read from the record, which outlives a Reload's new instance.
  private void chooseNext() {
    String menu = getParameter("menu");
    if (menu == null) return;
    String[] items = menu.split(",");
    int done = 0;
    try {
      for (String line : Files.readAllLines(Paths.get(getParameter("record")))) {
        if (line.equals("start") || line.equals("stop")) done++;
      }
    } catch (IOException e) {
      throw new UncheckedIOException(e);
    }
    if (done > items.length || items[done - 1].equals("-")) return;
    choose(items[done - 1]);
  }

  // As a person would: the item's action arrives on the event thread from the event queue.
  private void choose(String label) {
    Menu menu = frame().getMenuBar().getMenu(0);
    for (int i = 0; i < menu.getItemCount(); i++) {
      MenuItem item = menu.getItem(i);
      if (item.getLabel().equals(label)) {
        getToolkit().getSystemEventQueue().postEvent(
            new ActionEvent(item, ActionEvent.ACTION_PERFORMED, item.getActionCommand()));
        if ("read".equals(getParameter("dialog"))) readDialog();
        return;
      }
    }
    record("missing menu item=" + label);
  }

  // The message window the chosen item opened (at most ten seconds away): its title and each
  // line of its text, then it is closed as its button would close it.
  private void readDialog() {
    long end = System.currentTimeMillis() + 10000;
    Dialog found = null;
    while (found == null && System.currentTimeMillis() < end) {
      for (Window window : Window.getWindows()) {
        if (window instanceof Dialog && window.isShowing()) found = (Dialog) window;
      }
      try {
        Thread.sleep(20);
      } catch (InterruptedException e) {
        break;
      }
    }
    if (found == null) {
      record("dialog=none");
      return;
    }
    Dialog dialog = found;
    onEventThread(() -> {
      record("dialog title=" + dialog.getTitle());
      String shown = text(dialog);
      for (String line : (shown == null ? "" : shown).split("\n")) record("dialog line=" + line);
    });
    EventQueue.invokeLater(dialog::dispose);
  }

  private static String text(Container container) {
    for (Component child : container.getComponents()) {
      if (child instanceof javax.swing.text.JTextComponent) {
        return ((javax.swing.text.JTextComponent) child).getText();
      }
      if (child instanceof Container) {
        String found = text((Container) child);
        if (found != null) return found;
      }
    }
    return null;
  }
}
)";
}

Record ReadRecord(const std::string& path) {
  Record record;
  std::istringstream lines(bramble::testing::ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    // Only the first "=" splits: "title=a=b" gives the key "title" and the value "a=b".
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
      record.calls.push_back(line);
    } else {
      std::string key = line.substr(0, equals);
      record.values[key] = line.substr(equals + 1);
      // A reloaded applet writes its keys again: values then holds the newer value, history both
      // in order.
      record.history[key].push_back(line.substr(equals + 1));
    }
  }
  return record;
}

// Reads the file anew on each call, as polling needs. Whole lines are compared, so "active in
// start=true" does not count as "start".
bool RecordHasCall(const std::string& path, const std::string& call) {
  for (const std::string& seen : ReadRecord(path).calls) {
    if (seen == call) return true;
  }
  return false;
}

// Java prints these settings on stderr, which Child sends to the same log as stdout. The exit code
// is not looked at: output without the key gives "".
std::string JavaSetting(const std::string& java, const std::string& key) {
  bramble::testing::TempDir dir;
  std::string log = dir / "settings.log";
  RunToEnd({java, "-XshowSettings:properties", "-version"}, "", log, ChildEnvironment());
  std::string text = bramble::testing::ReadFile(log);
  // The indent and the " = " make the key match as a whole, so "java.version" is not found in the
  // line of "java.version.date".
  const std::string start_of_line = "    " + key + " = ";
  size_t start = text.find(start_of_line);
  if (start == std::string::npos) return "";
  start += start_of_line.size();
  return text.substr(start, text.find('\n', start) - start);
}

std::string Fill(std::string text, const std::map<std::string, std::string>& values) {
  for (const auto& [placeholder, value] : values) {
    // The search goes on behind the inserted value, so a value that contains its own placeholder
    // is not expanded again: X replaced by XX turns "aXb" into "aXXb" and stops. Placeholders are
    // taken in sorted order, and each searches the text the earlier ones put in. None may be empty
    // or the beginning of a later one.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
      text.replace(at, placeholder.size(), value);
    }
  }
  return text;
}

// "/tmp/my pages/" becomes "file:/tmp/my%20pages/", with the single slash of the absolute path.
// Characters other than the blank are copied as they are.
std::string FileUrl(const std::string& path) {
  std::string url = "file:";
  for (char c : path) url += c == ' ' ? std::string("%20") : std::string(1, c);
  return url;
}

}  // namespace bramble::viewer_testing
