package bramble.viewer;

import java.applet.AudioClip;
import java.net.URL;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;

/**
 * A sound from a URL (WAV, AU, AIFF), opened at its first play. Machines without a sound device
 * are common (a build server, a remote desktop), so a sound that cannot play is reported once on
 * stderr and otherwise stays silent; the applet carries on.
 */
@SuppressWarnings("removal")
final class SampledAudioClip implements AudioClip {
  private final URL url;
  private Clip clip;
  private boolean failed;

  SampledAudioClip(URL url) {
    this.url = url;
  }

  @Override
  public synchronized void play() {
    Clip opened = open();
    if (opened == null) return;
    opened.stop();
    opened.setFramePosition(0);
    opened.start();
  }

  @Override
  public synchronized void loop() {
    Clip opened = open();
    if (opened == null) return;
    opened.stop();
    opened.setFramePosition(0);
    opened.loop(Clip.LOOP_CONTINUOUSLY);
  }

  @Override
  public synchronized void stop() {
    if (clip != null) clip.stop();
  }

  private Clip open() {
    if (clip != null || failed || url == null) return clip;
    try (AudioInputStream in = AudioSystem.getAudioInputStream(url)) {
      Clip opened = AudioSystem.getClip();
      opened.open(in);
      clip = opened;
    } catch (Exception | LinkageError e) {
      failed = true;
      System.err.println("appletviewer: cannot play " + url + ": " + e);
    }
    return clip;
  }
}
