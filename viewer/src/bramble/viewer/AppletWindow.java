package bramble.viewer;

import java.applet.Applet;
import java.awt.BorderLayout;
import java.awt.Dimension;
import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.Label;
import java.awt.Menu;
import java.awt.MenuBar;
import java.awt.MenuItem;
import java.awt.Panel;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import javax.swing.Timer;

/**
 * One applet in its own window: the applet area sized as the page asks, a status line under it
 * and the Applet menu. The applet's life (loading, init, start, stop, destroy) runs on its own
 * thread, one call at a time in the order asked for; the window and its menu belong to the event
 * thread, which only asks. The window shows once init has returned, so the colours, fonts and
 * size an applet sets there hold from its first paint, or after a short wait if init blocks.
 */
@SuppressWarnings("removal")
final class AppletWindow {
  private static final int CASCADE_START = 40;
  private static final int CASCADE_STEP = 32;
  /** How long the window waits for init before it shows anyway; about what people wait for. */
  private static final int SHOW_WAIT_MILLIS = 1500;
  /**
   * How long an applet's init waits for its neighbours to load, so getApplets() in init already
   * sees them; bounded, so one whose loading hangs holds nobody back for ever.
   */
  private static final long NEIGHBOURS_WAIT_SECONDS = 5;

  private enum State { EMPTY, LOADED, INITIALIZED, STARTED, STOPPED, DESTROYED }

  private final AppletTag tag;
  private final URL documentBase;
  private final PageApplets page;
  private final List<URL> classPathEntries;
  private final int position;
  private final AppletThread thread;
  // The class name as titles and reports show it: a page may name a class megabytes long.
  private final String shownName;
  private final CodeOrigin origin;
  // What the viewer keeps in front of every status: where the code comes from, and in the
  // page's first window the applets that did not start. Often empty.
  private final String note;

  // The event thread's.
  private final Frame frame;
  private final Label status = new Label("", Label.LEFT) {
    // The status line takes the width the applet's area gives it: a long note or message
    // would otherwise widen the window as it is packed, and the applet with it, past WIDTH.
    @Override
    public Dimension getPreferredSize() {
      return new Dimension(0, super.getPreferredSize().height);
    }
  };
  private final Panel placeholder = new Panel();
  private final Timer showTimer = new Timer(SHOW_WAIT_MILLIS, e -> show());
  private boolean shown;
  private boolean placed;
  private boolean closing;
  private boolean gone;

  // The applet thread's: only the tasks it runs touch them.
  private URLClassLoader loader;
  private ViewerStub stub;
  private State state = State.EMPTY;
  // init threw: Start alone cannot help, only Restart or Reload.
  private boolean failedInit;

  // Set on the applet thread, read by the neighbours' threads and the event thread.
  private volatile Applet applet;
  // Read by the session's end.
  private volatile boolean live = true;

  /**
   * Event thread. position is the window's place in the run: each sits a step further down.
   * pageNote is what the status line says of the page as a whole, or null.
   */
  AppletWindow(AppletTag tag, URL documentBase, PageApplets page, List<URL> classPathEntries,
      int position, String pageNote) {
    this.tag = tag;
    this.documentBase = documentBase;
    this.page = page;
    this.classPathEntries = classPathEntries;
    this.position = position;
    shownName = DisplayText.shortened(tag.className());
    origin = CodeOrigin.of(tag, documentBase);
    String codeNote = origin.note();
    note = pageNote == null ? codeNote : codeNote.isEmpty() ? pageNote : codeNote + "; " + pageNote;
    thread = new AppletThread(shownName);
    showTimer.setRepeats(false);
    frame = new Frame("Applet Viewer: " + shownName + ".class"
        + (codeNote.isEmpty() ? "" : " (" + codeNote + ")"));
    status.setText(statusLine(""));
    frame.setLayout(new BorderLayout());
    frame.add(status, BorderLayout.SOUTH);
    frame.setMenuBar(menuBar());
    frame.addWindowListener(new WindowAdapter() {
      @Override
      public void windowClosing(WindowEvent e) {
        close();
      }
    });
  }

  private MenuBar menuBar() {
    Menu menu = new Menu("Applet");
    addItem(menu, "Restart", () -> ask(this::restart));
    addItem(menu, "Reload", () -> ask(this::reload));
    addItem(menu, "Stop", () -> ask(this::stopApplet));
    addItem(menu, "Start", () -> ask(this::startApplet));
    menu.addSeparator();
    addItem(menu, "Info", this::showInfo);
    menu.addSeparator();
    addItem(menu, "Close", this::close);
    addItem(menu, "Quit", Viewer::quit);
    MenuBar bar = new MenuBar();
    bar.add(menu);
    return bar;
  }

  private static void addItem(Menu menu, String label, Runnable action) {
    MenuItem item = new MenuItem(label);
    item.addActionListener(e -> action.run());
    menu.add(item);
  }

  /** Once the session is ending, nothing starts an applet again. */
  private void ask(Runnable call) {
    if (!Viewer.isEnding()) thread.submit(call);
  }

