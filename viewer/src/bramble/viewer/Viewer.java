package bramble.viewer;

import java.awt.EventQueue;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/** Opens a window per applet and ends the program when the last one closes. */
public final class Viewer {
  /** How long a session's end waits for the applets' stop and destroy before the JVM goes. */
  private static final long SHUTDOWN_WAIT_SECONDS = 5;

  // Touched on the event thread, and read once by the shutdown hook, hence synchronized.
  private static final List<AppletWindow> windows = new ArrayList<>();

  private Viewer() {}

  /** Called reflectively by Main, with pages that each hold at least one applet. */
  public static void open(List<Page> pages) {
    Runtime.getRuntime().addShutdownHook(new Thread(Viewer::stopAllBeforeExit, "applet shutdown"));
    EventQueue.invokeLater(() -> {
      List<AppletWindow> opened = new ArrayList<>();
      for (Page page : pages) {
        PageApplets applets = new PageApplets();
        for (AppletTag tag : page.applets) {
          AppletWindow window = new AppletWindow(tag, page.url, applets);
          synchronized (windows) {
            windows.add(window);
          }
          applets.add(window);
          opened.add(window);
        }
      }
      // Every applet of a page is loaded before the first init, so getApplets() in init or
      // start already sees its neighbours.
      for (AppletWindow window : opened) window.load();
      for (int i = 0; i < opened.size(); i++) opened.get(i).show(i);
      // Queued behind the showing, so init and start run with the window on screen.
      for (AppletWindow window : opened) EventQueue.invokeLater(window::initAndStart);
    });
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

  /** Event thread: the Quit command. */
  static void quit() {
    for (AppletWindow window : snapshot()) window.stopAndDestroy();
    System.exit(0);
  }

  private static List<AppletWindow> snapshot() {
    synchronized (windows) {
      return new ArrayList<>(windows);
    }
  }

  /**
   * On SIGTERM (a session ending, the editor closing the viewer) the applets still get their stop
   * and destroy, in page order on the event thread. The wait is bounded: if the event thread is
   * stuck, or is itself the caller of System.exit, the JVM must still end.
   */
  private static void stopAllBeforeExit() {
    List<AppletWindow> live = new ArrayList<>();
    for (AppletWindow window : snapshot()) {
      if (window.isLive()) live.add(window);
    }
    if (live.isEmpty()) return;
    CountDownLatch done = new CountDownLatch(1);
    EventQueue.invokeLater(() -> {
      for (AppletWindow window : live) window.stopAndDestroy();
      done.countDown();
    });
    try {
      done.await(SHUTDOWN_WAIT_SECONDS, TimeUnit.SECONDS);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }
}
