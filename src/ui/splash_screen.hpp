#pragma once
// The splash window shown while the editor starts: a borderless, always on
// top picture drawn for the program, centred on the desktop. It goes once
// the main window has taken over and more than a second has passed since
// it appeared, or at once after a click on the picture.
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "shell/splash_wait.hpp"
#include "ui/splash_picture.hpp"

class QLabel;

class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = kSplashPictureWidth;
  static constexpr int kHeight = kSplashPictureHeight;
  // If the desktop never activates the main window (some refuse focus to a
  // new window), the splash still goes this long after the main window
  // first showed.
  static constexpr int kTakeOverFallbackMs = 2000;

  // Milliseconds of a steady clock; tests pass their own.
  using Clock = std::function<int64_t()>;
  explicit SplashScreen(Clock clock = SteadyMilliseconds);
  ~SplashScreen() override;

  // Shows the window and paints it at once; the one second counts from here.
  void ShowNow();
  // The window whose activation (or first showing, see above) ends the
  // splash: it has taken over once it or another window of the program
  // becomes active.
  void WatchTakeOver(QWidget* main_window);
  // The splash lost activation to the program: run the closing wait, then
  // hide and release the window. Runs once.
  void FormDeactivate();
  void SplashImageClick();
  // Hides and releases the window now (the start is not going on).
  void Dismiss();

  QLabel* SplashImage() const { return image_; }
  bool ClosingWaitStarted() const { return closing_; }

  // The picture the build drew, or where the program carries none, the
  // picture drawn now (ui/splash_picture.hpp).
  static QPixmap Picture();
  static int64_t SteadyMilliseconds();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void PollClosingWait();

  Clock clock_;
  bramble::shell::SplashWait wait_{0};
  QLabel* image_;
  QWidget* main_window_ = nullptr;
  QTimer poll_;
  bool closing_ = false;
  bool finished_ = false;
};

// Tells a person that the editor failed its integrity check: always on
// standard error, and in a message box where there is a display a person
// looks at (not on the offscreen or minimal platforms, where a box would
// wait for a click nobody can give).
void ShowIntegrityWarning(const std::string& text);
