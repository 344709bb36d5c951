package bramble.viewer;

import java.awt.GraphicsEnvironment;
import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.util.ArrayList;
import java.util.Arrays;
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
  /** Reads and parses the pages and says how many applets each holds; starts none. */
  static final String PARSE_ONLY = "--parse-only";
  static final String USAGE = "usage: appletviewer page.html...\n"
      + "       appletviewer " + PARSE_ONLY + " page.html...\n"
      + "  " + PARSE_ONLY + "  for developers: read and parse the pages, print how many applets"
      + " each holds\n"
      + "                and start none (no display needed)";

  private Main() {}

  public static void main(String[] args) {
    Traces.install();
    int status = run(args);
    if (status != 0) System.exit(status);
  }

  private static int run(String[] args) {
    boolean parseOnly = args.length > 0 && args[0].equals(PARSE_ONLY);
    if (args.length == (parseOnly ? 1 : 0)) {
      System.err.println(USAGE);
      return EXIT_USAGE;
    }
    if (parseOnly) return parseOnly(Arrays.copyOfRange(args, 1, args.length));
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
      Page page = readPage(argument);
      if (page == null) continue;
      if (page.applets.isEmpty()) {
        System.err.println("appletviewer: " + argument + ": no APPLET tag found, nothing to run");
      } else {
        pages.add(page);
      }
    }
    return pages;
  }

  /** The page with its warnings on stderr, or null when it could not be read (said there). */
  private static Page readPage(String argument) {
    try {
      Page page = Page.read(argument);
      for (String warning : page.warnings) {
        System.err.println("appletviewer: " + argument + ": " + warning);
      }
      return page;
    } catch (IOException | RuntimeException e) {
      System.err.println("appletviewer: cannot read " + argument + ": " + e.getMessage());
      return null;
    }
  }

  /** One line per page on stdout, "page.html: 3 applets"; fails when a page could not be read. */
  private static int parseOnly(String[] args) {
    int status = 0;
    for (String argument : args) {
      Page page = readPage(argument);
      if (page == null) {
        status = EXIT_NO_APPLETS;
        continue;
      }
      int count = page.applets.size() + page.notStarted;
      System.out.println(argument + ": " + count + (count == 1 ? " applet" : " applets"));
    }
    return status;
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
