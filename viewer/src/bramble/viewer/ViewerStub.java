package bramble.viewer;

import java.applet.AppletContext;
import java.applet.AppletStub;
import java.net.URL;

/** What an applet learns about its page through getParameter, getCodeBase and friends. */
@SuppressWarnings("removal")
final class ViewerStub implements AppletStub {
  private final AppletWindow window;
  private final URL documentBase;
  private final AppletContext context;
  // Written on the applet's own thread, read by any of its threads.
  private volatile boolean active;

  ViewerStub(AppletWindow window, URL documentBase, AppletContext context) {
    this.window = window;
    this.documentBase = documentBase;
    this.context = context;
  }

  void setActive(boolean active) {
    this.active = active;
  }

  @Override
  public boolean isActive() {
    return active;
  }

  @Override
  public URL getDocumentBase() {
    return documentBase;
  }

  @Override
  public URL getCodeBase() {
    return window.tag().codeBase();
  }

  @Override
  public String getParameter(String name) {
    return window.tag().parameter(name);
  }

  @Override
  public AppletContext getAppletContext() {
    return context;
  }

  @Override
  public void appletResize(int width, int height) {
    window.resizeApplet(width, height);
  }
}
