package bramble.viewer;

import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;

/**
 * The one thread an applet's life runs on: its loading, init, start, stop and destroy, queued
 * and run one at a time in the order they were asked for. It is never the event thread, so an
 * applet may wait for that thread (SwingUtilities.invokeAndWait, as the Swing tutorial's applets
 * do in init) and a slow applet leaves the menus and the other applets answering. A daemon: only
 * the windows decide when the viewer ends.
 */
final class AppletThread {
  private static final Runnable END = () -> {};

  private final BlockingQueue<Runnable> tasks = new LinkedBlockingQueue<>();
  private final Thread thread;
  // Guarded by this: once the end is queued, nothing more is.
  private boolean ending;

  /**
   * who names the applet in the thread's name and in the reports of exceptions nobody caught.
   * The thread group is the applet's own, and the threads the applet starts from its calls join
   * it, so their uncaught exceptions name the applet as well.
   */
  AppletThread(String who) {
    ThreadGroup group = new ThreadGroup("applet " + who) {
      @Override
      public void uncaughtException(Thread t, Throwable e) {
        Traces.print(who + ": uncaught exception in thread \"" + t.getName() + "\"", e);
      }
    };
    thread = new Thread(group, this::run, "applet " + who);
    thread.setDaemon(true);
  }

  void start() {
    thread.start();
  }

  /** Queues task behind those already queued; false once the thread is ending: it never runs. */
  synchronized boolean submit(Runnable task) {
    if (ending) return false;
    tasks.add(task);
    return true;
  }

  /** The thread ends after the tasks queued so far. */
  synchronized void finish() {
    ending = true;
    tasks.add(END);
  }

  private void run() {
    while (true) {
      Runnable task;
      try {
        task = tasks.take();
      } catch (InterruptedException e) {
        continue;  // An applet interrupted its own thread; the queue still decides.
      }
      if (task == END) return;
      // An interrupt an applet left behind would break the next task's wait for the event thread.
      Thread.interrupted();
      try {
        task.run();
      } catch (Throwable e) {
        // The lifecycle calls catch their own; this is the viewer's part failing. The thread stays.
        thread.getThreadGroup().uncaughtException(thread, e);
      }
    }
  }
}
