package bramble.viewer;

import java.util.Locale;

/** Text for a window title or a status line. No applet API here: the page reader uses it too. */
final class DisplayText {
  private DisplayText() {}

  /** A count as people read it, thousands apart: "9 968". */
  static String count(long value) {
    return String.format(Locale.ROOT, "%,d", value).replace(',', ' ');
  }
}
