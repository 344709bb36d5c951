package bramble.viewer;

import java.awt.Dimension;
import java.awt.Font;
import java.awt.GraphicsEnvironment;
import java.awt.Insets;
import java.awt.Rectangle;
import javax.swing.JComponent;
import javax.swing.JDialog;
import javax.swing.JOptionPane;
import javax.swing.JScrollPane;
import javax.swing.JTextArea;
import javax.swing.UIManager;

/**
 * The viewer's message windows. A plain option pane lays a message out on as few lines as it
 * has, so a long one (a path, a runtime's version, a trace) made a window wider than the screen
 * with its end cut off. Here the text wraps at words within a width the screen has room for, and
 * a text taller than the screen scrolls; every character stays readable. No applet API here: the
 * "no applet API" message is one of these.
 */
final class MessageBox {
  // Parts of the screen the text may take; the rest is the pane's icon, margins and button.
  private static final int WIDTH_SHARE_PERCENT = 60;
  private static final int HEIGHT_SHARE_PERCENT = 60;

  private MessageBox() {}

  /** Shows an error box and waits until it is dismissed. */
  static void showError(String title, String text) {
    show(title, text, JOptionPane.ERROR_MESSAGE);
  }

  /** Shows a box of information (the Applet menu's Info) and waits until it is dismissed. */
  static void showInfo(String title, String text) {
    show(title, text, JOptionPane.INFORMATION_MESSAGE);
  }

  private static void show(String title, String text, int messageType) {
    Rectangle screen = GraphicsEnvironment.getLocalGraphicsEnvironment()
        .getMaximumWindowBounds();
    JDialog dialog = dialog(title, text, screen, messageType);
    dialog.setVisible(true);
    dialog.dispose();
  }

  /** The packed, centred dialog showError shows, for a screen of the given bounds. */
  static JDialog errorDialog(String title, String text, Rectangle screen) {
    return dialog(title, text, screen, JOptionPane.ERROR_MESSAGE);
  }

  private static JDialog dialog(String title, String text, Rectangle screen, int messageType) {
    JComponent message = messageComponent(text, screen.width * WIDTH_SHARE_PERCENT / 100,
        screen.height * HEIGHT_SHARE_PERCENT / 100);
    JDialog dialog = new JOptionPane(message, messageType).createDialog(title);
    dialog.setLocation(screen.x + Math.max(0, (screen.width - dialog.getWidth()) / 2),
        screen.y + Math.max(0, (screen.height - dialog.getHeight()) / 2));
    return dialog;
  }

  /**
   * The text as a read-only area no wider than maxWidth: as wide as its longest line when that
   * fits, else wrapped at words (a word longer than the width breaks where it must). Taller than
   * maxHeight, it sits in a scroll pane of that height.
   */
  static JComponent messageComponent(String text, int maxWidth, int maxHeight) {
    JTextArea area = new JTextArea(text);
    area.setEditable(false);
    area.setOpaque(false);
    area.setBorder(null);
    Font font = UIManager.getFont("OptionPane.messageFont");
    if (font != null) area.setFont(font);
    int natural = area.getPreferredSize().width;
    area.setLineWrap(true);
    area.setWrapStyleWord(true);
    int width = Math.max(1, Math.min(natural, maxWidth));
    // The wrapped height comes from laying the text out at its width.
    area.setSize(width, Short.MAX_VALUE);
    Dimension wrapped = new Dimension(width, area.getPreferredSize().height);
    area.setPreferredSize(wrapped);
    if (wrapped.height <= maxHeight) return area;
    JScrollPane scroll = new JScrollPane(area, JScrollPane.VERTICAL_SCROLLBAR_ALWAYS,
        JScrollPane.HORIZONTAL_SCROLLBAR_NEVER);
    area.setPreferredSize(null);
    // The text keeps its width inside the pane's border and beside the scroll bar; a narrower
    // one would wrap again, to more lines than the area was laid out for.
    Insets border = scroll.getInsets();
    scroll.setPreferredSize(new Dimension(width + border.left + border.right
        + scroll.getVerticalScrollBar().getPreferredSize().width, maxHeight));
    return scroll;
  }
}
