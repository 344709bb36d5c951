package bramble.viewer;

import java.applet.Applet;
import java.applet.AppletContext;
import java.applet.AudioClip;
import java.awt.Desktop;
import java.awt.Image;
import java.awt.Toolkit;
import java.io.InputStream;
import java.net.URL;
import java.util.Collections;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

/**
 * One applet's view of its page. Each applet has its own, because showStatus writes to the
 * status line of that applet's window; the neighbours are shared through PageApplets.
 */
@SuppressWarnings("removal")
final class ViewerContext implements AppletContext {
  private final AppletWindow window;
  private final PageApplets page;
  private final Map<String, InputStream> streams = new HashMap<>();

  ViewerContext(AppletWindow window, PageApplets page) {
    this.window = window;
    this.page = page;
  }

  @Override
  public AudioClip getAudioClip(URL url) {
    return new SampledAudioClip(url);
  }

  @Override
  public Image getImage(URL url) {
    // createImage, not getImage: the toolkit's cache would hand Reload the old picture.
    return Toolkit.getDefaultToolkit().createImage(url);
  }

  @Override
  public Applet getApplet(String name) {
    return page.byName(name);
  }

  @Override
  public Enumeration<Applet> getApplets() {
    return Collections.enumeration(page.all());
  }

  @Override
  public void showDocument(URL url) {
    showDocument(url, "_self");
  }

  /** The viewer has no frames of its own, so every target opens in the desktop's browser. */
  @Override
  public void showDocument(URL url, String target) {
    if (url == null) return;
    if (!Desktop.isDesktopSupported() || !Desktop.getDesktop().isSupported(Desktop.Action.BROWSE)) {
      showStatus("No browser available to show " + url);
      return;
    }
    // browse() may wait for the browser to start; the applet's thread must not.
    Thread opener = new Thread(() -> {
      try {
        Desktop.getDesktop().browse(url.toURI());
      } catch (Exception e) {
        showStatus("Cannot show " + url + ": " + e.getMessage());
      }
    }, "show document");
    opener.setDaemon(true);
    opener.start();
  }

  @Override
  public void showStatus(String status) {
    window.setStatus(status);
  }

  @Override
  public void setStream(String key, InputStream stream) {
    synchronized (streams) {
      if (stream == null) {
        streams.remove(key);
      } else {
        streams.put(key, stream);
      }
    }
  }

  @Override
  public InputStream getStream(String key) {
    synchronized (streams) {
      return streams.get(key);
    }
  }

  @Override
  public Iterator<String> getStreamKeys() {
    synchronized (streams) {
      return List.copyOf(streams.keySet()).iterator();
    }
  }
}
