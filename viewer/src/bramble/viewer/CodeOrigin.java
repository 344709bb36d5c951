package bramble.viewer;

import java.io.IOException;
import java.net.URL;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * Where an applet's code is read from, told against the page's own folder. A page that runs
 * code from its own folder is what a person made; one whose CODEBASE or ARCHIVE leads out of
 * it (with "..", through a link, as a file: URL, or to another machine) runs code from
 * somewhere else, with the person's full rights, and the window says where. Local places are
 * named by their real paths, the links followed as the class loader's file opens follow them;
 * remote ones by their URLs. Nothing is refused: running what the person chose is the job.
 */
final class CodeOrigin {
  /** One place code is read from: how it is named, and whether it lies outside the folder. */
  static final class Place {
    final String name;
    final boolean outside;

    Place(String name, boolean outside) {
      this.name = name;
      this.outside = outside;
    }
  }

  /**
   * The longest path the system resolves (PATH_MAX, with its final NUL). A longer one cannot
   * be opened, so its real path is looked for only from the longest part that fits.
   */
  private static final int LONGEST_PATH_BYTES = 4095;

  private final Path pageFolder;
  private final Place codeBase;
  private final List<Place> archives;

  private CodeOrigin(Path pageFolder, Place codeBase, List<Place> archives) {
    this.pageFolder = pageFolder;
    this.codeBase = codeBase;
    this.archives = archives;
  }

  static CodeOrigin of(AppletTag tag, URL documentBase) {
    Path page = localPath(documentBase);
    Path folder = page == null || page.getParent() == null ? null : realPath(page.getParent());
    List<Place> archives = new ArrayList<>();
    for (URL archive : tag.archives()) archives.add(place(archive, folder));
    return new CodeOrigin(folder, place(tag.codeBase(), folder),
        Collections.unmodifiableList(archives));
  }

  /** The places outside the page's folder, the code base first; empty when there are none. */
  List<String> outside() {
    List<String> names = new ArrayList<>();
    if (codeBase.outside) names.add(codeBase.name);
    for (Place archive : archives) {
      if (archive.outside && !names.contains(archive.name)) names.add(archive.name);
    }
    return names;
  }

  /**
   * What the title and the status line say: "code from /path", "code from /path and 2 more
   * places", or "" when all of the code is the page's own. The path is shortened as titles are.
   */
  String note() {
    List<String> names = outside();
    if (names.isEmpty()) return "";
    int more = names.size() - 1;
    String first = "code from " + DisplayText.shortened(names.get(0));
    if (more == 0) return first;
    return first + " and " + DisplayText.count(more) + (more == 1 ? " more place" : " more places");
  }

  /** The Info window's text: the page's folder, the code base and every archive, in full. */
  String describe(String className) {
    StringBuilder text = new StringBuilder();
    text.append("Class: ").append(className).append('\n');
    text.append("Page folder: ")
        .append(pageFolder == null ? "none on this machine" : pageFolder.toString()).append('\n');
    text.append("Code base: ").append(described(codeBase)).append('\n');
    if (archives.isEmpty()) {
      text.append("Archives: none");
    } else {
      text.append("Archives:");
      for (Place archive : archives) text.append("\n  ").append(described(archive));
    }
    return text.toString();
  }

  private static String described(Place place) {
    return place.outside ? place.name + " (outside the page's folder)" : place.name;
  }

  private static Place place(URL url, Path pageFolder) {
    Path path = localPath(url);
    if (path == null) return new Place(url.toString(), true);
    Path real = realPath(path);
    return new Place(real.toString(), pageFolder == null || !real.startsWith(pageFolder));
  }

  /**
   * The file a file: URL names on this machine, decoded as the class loader decodes it; null
   * for a remote URL (another protocol, or a file: URL naming a host).
   */
  static Path localPath(URL url) {
    if (!url.getProtocol().equals("file")) return null;
    String host = url.getHost();
    if (host != null && !host.isEmpty() && !host.equalsIgnoreCase("localhost")) return null;
    try {
      return Path.of(percentDecoded(url.getPath()));
    } catch (InvalidPathException e) {
      return null;
    }
  }

  /**
   * path with its links followed and its "." and ".." taken as the system takes them. The part
   * that does not exist (a code base not made yet) is added to the real path of the part that
   * does; having no links, it can be cleaned of its dots by name.
   */
  static Path realPath(Path path) {
    String text = path.toAbsolutePath().toString();
    // From the whole path up to "/", a folder at a time; a part longer than the system takes
    // is passed over without being copied, so a path of megabytes costs one pass.
    for (int end = text.length(); end >= 0; end = end == 0 ? -1 : text.lastIndexOf('/', end - 1)) {
      if (end > LONGEST_PATH_BYTES) continue;
      String head = end == 0 ? "/" : text.substring(0, end);
      if (head.getBytes(StandardCharsets.UTF_8).length > LONGEST_PATH_BYTES) continue;
      try {
        Path real = Path.of(head).toRealPath();
        return end == text.length() ? real : real.resolve(text.substring(end + 1)).normalize();
      } catch (IOException | InvalidPathException e) {
        // Not there (or not to be read): try the folder above.
      }
    }
    return path.toAbsolutePath().normalize();
  }

  /** "%20" and the like back into characters, as UTF-8; "+" stays "+" in a path. */
  private static String percentDecoded(String text) {
    if (text.indexOf('%') < 0) return text;
    ByteBuffer bytes = ByteBuffer.allocate(text.length() * 3);
    for (int i = 0; i < text.length(); i++) {
      char c = text.charAt(i);
      int high = c == '%' && i + 2 < text.length() ? Character.digit(text.charAt(i + 1), 16) : -1;
      int low = high >= 0 ? Character.digit(text.charAt(i + 2), 16) : -1;
      if (low >= 0) {
        bytes.put((byte) (high * 16 + low));
        i += 2;
      } else {
        bytes.put(String.valueOf(c).getBytes(StandardCharsets.UTF_8));
      }
    }
    bytes.flip();
    return StandardCharsets.UTF_8.decode(bytes).toString();
  }
}