  AppletTag tag() {
    return tag;
  }

  /** The applet instance, or null when its class could not be loaded. Any thread. */
  Applet applet() {
    return applet;
  }

  boolean isLive() {
    return live;
  }

  /** Any thread: showStatus may come from any of the applet's threads. */
  void setStatus(String text) {
    String line = statusLine(text == null ? "" : text);
    if (EventQueue.isDispatchThread()) {
      status.setText(line);
    } else {
      EventQueue.invokeLater(() -> status.setText(line));
    }
  }

  /** The note, if any, then what the applet or the viewer says now. */
  private String statusLine(String text) {
    if (note.isEmpty()) return text;
    return text.isEmpty() ? note : note + " \u2014 " + text;
  }

  /** Event thread: the Info item, where the class and its code come from, in full. */
  private void showInfo() {
    MessageBox.showInfo("Applet Info: " + shownName, origin.describe(shownName));
  }

  /**
   * Event thread: starts the applet's thread, which loads it, waits until every applet of the
   * run has loaded (allLoaded), then runs init, shows the window and runs start.
   */
  void open(CountDownLatch allLoaded) {
    thread.start();
    thread.submit(() -> {
      load();
      allLoaded.countDown();
      try {
        allLoaded.await(NEIGHBOURS_WAIT_SECONDS, TimeUnit.SECONDS);
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
      }
      initShowAndStart();
    });
  }

  /**
   * Any thread: stop (if started) and destroy (if initialized) on the applet's thread, then
   * done. done also runs when the thread has already ended with its window.
   */
  void end(Runnable done) {
    boolean queued = thread.submit(() -> {
      try {
        stopAndDestroy();
      } finally {
        done.run();
      }
    });
    if (!queued) done.run();
  }

  /**
   * A fresh class loader each time, over the page's archives and code base, then CLASSPATH's
   * entries: Reload needs it to pick up a class compiled since. Its parent is the platform
   * loader, so the applet sees the JDK but none of the viewer's own classes. The constructor
   * runs here on the applet's thread, as init does.
   */
  private void load() {
    loader = new URLClassLoader(AppletClassPath.of(tag, classPathEntries),
        ClassLoader.getPlatformClassLoader());
    // Libraries an applet uses find its classes and resources through this one.
    Thread.currentThread().setContextClassLoader(loader);
    if (!AppletTag.fitsClassFile(tag.className())) {
      String message = "Applet not loaded: CODE names a class of "
          + DisplayText.count(tag.className().length()) + " characters; no Java class can have"
          + " a name of more than " + DisplayText.count(AppletTag.LONGEST_CLASS_NAME_BYTES)
          + " bytes";
      setStatus(message);
      System.err.println("appletviewer: " + shownName + ": " + message);
      showPlaceholder();
      return;
    }
    Applet made;
    try {
      Class<?> type = Class.forName(tag.className(), true, loader);
      if (!Applet.class.isAssignableFrom(type)) {
        throw new ClassCastException(tag.className() + " is not an applet (java.applet.Applet)");
      }
      made = (Applet) type.getDeclaredConstructor().newInstance();
    } catch (Throwable e) {
      report("Applet not loaded: " + e, e);
      showPlaceholder();
      return;
    }
    stub = new ViewerStub(this, documentBase, new ViewerContext(this, page));
    made.setStub(stub);
    onEventThread(() -> {
      frame.remove(placeholder);
      made.setPreferredSize(new Dimension(tag.width(), tag.height()));
      made.setSize(tag.width(), tag.height());
      frame.add(made, BorderLayout.CENTER);
      // Packing now would make the applet's peer before init, and a panel's peer keeps the
      // foreground it was made with; the show after init packs instead.
      if (shown) frame.pack();
    });
    applet = made;
    state = State.LOADED;
    setStatus("Applet loaded.");
  }

  /** Applet thread: an empty area of the page's size still shows where the applet would be. */
  private void showPlaceholder() {
    state = State.EMPTY;
    onEventThread(() -> {
      placeholder.setPreferredSize(new Dimension(tag.width(), tag.height()));
      frame.add(placeholder, BorderLayout.CENTER);
      if (shown) frame.pack();
    });
  }

  /** Applet thread. A class that did not load still gets its window, showing why. */
  private void initShowAndStart() {
    if (state != State.LOADED) {
      onEventThread(this::show);
      return;
    }
    EventQueue.invokeLater(showTimer::start);
    boolean initialized = initApplet();
    onEventThread(() -> {
      // Shown already: init outlasted the wait, and the peer made then keeps the old colours.
      if (shown) remakeAppletPeer();
      frame.validate();
      show();
    });
    if (initialized) startApplet();
  }

  /**
   * Event thread: packs and shows the window, unless it shows already. The first time it is
   * placed by its position; after a Reload it comes back where it was.
   */
  private void show() {
    showTimer.stop();
    if (shown || closing) return;
    shown = true;
    frame.pack();
    if (!placed) {
      // Cascaded rather than left to the platform, which without a window manager puts every
      // window at the same corner, hiding all but the last.
      int offset = CASCADE_START + position * CASCADE_STEP;
      frame.setLocation(offset, offset);
      placed = true;
    }
    frame.setVisible(true);
  }

