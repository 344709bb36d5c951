package bramble.viewer;

import java.io.PrintStream;

/**
 * Exception traces on standard error, where the editor's console pane shows them. The runtime's
 * System.out and System.err already write every print through to the pipe at once (they flush
 * on each write), so they are left as they are; what this adds is that an exception nobody
 * caught arrives with its whole trace under a line saying whose it is. No applet API here: Main
 * installs it before it knows whether the runtime has one.
 */
final class Traces {
  private Traces() {}

  /**
   * For the event thread and every other thread no applet owns; an applet's own threads answer
   * through their thread group first, which names the applet.
   */
  static void install() {
    Thread.setDefaultUncaughtExceptionHandler(
        (thread, e) -> print("uncaught exception in thread \"" + thread.getName() + "\"", e));
  }

  /** "appletviewer: " and the headline on one line, then e's full trace, kept together. */
  static void print(String headline, Throwable e) {
    PrintStream err = System.err;
    synchronized (err) {
      err.println("appletviewer: " + headline);
      e.printStackTrace(err);
    }
  }
}
