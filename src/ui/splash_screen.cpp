/*
 * Keeps the start-up picture on screen and lets it go at the right moment. ShowNow paints the
 * window and starts the wait, and WatchTakeOver then listens to the main window. Activation, the
 * fallback timer or the splash's own deactivation lead to FormDeactivate, which polls wait_ until
 * it allows closing and Dismiss releases the window. closing_ marks that the polling has begun,
 * finished_ that it is over. The stored picture is decoded and the integrity warning shown here
 * too.
 */
#include "ui/splash_screen.hpp"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <utility>

#include "ui/splash_picture.hpp"

namespace {

// The closing wait looks at the clock this often, with the event loop
// running in between, so the main window paints while the splash is up.
constexpr int kPollIntervalMs = 15;

}  // namespace

SplashScreen::SplashScreen(Clock clock)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      clock_(std::move(clock)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedSize(kWidth, kHeight);
  image_ = new QLabel(this);
  image_->setObjectName(QStringLiteral("SplashImage"));
  image_->setPixmap(Picture());
  image_->setGeometry(0, 0, kWidth, kHeight);
  image_->setToolTip(QStringLiteral("Bramble"));
  image_->installEventFilter(this);
  poll_.setInterval(kPollIntervalMs);
  connect(&poll_, &QTimer::timeout, this, &SplashScreen::PollClosingWait);
}

SplashScreen::~SplashScreen() {
  if (main_window_ != nullptr) main_window_->removeEventFilter(this);
}

int64_t SplashScreen::SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SplashScreen::ShowNow() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  }
  show();
  // Paints now rather than through a queued event, since the event loop may not be running yet.
  repaint();
  // Let the window system map and draw it before the start goes on.
  QApplication::processEvents();
  wait_ = bramble::shell::SplashWait(clock_());
}

void SplashScreen::WatchTakeOver(QWidget* main_window) {
  main_window_ = main_window;
  main_window->installEventFilter(this);
  // A null window means that no window of the program has the focus, which is no take-over.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
    if (window != nullptr && window != windowHandle()) FormDeactivate();
  });
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image_ && event->type() == QEvent::MouseButtonPress) {
    SplashImageClick();
    return true;
  }
  if (watched == main_window_) {
    if (event->type() == QEvent::WindowActivate) {
      FormDeactivate();
    } else if (event->type() == QEvent::Show) {
      QTimer::singleShot(kTakeOverFallbackMs, this, &SplashScreen::FormDeactivate);
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool SplashScreen::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate) FormDeactivate();
  return QWidget::event(event);
}

void SplashScreen::SplashImageClick() {
  wait_.SplashImageClick();
  // Before the closing wait begins, a click is only passed on to wait_; afterwards it polls here
  // instead of leaving it to the next tick.
  if (closing_) PollClosingWait();
}

void SplashScreen::FormDeactivate() {
  if (closing_) return;
  closing_ = true;
  // Tries once straight away, so a splash that may already close does not start the timer.
  PollClosingWait();
  if (!finished_) poll_.start();
}

void SplashScreen::PollClosingWait() {
  if (finished_ || !wait_.MayClose(clock_())) return;
  Dismiss();
}

void SplashScreen::Dismiss() {
  if (finished_ && isHidden()) return;
  finished_ = true;
  poll_.stop();
  hide();
  // Deferred because this can run inside the splash's own timer or event handler; the object must
  // therefore come from new.
  deleteLater();
}

QImage StoredSplashPicture() {
  QImage stored = QImage::fromData(kStoredSplashPng, static_cast<int>(kStoredSplashPngSize), "PNG");
  // Bytes that do not decode give a null image of size 0 by 0, so this one check covers them too.
  if (stored.size() != QSize(kSplashPictureWidth, kSplashPictureHeight)) return {};
  return stored.convertToFormat(QImage::Format_RGB32);
}

QPixmap SplashScreen::Picture() {
  QImage picture = StoredSplashPicture();
  if (picture.isNull()) picture = DrawSplashPicture();
  return QPixmap::fromImage(std::move(picture));
}

void ShowIntegrityWarning(const std::string& text) {
  // Written and flushed first, because exec below holds the call until the box is closed.
  std::fprintf(stderr, "bramble: %s\n", text.c_str());
  std::fflush(stderr);
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Bramble"), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
}
