package bramble.viewer;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The folders and jars an applet's classes are looked for in, in order: the page's ARCHIVE jars
 * and CODEBASE first, so the page's own classes win, then each entry of CLASSPATH. The editor sets
 * CLASSPATH to the project's folder and the class-path folders a person chose, as older applet
 * viewers honoured it. The viewer itself never runs from CLASSPATH: the launcher starts it with
 * java -jar, which ignores the variable.
 */
final class AppletClassPath {
  static final String VARIABLE = "CLASSPATH";

  private AppletClassPath() {}

  /**
   * The URLs of CLASSPATH's entries (folders and jar files), each resolved against the current
   * folder. Empty entries mean nothing and are skipped, as java skips them; an entry that names
   * nothing, or cannot be a path at all, is skipped with a warning, so a mistyped folder shows.
   */
  static List<URL> entries(String classPath, List<String> warnings) {
    List<URL> urls = new ArrayList<>();
    if (classPath == null) return urls;
    for (String entry : classPath.split(File.pathSeparator)) {
      if (entry.isEmpty()) continue;
      try {
        Path path = Path.of(entry).toAbsolutePath().normalize();
        if (!Files.exists(path)) {
          warnings.add(VARIABLE + " entry " + entry + " was skipped: no such file or folder");
          continue;
        }
        // A folder's URL ends in "/" (toUri adds it for an existing folder); anything else is
        // read as a jar.
        urls.add(path.toUri().toURL());
      } catch (InvalidPathException | MalformedURLException e) {
        warnings.add(VARIABLE + " entry " + entry + " was skipped: " + e.getMessage());
      }
    }
    return Collections.unmodifiableList(urls);
  }

  /** The whole search path of one applet: its archives, its code base, then the entries. */
  static URL[] of(AppletTag tag, List<URL> entries) {
    List<URL> path = new ArrayList<>(tag.archives());
    path.add(tag.codeBase());
    path.addAll(entries);
    return path.toArray(new URL[0]);
  }
}
