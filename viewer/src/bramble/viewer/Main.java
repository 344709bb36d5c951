package bramble.viewer;

import java.awt.GraphicsEnvironment;
import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.util.ArrayList;
import java.util.List;

/**
 * The command: appletviewer page.html... Everything here runs on any JDK; the classes that use
 * java.applet are reached only by reflection, once that package is known to exist.
 */
public final class Main {
  static final int EXIT_USAGE = 2;
  static final int EXIT_NO_APPLETS = 1;
  static final int EXIT_NO_APPLET_API = 3;
  static final int EXIT_NO_DISPLAY = 4;

  private Main() {}

  public static void main(String[] args) {
    Traces.install();
    int status = run(args);
    if (status != 0) System.exit(status);
  }

  private static int run(String[] args) {
    if (args.length == 0) {
      System.err.println("usage: appletviewer page.html...");
      return EXIT_USAGE;
    }
    List<Page> pages = readPages(args);
    if (pages.isEmpty()) return EXIT_NO_APPLETS;
    if (!AppletApi.isPresent()) {
      tellNoAppletApi(AppletApi.missingMessage(Runtime.version()));
      return EXIT_NO_APPLET_API;
    }
    String displayProblem = displayProblem();
    if (displayProblem != null) {
      System.err.println("appletviewer: " + displayProblem);
      return EXIT_NO_DISPLAY;
    }
    try {
      // Keeps this thread until the program exits; it returns only by an exception.
      Class.forName("bramble.viewer.Viewer").getMethod("open", List.class).invoke(null, pages);
    } catch (InvocationTargetException e) {
      e.getCause().printStackTrace();
      return EXIT_NO_APPLETS;
    } catch (ReflectiveOperationException | LinkageError e) {
      tellNoAppletApi(AppletApi.missingMessage(Runtime.version()));
      return EXIT_NO_APPLET_API;
    }
    return 0;
  }

  /** The pages that hold at least one applet; each other one is reported on stderr. */
  private static List<Page> readPages(String[] args) {
    List<Page> pages = new ArrayList<>();
    for (String argument : args) {
      try {
        Page page = Page.read(argument);
        for (String warning : page.warnings) {
          System.err.println("appletviewer: " + argument + ": " + warning);
        }
        if (page.applets.isEmpty()) {
          System.err.println("appletviewer: " + argument + ": no APPLET tag found, nothing to run");
        } else {
          pages.add(page);
        }
      } catch (IOException | RuntimeException e) {
        System.err.println("appletviewer: cannot read " + argument + ": " + e.getMessage());
      }
    }
    return pages;
  }

  /** Null when windows can be shown; otherwise why not, in words a person can act on. */
  private static String displayProblem() {
    if (GraphicsEnvironment.isHeadless()) {
      return "no display to show applets on (DISPLAY is not set, or Java runs headless);"
          + " run it inside a desktop session or under Xvfb";
    }
    try {
      GraphicsEnvironment.getLocalGraphicsEnvironment().getScreenDevices();
      return null;
    } catch (Throwable e) {
      // An unreachable X server surfaces as an AWTError or InternalError from deep in the toolkit.
      return "cannot open the display " + System.getenv("DISPLAY") + ": " + e.getMessage();
    }
  }

  private static void tellNoAppletApi(String message) {
    System.err.println("appletviewer: " + message);
    if (GraphicsEnvironment.isHeadless()) return;
    try {
      MessageBox.showError("Applet Viewer", message);
    } catch (Throwable e) {
      // The display went away; the message is already on stderr.
    }
  }
}
