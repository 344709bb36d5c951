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
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

/**
 * One applet in its own window: the applet area sized as the page asks, a status line under it
 * and the Applet menu. All lifecycle calls happen here, on the event thread, so an applet never
 * sees two of them at once.
 */
@SuppressWarnings("removal")
final class AppletWindow {
  private static final int CASCADE_START = 40;
  private static final int CASCADE_STEP = 32;

  private enum State { EMPTY, LOADED, INITIALIZED, STARTED, STOPPED, DESTROYED }

  private final AppletTag tag;
  private final URL documentBase;
  private final PageApplets page;
  private final Frame frame;
  private final Label status = new Label("", Label.LEFT);
  private URLClassLoader loader;
  private Applet applet;
  private ViewerStub stub;
  private State state = State.EMPTY;
  // init threw: Start alone cannot help, only Restart or Reload.
  private boolean failedInit;
  private final Panel placeholder = new Panel();
  // Read by the shutdown hook's thread.
  private volatile boolean live = true;

  AppletWindow(AppletTag tag, URL documentBase, PageApplets page) {
    this.tag = tag;
    this.documentBase = documentBase;
    this.page = page;
    frame = new Frame("Applet Viewer: " + tag.className() + ".class");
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
    addItem(menu, "Restart", this::restart);
    addItem(menu, "Reload", this::reload);
    addItem(menu, "Stop", this::stopApplet);
    addItem(menu, "Start", this::startApplet);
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

  AppletTag tag() {
    return tag;
  }

  /** The applet instance, or null when its class could not be loaded. Event thread. */
  Applet applet() {
    return applet;
  }

  boolean isLive() {
    return live;
  }

  /** Any thread: showStatus may come from an applet's own thread. */
  void setStatus(String text) {
    String line = text == null ? "" : text;
    if (EventQueue.isDispatchThread()) {
      status.setText(line);
    } else {
      EventQueue.invokeLater(() -> status.setText(line));
    }
  }

  /**
   * A fresh class loader each time, over the archives and then the code base: Reload needs it
   * to pick up a class compiled since. Its parent is the platform loader, so the applet sees the
   * JDK but none of the viewer's own classes.
   */
  void load() {
    List<URL> path = new ArrayList<>(tag.archives());
    path.add(tag.codeBase());
    loader = new URLClassLoader(path.toArray(new URL[0]), ClassLoader.getPlatformClassLoader());
    try {
      Class<?> type = Class.forName(tag.className(), true, loader);
      if (!Applet.class.isAssignableFrom(type)) {
        throw new ClassCastException(tag.className() + " is not an applet (java.applet.Applet)");
      }
      applet = (Applet) type.getDeclaredConstructor().newInstance();
    } catch (Throwable e) {
      report("Applet not loaded: " + e, e);
      applet = null;
      state = State.EMPTY;
      // An empty area of the page's size still shows where the applet would have been.
      placeholder.setPreferredSize(new Dimension(tag.width(), tag.height()));
      frame.add(placeholder, BorderLayout.CENTER);
      return;
    }
    frame.remove(placeholder);
    stub = new ViewerStub(this, documentBase, new ViewerContext(this, page));
    applet.setStub(stub);
    applet.setPreferredSize(new Dimension(tag.width(), tag.height()));
    applet.setSize(tag.width(), tag.height());
    frame.add(applet, BorderLayout.CENTER);
    state = State.LOADED;
    setStatus("Applet loaded.");
  }

  /** Shows the window; the n-th window of a run sits a step down and right of the one before. */
  void show(int n) {
    frame.pack();
    // Cascaded rather than left to the platform, which without a window manager puts every
    // window at the same corner, hiding all but the last.
    frame.setLocation(CASCADE_START + n * CASCADE_STEP, CASCADE_START + n * CASCADE_STEP);
    frame.setVisible(true);
  }

  void initAndStart() {
    if (state != State.LOADED) return;
    // Each status is set before the call it names, so what the applet itself shows wins.
    setStatus("Applet initialized.");
    try {
      applet.init();
      state = State.INITIALIZED;
    } catch (Throwable e) {
      // Counts as initialized for destroy: a half-built applet still gets to clean up.
      state = State.INITIALIZED;
      report("Applet not initialized: " + e, e);
      failedInit = true;
      frame.validate();
      return;
    }
    failedInit = false;
    frame.validate();
    startApplet();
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
  void stopAndDestroy() {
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
    initAndStart();
  }

  /** Reload builds a new instance from a new class loader, so a recompiled class shows. */
  private void reload() {
    stopAndDestroy();
    if (applet != null) frame.remove(applet);
    applet = null;
    closeLoader();
    live = true;
    failedInit = false;
    load();
    frame.pack();
    initAndStart();
  }

  void resizeApplet(int width, int height) {
    EventQueue.invokeLater(() -> {
      if (applet == null) return;
      applet.setPreferredSize(new Dimension(width, height));
      frame.pack();
    });
  }

  private void close() {
    stopAndDestroy();
    frame.dispose();
    closeLoader();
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
    System.err.println("appletviewer: " + tag.className() + ": " + message);
    e.printStackTrace();
  }
}
