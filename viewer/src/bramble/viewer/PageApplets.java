package bramble.viewer;

import java.applet.Applet;
import java.util.ArrayList;
import java.util.List;

/**
 * The applets of one page, which find each other through their context. Filled on the event
 * thread before any applet's thread starts, and only read after, from any thread.
 */
@SuppressWarnings("removal")
final class PageApplets {
  private final List<AppletWindow> windows = new ArrayList<>();

  void add(AppletWindow window) {
    windows.add(window);
  }

  /** The loaded applet whose NAME attribute matches, ignoring case like the rest of the tag. */
  Applet byName(String name) {
    if (name == null) return null;
    for (AppletWindow window : windows) {
      String own = window.tag().name();
      if (own != null && own.equalsIgnoreCase(name) && window.applet() != null) {
        return window.applet();
      }
    }
    return null;
  }

  /** Every applet of the page that loaded, in page order. */
  List<Applet> all() {
    List<Applet> applets = new ArrayList<>();
    for (AppletWindow window : windows) {
      if (window.applet() != null) applets.add(window.applet());
    }
    return applets;
  }
}
