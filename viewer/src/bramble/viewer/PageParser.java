package bramble.viewer;

import java.net.URL;
import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.TreeMap;

/**
 * Finds the APPLET elements of a page written the way applet pages really are: names in any
 * case, values quoted either way or not at all, end tags left out. It is not an HTML parser; it
 * reads tags and skips everything else, which is all a viewer needs.
 */
final class PageParser {
  /** What reading one page found: the applets in page order, and what was skipped and why. */
  static final class Result {
    final List<AppletTag> applets;
    final List<String> warnings;

    Result(List<AppletTag> applets, List<String> warnings) {
      this.applets = Collections.unmodifiableList(applets);
      this.warnings = Collections.unmodifiableList(warnings);
    }
  }

  private final String html;
  private final URL documentBase;
  private final List<AppletTag> applets = new ArrayList<>();
  private final List<String> warnings = new ArrayList<>();
  private int at;
  // The APPLET being read, if any; null between applets.
  private Map<String, String> appletAttributes;
  private Map<String, String> appletParams;

  private PageParser(String html, URL documentBase) {
    this.html = html;
    this.documentBase = documentBase;
  }

  static Result parse(String html, URL documentBase) {
    PageParser parser = new PageParser(html, documentBase);
    parser.run();
    return new Result(parser.applets, parser.warnings);
  }

  private void run() {
    while (true) {
      int open = html.indexOf('<', at);
      if (open < 0) break;
      at = open + 1;
      if (html.startsWith("!--", at)) {
        int close = html.indexOf("-->", at + 3);
        at = close < 0 ? html.length() : close + 3;
        continue;
      }
      boolean closing = at < html.length() && html.charAt(at) == '/';
      if (closing) at++;
      String name = readTagName();
      if (name.isEmpty()) continue;  // a lone "<" in text, or "<!DOCTYPE"
      Map<String, String> attributes = readAttributes();
      onTag(name, closing, attributes);
      if (!closing && (name.equals("script") || name.equals("style"))) skipRawText(name);
    }
    finishApplet();
  }

  private void onTag(String name, boolean closing, Map<String, String> attributes) {
    if (name.equals("applet")) {
      // A new APPLET also ends one whose end tag was left out.
      finishApplet();
      if (!closing) {
        appletAttributes = attributes;
        appletParams = new TreeMap<>(String.CASE_INSENSITIVE_ORDER);
      }
    } else if (name.equals("param") && !closing && appletParams != null) {
      String key = attributes.get("name");
      // The first PARAM of a name wins, whatever its case, as with repeated attributes.
      if (key != null) appletParams.putIfAbsent(key, attributes.getOrDefault("value", ""));
    }
  }

  private void finishApplet() {
    if (appletAttributes == null) return;
    AppletTag tag = AppletTag.of(appletAttributes, appletParams, documentBase, warnings);
    if (tag != null) applets.add(tag);
    appletAttributes = null;
    appletParams = null;
  }

  private String readTagName() {
    int start = at;
    if (at >= html.length() || !isAsciiLetter(html.charAt(at))) return "";
    while (at < html.length() && (Character.isLetterOrDigit(html.charAt(at))
        || html.charAt(at) == '-' || html.charAt(at) == ':')) {
      at++;
    }
    return html.substring(start, at).toLowerCase(Locale.ROOT);
  }

  /** Reads up to and past the tag's ">" (or to the end of an unfinished page). */
  private Map<String, String> readAttributes() {
    Map<String, String> attributes = new LinkedHashMap<>();
    while (true) {
      skipBlanksAnd('/');
      if (at >= html.length()) return attributes;
      if (html.charAt(at) == '>') {
        at++;
        return attributes;
      }
      int start = at;
      while (at < html.length() && !isBlank(html.charAt(at)) && "=>".indexOf(html.charAt(at)) < 0) {
        at++;
      }
      String key = html.substring(start, at).toLowerCase(Locale.ROOT);
      skipBlanksAnd('\0');
      String value = "";
      if (at < html.length() && html.charAt(at) == '=') {
        at++;
        skipBlanksAnd('\0');
        value = Entities.decode(readValue());
      }
      attributes.putIfAbsent(key, value);
    }
  }

  private String readValue() {
    if (at >= html.length()) return "";
    char quote = html.charAt(at);
    if (quote == '"' || quote == '\'') {
      int close = html.indexOf(quote, at + 1);
      if (close < 0) close = html.length();
      String value = html.substring(at + 1, close);
      at = Math.min(close + 1, html.length());
      return value;
    }
    int start = at;
    while (at < html.length() && !isBlank(html.charAt(at)) && html.charAt(at) != '>') at++;
    return html.substring(start, at);
  }

  /** Text inside SCRIPT or STYLE may hold "<applet" in a string; it is not markup. */
  private void skipRawText(String name) {
    String lower = html.toLowerCase(Locale.ROOT);
    int close = lower.indexOf("</" + name, at);
    at = close < 0 ? html.length() : close;
  }

  private void skipBlanksAnd(char extra) {
    while (at < html.length() && (isBlank(html.charAt(at)) || html.charAt(at) == extra)) at++;
  }

  private static boolean isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
  }

  private static boolean isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
}
