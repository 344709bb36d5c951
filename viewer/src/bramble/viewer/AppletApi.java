package bramble.viewer;

/**
 * Whether this runtime still has java.applet. Kept apart from every class that uses the applet
 * API, so the answer can be given on a runtime where those classes would not even load.
 */
final class AppletApi {
  /**
   * Names the class whose presence means "applets work". A test sets it to a class that does not
   * exist to see what a person on a runtime without applets would see.
   */
  static final String PROBE_PROPERTY = "bramble.viewer.appletApiClass";

  private AppletApi() {}

  static boolean isPresent() {
    String probe = System.getProperty(PROBE_PROPERTY, "java.applet.Applet");
    try {
      Class.forName(probe, false, ClassLoader.getPlatformClassLoader());
      return true;
    } catch (ClassNotFoundException | LinkageError e) {
      return false;
    }
  }

  static String missingMessage(Runtime.Version version) {
    return "This Java runtime (version " + version + ") cannot run applets: it has no java.applet"
        + " package, which JDK 26 and later no longer include.\n"
        + "Run the applet viewer with a JDK 25 or earlier: set JAVA_HOME to that JDK's folder,"
        + " or choose another viewer in Bramble's Options menu, \"Select Viewer...\".";
  }
}
