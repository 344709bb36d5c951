package bramble.viewer;

import java.net.MalformedURLException;
import java.net.URL;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;
import java.util.Set;

/**
 * new URL(context, reference), the way a page's CODEBASE and ARCHIVE values are resolved, in time
 * linear in their length. The runtime's own resolution removes each "./" and "x/../" of a
 * relative path by building the whole path again and searching it from its start, so a
 * CODEBASE of thousands of "../" took seconds and one of megabytes for ever. Here the path is
 * worked out in one pass with the runtime's very rules (its quirks included: "/../../a" keeps
 * its two leading "..", a third ".." takes the second away), and the runtime is then given an
 * absolute path, which it takes as it stands. Every other kind of reference (another protocol, an
 * absolute path, an authority, a query alone) the runtime resolves itself, in linear time.
 */
final class RelativeUrl {
  private static final Set<String> PLAIN_PROTOCOLS = Set.of("file", "http", "https");

  private RelativeUrl() {}

  static URL resolve(URL context, String reference) throws MalformedURLException {
    URL quick = resolvedPath(context, reference);
    return quick != null ? quick : new URL(context, reference);
  }

  /**
   * The URL when reference is a relative path the runtime would merge with the context's path and
   * then clean of its dot segments; null for every other reference. Follows the steps of URL's
   * constructor and URLStreamHandler.parseURL.
   */
  static URL resolvedPath(URL context, String reference) throws MalformedURLException {
    // Only these protocols' handlers parse with URLStreamHandler's rules (jar: has its own).
    if (!PLAIN_PROTOCOLS.contains(context.getProtocol())) return null;
    String contextPath = context.getPath();
    if (contextPath == null || contextPath.isEmpty()) return null;
    int start = 0;
    int limit = reference.length();
    while (limit > 0 && reference.charAt(limit - 1) <= ' ') limit--;
    while (start < limit && reference.charAt(start) <= ' ') start++;
    if (reference.regionMatches(true, start, "url:", 0, 4)) start += 4;
    if (start < reference.length() && reference.charAt(start) == '#') return null;
    for (int i = start; i < limit && reference.charAt(i) != '/'; i++) {
      if (reference.charAt(i) != ':') continue;
      String protocol = reference.substring(start, i);
      if (isValidProtocol(protocol)) {
        // The context's own protocol written out still makes a relative reference ("file:../lib/").
        if (!protocol.equalsIgnoreCase(context.getProtocol()) || !contextPath.startsWith("/")) {
          return null;
        }
        start = i + 1;
      }
      break;
    }
    String ref = null;
    int hash = reference.indexOf('#', start);
    if (hash >= 0) {
      ref = reference.substring(hash + 1, limit);
      limit = hash;
    }
    if (start >= limit) return null;
    String query = null;
    int question = reference.indexOf('?', start);
    if (question == start) return null;
    if (question >= 0 && question < limit) {
      query = reference.substring(question + 1, limit);
      limit = question;
    }
    if (reference.charAt(start) == '/') return null;
    int folderEnd = contextPath.lastIndexOf('/');
    String merged = folderEnd < 0 && context.getAuthority() != null
        ? "/" + reference.substring(start, limit)
        : contextPath.substring(0, folderEnd + 1) + reference.substring(start, limit);
    if (!merged.startsWith("/")) return null;
    String path = withoutDotSegments(merged);
    if (!path.startsWith("//")) {
      return new URL(context, path + (query == null ? "" : "?" + query)
          + (ref == null ? "" : "#" + ref));
    }
    // Given as a reference, "//x" would read as a host; built from its parts, the URL is the same
    // as the runtime's own when the context has nothing the parts leave out.
    String authority = context.getPort() == -1
        ? context.getHost() : context.getHost() + ":" + context.getPort();
    if (query == null && ref == null && context.getUserInfo() == null
        && Objects.equals(context.getAuthority(), authority)) {
      return new URL(context.getProtocol(), context.getHost(), context.getPort(), path);
    }
    return null;
  }

  /** The path parseURL makes of a merged relative path (which starts with "/"). */
  static String withoutDotSegments(String merged) {
    // Every "/./" goes first, as the runtime takes them all out before it looks at "..".
    StringBuilder plain = new StringBuilder(merged.length());
    for (int i = 0; i < merged.length(); i++) {
      char c = merged.charAt(i);
      plain.append(c);
      int end = plain.length();
      if (c == '/' && end >= 3 && plain.charAt(end - 2) == '.' && plain.charAt(end - 3) == '/') {
        plain.setLength(end - 2);
      }
    }
    // Then each ".." followed by "/" takes the segment before it away, unless there is none or
    // that one is a ".." at the very start.
    List<String> segments = new ArrayList<>();
    int segmentStart = 1;
    for (int i = 1; i < plain.length(); i++) {
      if (plain.charAt(i) != '/') continue;
      String segment = plain.substring(segmentStart, i);
      int kept = segments.size();
      if (!segment.equals("..")) {
        segments.add(segment);
      } else if (kept == 0 || (kept == 1 && segments.get(0).equals(".."))) {
        segments.add(segment);
      } else {
        segments.remove(kept - 1);
      }
      segmentStart = i + 1;
    }
    StringBuilder joined = new StringBuilder(plain.length()).append('/');
    for (String segment : segments) joined.append(segment).append('/');
    String path = joined.append(plain, segmentStart, plain.length()).toString();
    // The runtime's last steps, as it writes them: each runs at most once on such a path.
    while (path.endsWith("/..")) {
      int first = path.indexOf("/..");
      int before = path.lastIndexOf('/', first - 1);
      if (before < 0) break;
      path = path.substring(0, before + 1);
    }
    if (path.endsWith("/.")) path = path.substring(0, path.length() - 1);
    return path;
  }

  private static boolean isValidProtocol(String protocol) {
    if (protocol.isEmpty() || !Character.isLetter(protocol.charAt(0))) return false;
    for (int i = 1; i < protocol.length(); i++) {
      char c = protocol.charAt(i);
      if (!Character.isLetterOrDigit(c) && c != '.' && c != '+' && c != '-') return false;
    }
    return true;
  }
}
