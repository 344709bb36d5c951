package bramble.viewer;

import java.net.MalformedURLException;
import java.net.URL;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.TreeMap;

/**
 * One APPLET element of a page, with its URLs already resolved. Plain data on purpose: no AWT and
 * no java.applet, so the page reader works on any runtime, even one that cannot show applets.
 */
final class AppletTag {
  /** What an applet gets when WIDTH or HEIGHT is missing or unreadable; Bramble writes the same. */
  static final int DEFAULT_WIDTH = 200;
  static final int DEFAULT_HEIGHT = 100;

  private final String className;
  private final URL codeBase;
  private final List<URL> archives;
  private final int width;
  private final int height;
  private final String name;
  private final Map<String, String> attributes;
  private final Map<String, String> params;

  private AppletTag(String className, URL codeBase, List<URL> archives, int width, int height,
      String name, Map<String, String> attributes, Map<String, String> params) {
    this.className = className;
    this.codeBase = codeBase;
    this.archives = archives;
    this.width = width;
    this.height = height;
    this.name = name;
    this.attributes = attributes;
    this.params = params;
  }

  /**
   * Builds the tag from its attributes (names already lower case) and PARAMs. Returns null when
   * there is no CODE to run; the reason goes to warnings.
   */
  static AppletTag of(Map<String, String> attributes, Map<String, String> params, URL documentBase,
      List<String> warnings) {
    String code = attributes.get("code");
    if (code == null || code.trim().isEmpty()) {
      warnings.add("an APPLET tag without CODE was skipped");
      return null;
    }
    URL codeBase;
    List<URL> archives = new ArrayList<>();
    try {
      codeBase = resolveCodeBase(documentBase, attributes.get("codebase"));
      String archive = attributes.get("archive");
      if (archive != null) {
        for (String part : archive.split(",")) {
          if (!part.trim().isEmpty()) archives.add(new URL(codeBase, part.trim()));
        }
      }
    } catch (MalformedURLException e) {
      warnings.add("the APPLET tag for " + code.trim() + " was skipped: " + e.getMessage());
      return null;
    }
    Map<String, String> caseless = new TreeMap<>(String.CASE_INSENSITIVE_ORDER);
    caseless.putAll(params);
    return new AppletTag(className(code), codeBase, Collections.unmodifiableList(archives),
        size(attributes.get("width"), DEFAULT_WIDTH), size(attributes.get("height"), DEFAULT_HEIGHT),
        attributes.get("name"), Collections.unmodifiableMap(attributes),
        Collections.unmodifiableMap(caseless));
  }

  /** Pages write CODE as "Hello", "Hello.class", "demo/Hello.class" or "demo.Hello". */
  static String className(String code) {
    String name = code.trim();
    if (name.toLowerCase(Locale.ROOT).endsWith(".class")) {
      name = name.substring(0, name.length() - ".class".length());
    }
    return name.replace('/', '.').replace('\\', '.');
  }

  /** The folder URL a class loader searches: it must end in "/" or its last part is dropped. */
  static URL resolveCodeBase(URL documentBase, String codeBase) throws MalformedURLException {
    if (codeBase == null || codeBase.trim().isEmpty()) return new URL(documentBase, ".");
    String folder = codeBase.trim().replace('\\', '/');
    if (!folder.endsWith("/")) folder += "/";
    return new URL(documentBase, folder);
  }

  /** "300", "300px" and "100%" all read as their leading digits, like old browsers did. */
  static int size(String text, int fallback) {
    if (text == null) return fallback;
    String trimmed = text.trim();
    int end = 0;
    while (end < trimmed.length() && end < 9 && Character.isDigit(trimmed.charAt(end))) end++;
    if (end == 0) return fallback;
    int value = Integer.parseInt(trimmed.substring(0, end));
    return value > 0 ? value : fallback;
  }

  String className() {
    return className;
  }

  URL codeBase() {
    return codeBase;
  }

  List<URL> archives() {
    return archives;
  }

  int width() {
    return width;
  }

  int height() {
    return height;
  }

  /** The NAME attribute, or null; getApplet looks applets up by it. */
  String name() {
    return name;
  }

  /**
   * A PARAM value, found without regard to case. The tag's own attributes answer when no PARAM
   * does, so an applet asking for "width" gets the page's WIDTH, as it did in browsers.
   */
  String parameter(String key) {
    if (key == null) return null;
    String value = params.get(key);
    return value != null ? value : attributes.get(key.toLowerCase(Locale.ROOT));
  }
}