  /**
   * Event thread: a panel's peer keeps the foreground and font it was made with, so an applet
   * whose window showed while its init still ran gets a new peer once init has set them.
   */
  private void remakeAppletPeer() {
    Applet current = applet;
    if (current == null || current.getParent() != frame) return;
    frame.remove(current);
    frame.add(current, BorderLayout.CENTER);
    frame.pack();
    current.repaint();
  }

  private boolean initApplet() {
    // Each status is set before the call it names, so what the applet itself shows wins.
    setStatus("Applet initialized.");
    try {
      applet.init();
      state = State.INITIALIZED;
      failedInit = false;
      return true;
    } catch (Throwable e) {
      // Counts as initialized for destroy: a half-built applet still gets to clean up.
      state = State.INITIALIZED;
      failedInit = true;
      report("Applet not initialized: " + e, e);
      return false;
    }
  }

  private void startApplet() {
    if (failedInit) {
      setStatus("Applet not initialized; use Restart or Reload.");
      return;
    }
    if (state != State.INITIALIZED && state != State.STOPPED) return;
    try {
      stub.setActive(true);
      setStatus("Applet started.");
      applet.start();
      state = State.STARTED;
    } catch (Throwable e) {
      stub.setActive(false);
      state = State.STOPPED;
      report("Applet not started: " + e, e);
    }
  }

  private void stopApplet() {
    if (state != State.STARTED) return;
    stub.setActive(false);
    state = State.STOPPED;
    setStatus("Applet stopped.");
    try {
      applet.stop();
    } catch (Throwable e) {
      report("Applet stop failed: " + e, e);
    }
  }

  private void destroyApplet() {
    if (state != State.INITIALIZED && state != State.STOPPED) return;
    state = State.DESTROYED;
    setStatus("Applet destroyed.");
    try {
      applet.destroy();
    } catch (Throwable e) {
      report("Applet destroy failed: " + e, e);
    }
  }

  /** Stop (if started), then destroy (if initialized): what closing and quitting do. */
  private void stopAndDestroy() {
    stopApplet();
    destroyApplet();
    live = false;
  }

  /** Restart keeps the instance: stop, destroy, then init and start it again. */
  private void restart() {
    if (applet == null) {
      reload();
      return;
    }
    stopApplet();
    destroyApplet();
    state = State.LOADED;
    live = true;
    initShowAndStart();
  }

  /**
   * Reload builds a new instance from a new class loader, so a recompiled class shows. The
   * window goes until the new init has returned, as at the first show: a panel's peer made
   * before init keeps the foreground it was made with.
   */
  private void reload() {
    stopAndDestroy();
    Applet old = applet;
    applet = null;
    onEventThread(() -> {
      if (old != null) frame.remove(old);
      frame.dispose();
      shown = false;
    });
    closeLoader();
    live = true;
    failedInit = false;
    load();
    initShowAndStart();
  }

  /** Any thread: what Applet.resize asks for through the stub. */
  void resizeApplet(int width, int height) {
    EventQueue.invokeLater(() -> {
      Applet current = applet;
      if (current == null) return;
      current.setPreferredSize(new Dimension(width, height));
      if (shown) frame.pack();
    });
  }

  /**
   * Event thread: stop and destroy on the applet's thread, then the window goes. A stop or
   * destroy that hangs keeps neither the window nor the viewer: the window goes after the same
   * bounded wait the session's end allows.
   */
  private void close() {
    if (closing) return;
    closing = true;
    boolean queued = thread.submit(() -> {
      stopAndDestroy();
      closeLoader();
      thread.finish();
      EventQueue.invokeLater(this::gone);
    });
    if (!queued) {
      // The session is already ending, and takes this applet with it.
      frame.dispose();
      return;
    }
    Timer giveUp = new Timer(Viewer.END_WAIT_MILLIS, e -> gone());
    giveUp.setRepeats(false);
    giveUp.start();
  }

  /** Event thread, once: the window goes, and with the last one the viewer. */
  private void gone() {
    if (gone) return;
    gone = true;
    frame.dispose();
    Viewer.closed(this);
  }

  private void closeLoader() {
    if (loader == null) return;
    try {
      loader.close();
    } catch (IOException e) {
      // Only open jar files are let go here; a failure leaks one handle until exit.
    }
    loader = null;
  }

  private void report(String message, Throwable e) {
    setStatus(message);
    Traces.print(shownName + ": " + message, e);
  }

  /**
   * Applet thread: runs step on the event thread and waits for it, so what the applet does next
   * sees the window as step left it. The event thread never waits for an applet's thread (only
   * the session's end does, for a bounded time), so this cannot deadlock.
   */
  private static void onEventThread(Runnable step) {
    try {
      EventQueue.invokeAndWait(step);
    } catch (InvocationTargetException e) {
      throw new IllegalStateException("the window could not follow the applet", e.getCause());
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }
}
