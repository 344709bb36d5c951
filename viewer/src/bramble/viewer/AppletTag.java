package bramble.viewer;

import java.net.MalformedURLException;
import java.net.URL;
import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;

/**
 * One APPLET element of a page, with its URLs already resolved. Plain data on purpose: no AWT and
 * no java.applet, so the page reader works on any runtime, even one that cannot show applets.
 */
final class AppletTag {
  /** What an applet gets when WIDTH or HEIGHT is missing or unreadable; Bramble writes the same. */
  static final int DEFAULT_WIDTH = 200;
  static final int DEFAULT_HEIGHT = 100;
  /** A class file holds a class's name in at most this many bytes (of Java's own UTF-8). */
  static final int LONGEST_CLASS_NAME_BYTES = 65535;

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
   * Builds the tag from its attributes (names already lower case) and PARAMs (names already
   * caseless). Returns null when there is no CODE to run; the reason goes to warnings.
   */
  static AppletTag of(Map<String, String> attributes, Map<String, String> params, URL documentBase,
      List<String> warnings) {
    if (!hasCode(attributes, warnings)) return null;
    String code = attributes.get("code");
    URL codeBase;
    List<URL> archives = new ArrayList<>();
    try {
      codeBase = resolveCodeBase(documentBase, attributes.get("codebase"));
      String archive = attributes.get("archive");
      if (archive != null) {
        // A jar named twice is searched once anyway; resolving it once keeps a list of the same
        // name a million times from costing a million URLs.
        Set<String> named = new LinkedHashSet<>();
        for (String part : archive.split(",")) {
          if (!part.trim().isEmpty()) named.add(part.trim());
        }
        for (String part : named) archives.add(RelativeUrl.resolve(codeBase, part));
      }
    } catch (MalformedURLException e) {
      warnings.add("the APPLET tag for " + code.trim() + " was skipped: " + e.getMessage());
      return null;
    }
    return new AppletTag(className(code), codeBase, Collections.unmodifiableList(archives),
        size(attributes.get("width"), DEFAULT_WIDTH), size(attributes.get("height"), DEFAULT_HEIGHT),
        attributes.get("name"), Collections.unmodifiableMap(attributes),
        Collections.unmodifiableMap(params));
  }

  /** Whether the tag names a class to run; when it names none, the warnings say so. */
  static boolean hasCode(Map<String, String> attributes, List<String> warnings) {
    String code = attributes.get("code");
    if (code != null && !code.trim().isEmpty()) return true;
    warnings.add("an APPLET tag without CODE was skipped");
    return false;
  }

  /**
   * A PARAM name as the PARAMs are kept: two names that differ only in case give the same, as
   * String.CASE_INSENSITIVE_ORDER compares them, so a hash map finds them in constant time
   * however many PARAMs the page has.
   */
  static String caseless(String name) {
    boolean plain = true;
    for (int i = 0; i < name.length() && plain; i++) plain = name.charAt(i) < 0x80;
    // For ASCII the fold is plain lower case, which is what nearly every page writes.
    if (plain) return name.toLowerCase(Locale.ROOT);
    StringBuilder folded = new StringBuilder(name.length());
    name.codePoints().forEach(
        c -> folded.appendCodePoint(Character.toLowerCase(Character.toUpperCase(c))));
    return folded.toString();
  }

  /** Pages write CODE as "Hello", "Hello.class", "demo/Hello.class" or "demo.Hello". */
  static String className(String code) {
    String name = code.trim();
    String suffix = ".class";
    if (name.regionMatches(true, name.length() - suffix.length(), suffix, 0, suffix.length())) {
      name = name.substring(0, name.length() - suffix.length());
    }
    return name.replace('/', '.').replace('\\', '.');
  }

  /**
   * Whether a class of this name could exist at all: no class file can hold a longer name, so
   * the class loader is not even asked for one.
   */
  static boolean fitsClassFile(String className) {
    long bytes = 0;
    for (int i = 0; i < className.length() && bytes <= LONGEST_CLASS_NAME_BYTES; i++) {
      char c = className.charAt(i);
      bytes += c != 0 && c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    return bytes <= LONGEST_CLASS_NAME_BYTES;
  }

  /** The folder URL a class loader searches: it must end in "/" or its last part is dropped. */
  static URL resolveCodeBase(URL documentBase, String codeBase) throws MalformedURLException {
    if (codeBase == null || codeBase.trim().isEmpty()) return new URL(documentBase, ".");
    String folder = codeBase.trim().replace('\\', '/');
    if (!folder.endsWith("/")) folder += "/";
    return RelativeUrl.resolve(documentBase, folder);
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
    String value = params.get(caseless(key));
    return value != null ? value : attributes.get(key.toLowerCase(Locale.ROOT));
  }
}
