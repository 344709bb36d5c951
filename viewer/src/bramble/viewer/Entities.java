package bramble.viewer;

/** The character references a PARAM value may hold, such as "&amp;" or "&#233;". */
final class Entities {
  // How far past its "&" the ";" of a reference may be: "&#1114111;" and "&#x10FFFF;" fit.
  private static final int LONGEST = 10;
  private static final String[][] NAMED = {
    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00a0"},
  };

  private Entities() {}

  static String decode(String text) {
    if (text.indexOf('&') < 0) return text;
    StringBuilder out = new StringBuilder(text.length());
    int i = 0;
    while (i < text.length()) {
      char c = text.charAt(i);
      int semicolon = c == '&' ? semicolonAfter(text, i) : -1;
      String replacement = semicolon > i + 1 ? lookUp(text.substring(i + 1, semicolon)) : null;
      if (replacement == null) {
        // Not a reference we know: keep the "&" as written.
        out.append(c);
        i++;
      } else {
        out.append(replacement);
        i = semicolon + 1;
      }
    }
    return out.toString();
  }

  /**
   * The ";" that ends a reference starting at the "&" at start, or -1. Looked for only as far as
   * the longest reference reaches: a value full of "&" without a ";" would otherwise be read to
   * its end once per "&".
   */
  private static int semicolonAfter(String text, int start) {
    int last = Math.min(text.length() - 1, start + LONGEST);
    for (int i = start + 1; i <= last; i++) {
      if (text.charAt(i) == ';') return i;
    }
    return -1;
  }

  private static String lookUp(String name) {
    if (name.startsWith("#")) {
      try {
        int code = name.length() > 1 && (name.charAt(1) == 'x' || name.charAt(1) == 'X')
            ? Integer.parseInt(name.substring(2), 16) : Integer.parseInt(name.substring(1));
        return Character.isValidCodePoint(code) ? new String(Character.toChars(code)) : null;
      } catch (NumberFormatException e) {
        return null;
      }
    }
    for (String[] entry : NAMED) {
      if (entry[0].equalsIgnoreCase(name)) return entry[1];
    }
    return null;
  }
}
