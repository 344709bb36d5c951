package bramble.viewer;

import java.io.IOException;
import java.io.InputStream;
import java.net.URI;
import java.net.URISyntaxException;
import java.net.URL;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.List;

/** One page named on the command line: where it is and the applets it holds. */
final class Page {
  /**
   * The most applets of one page that start. Each is a window, a thread and a class loader; a
   * page of thousands of them would bring the X server to a crawl.
   */
  static final int STARTED_AT_MOST = 32;

  final String argument;
  final URL url;
  /** The applets that start, in page order: the first STARTED_AT_MOST of the page. */
  final List<AppletTag> applets;
  /** How many applets the page holds after those, which never start. */
  final int notStarted;
  final List<String> warnings;

  private Page(String argument, URL url, PageParser.Result result) {
    this.argument = argument;
    this.url = url;
    this.applets = result.applets;
    this.notStarted = result.more;
    this.warnings = result.warnings;
  }

  /** "32 applets started; 9 968 more on the page were not started", or null when all start. */
  String notStartedNote() {
    if (notStarted == 0) return null;
    return applets.size() + " applets started; " + DisplayText.count(notStarted) + " more on the"
        + (notStarted == 1 ? " page was not started" : " page were not started");
  }

  /** Reads a page given as a path (relative to the current folder) or as a URL such as file:. */
  static Page read(String argument) throws IOException {
    URL url = toUrl(argument);
    byte[] bytes;
    if (url.getProtocol().equals("file")) {
      try {
        bytes = Files.readAllBytes(Path.of(url.toURI()));
      } catch (URISyntaxException | IllegalArgumentException e) {
        throw new IOException("not a file name: " + argument);
      } catch (NoSuchFileException e) {
        throw new IOException("no such file");
      }
    } else {
      try (InputStream in = url.openStream()) {
        bytes = in.readAllBytes();
      }
    }
    return new Page(argument, url, PageParser.parse(decode(bytes), url, STARTED_AT_MOST));
  }

  private static URL toUrl(String argument) throws IOException {
    if (argument.matches("(?i)[a-z][a-z0-9+.-]+:.*")) {
      try {
        return new URI(argument).toURL();
      } catch (URISyntaxException | IllegalArgumentException e) {
        // "C:..." or a file name holding a colon: read it as a path below.
      }
    }
    return Path.of(argument).toAbsolutePath().normalize().toUri().toURL();
  }

  /**
   * Pages come as UTF-8 or, from older editors, Latin-1; the tags are ASCII either way. The
   * runtime's own decoding is several times faster than a reporting decoder; only a text in
   * which it had to put a replacement character (malformed, or holding one of its own) is
   * decoded again, strictly, to tell the two apart.
   */
  private static String decode(byte[] bytes) {
    String text = new String(bytes, StandardCharsets.UTF_8);
    if (text.indexOf('\uFFFD') < 0) return text;
    try {
      return StandardCharsets.UTF_8.newDecoder()
          .onMalformedInput(CodingErrorAction.REPORT)
          .onUnmappableCharacter(CodingErrorAction.REPORT)
          .decode(ByteBuffer.wrap(bytes))
          .toString();
    } catch (CharacterCodingException e) {
      return new String(bytes, StandardCharsets.ISO_8859_1);
    }
  }
}
