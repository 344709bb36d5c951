import java.applet.Applet;
import java.awt.Graphics;

/* A first applet: it greets whoever opens its page. */
public class Hello extends Applet {
    public void paint(Graphics g) {
        g.drawString("Hello from Bramble!", 20, 20);
    }
}
