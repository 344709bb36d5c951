package bramble.viewer;

import java.net.URL;
import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * Finds the APPLET elements of a page written the way applet pages really are: names in any
 * case, values quoted either way or not at all, end tags left out. It is not an HTML parser; it
 * reads tags and skips everything else, which is all a viewer needs.
 *
 * <p>One pass over the page: every step moves forward, no search starts again from a place
 * already passed, and nothing is copied but the attributes of APPLET and PARAM tags, so a page
 * of any size costs about the time of reading it once.
 */
final class PageParser {
  /**
   * What reading one page found: the applets to run in page order, how many more the page
   * holds, and what was skipped and why.
   */
  static final class Result {
    final List<AppletTag> applets;
    final int more;
    final List<String> warnings;

    Result(List<AppletTag> applets, int more, List<String> warnings) {
      this.applets = Collections.unmodifiableList(applets);
      this.more = more;
      this.warnings = Collections.unmodifiableList(warnings);
    }
  }

  private final String html;
  private final URL documentBase;
  private final int keep;
  private final List<AppletTag> applets = new ArrayList<>();
  private int more;
  private final List<String> warnings = new ArrayList<>();
  private int at;
  // The APPLET being read, if any; null between applets.
  private Map<String, String> appletAttributes;
  // Its PARAMs; also null for an applet past those kept, which is only counted.
  private Map<String, String> appletParams;
  // Where the last value read by scanValue starts and ends.
  private int valueStart;
  private int valueEnd;

  private PageParser(String html, URL documentBase, int keep) {
    this.html = html;
    this.documentBase = documentBase;
    this.keep = keep;
  }

  /**
   * The first keep applets of the page come back whole; the ones after them are only counted,
   * so a page of thousands of applets holds no more in memory than those that run.
   */
  static Result parse(String html, URL documentBase, int keep) {
    PageParser parser = new PageParser(html, documentBase, keep);
    parser.run();
    return new Result(parser.applets, parser.more, parser.warnings);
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
      int nameStart = at;
      skipTagName();
      if (at == nameStart) continue;  // a lone "<" in text, or "<!DOCTYPE"
      int nameEnd = at;
      if (isName(nameStart, nameEnd, "applet")) {
        onApplet(closing);
      } else if (isName(nameStart, nameEnd, "param") && !closing && appletParams != null) {
        onParam(readAttributes(Keep.ALL));
      } else {
        readAttributes(Keep.NONE);
        if (!closing && (isName(nameStart, nameEnd, "script")
            || isName(nameStart, nameEnd, "style"))) {
          skipRawText(nameStart, nameEnd);
        }
      }
    }
    finishApplet();
  }

  /** Which attributes of a tag are kept: an applet past those kept needs only its CODE. */
  private enum Keep { NONE, CODE, ALL }

  private void onApplet(boolean closing) {
    // A new APPLET also ends one whose end tag was left out.
    finishApplet();
    if (closing) {
      readAttributes(Keep.NONE);
      return;
    }
    boolean kept = applets.size() < keep;
    appletAttributes = readAttributes(kept ? Keep.ALL : Keep.CODE);
    appletParams = kept ? new LinkedHashMap<>() : null;
  }

  private void onParam(Map<String, String> attributes) {
    String key = attributes.get("name");
    // The first PARAM of a name wins, whatever its case, as with repeated attributes.
    if (key != null) {
      appletParams.putIfAbsent(AppletTag.caseless(key), attributes.getOrDefault("value", ""));
    }
  }

  private void finishApplet() {
    if (appletAttributes == null) return;
    if (appletParams == null) {
      if (AppletTag.hasCode(appletAttributes, warnings)) more++;
    } else {
      AppletTag tag = AppletTag.of(appletAttributes, appletParams, documentBase, warnings);
      if (tag != null) applets.add(tag);
    }
    appletAttributes = null;
    appletParams = null;
  }

  private void skipTagName() {
    if (at >= html.length() || !isAsciiLetter(html.charAt(at))) return;
    while (at < html.length()) {
      char c = html.charAt(at);
      boolean inName = c < 0x80
          ? isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':'
          : Character.isLetterOrDigit(c);
      if (!inName) return;
      at++;
    }
  }

  /**
   * Whether the page's characters from start to end spell name (lower-case ASCII) in any case.
   * Only ASCII letters fold: a name that lower-cases to "script" only by way of another
   * alphabet is no SCRIPT tag.
   */
  private boolean isName(int start, int end, String name) {
    if (end - start != name.length()) return false;
    for (int i = 0; i < name.length(); i++) {
      char c = html.charAt(start + i);
      if (c != name.charAt(i) && !(c >= 'A' && c <= 'Z' && c + ('a' - 'A') == name.charAt(i))) {
        return false;
      }
    }
    return true;
  }

  /**
   * Reads up to and past the tag's ">" (or to the end of an unfinished page). The attributes
   * come back as keep says (null for none); the tags the viewer has no use for are passed over
   * the same way, so a ">" inside a quoted value ends no tag, without copying anything.
   */
  private Map<String, String> readAttributes(Keep keep) {
    Map<String, String> attributes = keep == Keep.NONE ? null : new LinkedHashMap<>();
    while (true) {
      skipBlanksAnd('/');
      if (at >= html.length()) return attributes;
      if (html.charAt(at) == '>') {
        at++;
        return attributes;
      }
      int start = at;
      while (at < html.length()) {
        char c = html.charAt(at);
        if (isBlank(c) || c == '=' || c == '>') break;
        at++;
      }
      int end = at;
      skipBlanksAnd('\0');
      boolean hasValue = at < html.length() && html.charAt(at) == '=';
      if (hasValue) {
        at++;
        skipBlanksAnd('\0');
        scanValue();
      }
      if (keep == Keep.ALL || (keep == Keep.CODE && isName(start, end, "code"))) {
        String key = html.substring(start, end).toLowerCase(Locale.ROOT);
        String value = hasValue ? Entities.decode(html.substring(valueStart, valueEnd)) : "";
        attributes.putIfAbsent(key, value);
      }
    }
  }

  /** Moves past one value, quoted or not, leaving its bounds in valueStart and valueEnd. */
  private void scanValue() {
    if (at >= html.length()) {
      valueStart = valueEnd = at;
      return;
    }
    char quote = html.charAt(at);
    if (quote == '"' || quote == '\'') {
      int close = html.indexOf(quote, at + 1);
      if (close < 0) close = html.length();
      valueStart = at + 1;
      valueEnd = close;
      at = Math.min(close + 1, html.length());
      return;
    }
    valueStart = at;
    while (at < html.length() && !isBlank(html.charAt(at)) && html.charAt(at) != '>') at++;
    valueEnd = at;
  }

  /**
   * Text inside SCRIPT or STYLE may hold "<applet" in a string; it is not markup. The end tag is
   * looked for from here on, in any case, never from the page's start again.
   */
  private void skipRawText(int nameStart, int nameEnd) {
    String name = html.substring(nameStart, nameEnd).toLowerCase(Locale.ROOT);
    for (int close = html.indexOf("</", at); close >= 0; close = html.indexOf("</", close + 2)) {
      int end = close + 2 + name.length();
      if (end <= html.length() && isName(close + 2, end, name)) {
        at = close;
        return;
      }
    }
    at = html.length();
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
