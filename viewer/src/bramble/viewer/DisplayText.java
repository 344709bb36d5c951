package bramble.viewer;

import java.util.Locale;

/**
 * Text a page supplies, made fit for a window title or a status line: a page can name a class
 * or a folder megabytes long, and a title that size made the window manager grow by hundreds
 * of megabytes. No applet API here: the page reader uses it too.
 */
final class DisplayText {
  /** The most characters of a class name or a path a title or status line shows. */
  static final int LONGEST_SHOWN = 200;
  private static final String ELLIPSIS = "\u2026";

  private DisplayText() {}

  /** text itself when it holds at most LONGEST_SHOWN characters, else the first ones and "…". */
  static String shortened(String text) {
    if (text.length() <= LONGEST_SHOWN) return text;
    int end = LONGEST_SHOWN;
    // Never half a character: a pair of surrogates stays whole or goes whole.
    if (Character.isHighSurrogate(text.charAt(end - 1))) end--;
    return text.substring(0, end) + ELLIPSIS;
  }

  /** A count as people read it, thousands apart: "9 968". */
  static String count(long value) {
    return String.format(Locale.ROOT, "%,d", value).replace(',', ' ');
  }
}
