package bramble.viewer;

import java.awt.EventQueue;
import java.net.URL;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/** Opens a window per applet and ends the program when the last one closes. */
public final class Viewer {
  /** How long a session's end waits for the applets' stop and destroy before the JVM goes. */
  static final int END_WAIT_MILLIS = 5000;

  // Changed on the event thread, read by the session's end on any thread, hence synchronized.
  private static final List<AppletWindow> windows = new ArrayList<>();
  // Guarded by windows: set by the first call that ends the session, shared by the later ones.
  private static CountDownLatch ended;
  private static long endDeadline;

  private Viewer() {}

  /**
   * Called reflectively by Main, with pages that each hold at least one applet. Never returns:
   * the session ends with System.exit (the last window closed, Quit, SIGTERM, or an applet's own
   * call), and until the first window shows, this thread is what keeps the program alive, since
   * the applets' threads are daemons and the toolkit lets its event thread go while no window
   * exists.
   */
  public static void open(List<Page> pages) {
    List<String> warnings = new ArrayList<>();
    List<URL> classPath =
        AppletClassPath.entries(System.getenv(AppletClassPath.VARIABLE), warnings);
    for (String warning : warnings) System.err.println("appletviewer: " + warning);
    // Said once here, and kept in the status line of the page's first window.
    for (Page page : pages) {
      String note = page.notStartedNote();
      if (note != null) System.err.println("appletviewer: " + page.argument + ": " + note);
    }
    Runtime.getRuntime().addShutdownHook(new Thread(Viewer::endSession, "applet shutdown"));
    EventQueue.invokeLater(() -> {
      List<AppletWindow> opened = new ArrayList<>();
      for (Page page : pages) {
        PageApplets applets = new PageApplets();
        String pageNote = page.notStartedNote();
        for (AppletTag tag : page.applets) {
          AppletWindow window =
              new AppletWindow(tag, page.url, applets, classPath, opened.size(), pageNote);
          pageNote = null;
          applets.add(window);
          opened.add(window);
        }
      }
      synchronized (windows) {
        windows.addAll(opened);
      }
      // Every applet of the run is loaded before the first init, so getApplets() in init or
      // start already sees its neighbours.
      CountDownLatch allLoaded = new CountDownLatch(opened.size());
      for (AppletWindow window : opened) window.open(allLoaded);
    });
    stayUntilExit();
  }

  private static void stayUntilExit() {
    CountDownLatch never = new CountDownLatch(1);
    while (true) {
      try {
        never.await();
      } catch (InterruptedException e) {
        // Nobody but the exit ends this thread.
      }
    }
  }

  /** Event thread: the window has been closed and its applet destroyed. */
  static void closed(AppletWindow window) {
    boolean last;
    synchronized (windows) {
      windows.remove(window);
      last = windows.isEmpty();
    }
    // Applets may leave threads of their own running; they must not keep the viewer alive.
    if (last) System.exit(0);
  }

  /**
   * Event thread: the Quit command. The applets are stopped and destroyed on their own threads
   * while the event thread keeps running, since their stop and destroy may need it.
   */
  static void quit() {
    Thread quitter = new Thread(() -> {
      endSession();
      System.exit(0);
    }, "quit");
    quitter.start();
  }

  static boolean isEnding() {
    synchronized (windows) {
      return ended != null;
    }
  }

  /**
   * Quit, and on SIGTERM (a session ending, the editor closing the viewer) the shutdown hook:
   * every live applet gets its stop and destroy, each on its own thread, all at once. The wait is
   * bounded and shared: Quit's exit runs the hook too, which then waits only for what is left of
   * the same time, so an applet that hangs in stop or destroy delays the end by at most
   * END_WAIT_MILLIS in all.
   */
  private static void endSession() {
    CountDownLatch done;
    long deadline;
    synchronized (windows) {
      if (ended == null) {
        endDeadline = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(END_WAIT_MILLIS);
        List<AppletWindow> live = new ArrayList<>();
        for (AppletWindow window : windows) {
          if (window.isLive()) live.add(window);
        }
        ended = new CountDownLatch(live.size());
        for (AppletWindow window : live) window.end(ended::countDown);
      }
      done = ended;
      deadline = endDeadline;
    }
    try {
      done.await(deadline - System.nanoTime(), TimeUnit.NANOSECONDS);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }
}
