// A person at the keyboard of a real window program, for tests that run the
// built program itself as a child: loaded into it with LD_PRELOAD, it plays
// the script named in BRAMBLE_DRIVE once the application object exists and
// prints what it saw on standard output, one line each:
//
//   box: <text>        a message box showed that text (and was answered OK)
//   dialog: <title>    another modal dialog showed (and was cancelled)
//   alive: <title> | <status panels>   after the script, the program still runs
//
// Scripts:
//   save   the editor: once its project is loaded, type "x" into the page
//          with the focus and press Ctrl+S
//   ok     Setwise: press its OK button
//
// Then the program is asked to quit.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Say(const QString& line) {
  std::printf("%s\n", line.toLocal8Bit().constData());
  std::fflush(stdout);
}

QMainWindow* EditorWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<QMainWindow*>(widget);
    if (window && window->isVisible()) return window;
  }
  return nullptr;
}

QAbstractButton* SetwiseOkButton() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    if (auto* ok = widget->findChild<QAbstractButton*>(QStringLiteral("OKProButton"))) return ok;
  }
  return nullptr;
}

class Driver : public QObject {
 public:
  explicit Driver(std::string script) : script_(std::move(script)) {
    // Two timers: a timer never fires again while its own handler runs, and
    // a step's handler runs on inside the nested loop of the box it raised.
    connect(&answers_, &QTimer::timeout, this, [this] { AnswerModal(); });
    connect(&steps_, &QTimer::timeout, this, [this] {
      if (!QApplication::activeModalWidget()) Step();
    });
    answers_.start(50);
    steps_.start(50);
  }

 private:
  void AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      Say("box: " + box->text());
      box->accept();
    } else {
      Say("dialog: " + modal->windowTitle());
      modal->close();
    }
  }

  void Step() {
    if (script_ == "save") {
      QMainWindow* window = EditorWindow();
      QWidget* page = QApplication::focusWidget();
      // The first showing has loaded the project named on the command line.
      if (!window || !page || window->windowTitle().contains(QStringLiteral("NoName"))) return;
      QTest::keyClick(page, Qt::Key_X);
      QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier);
      QStringList panels;
      for (QLabel* label : window->statusBar()->findChildren<QLabel*>()) panels << label->text();
      Finish(window->windowTitle() + " | " + panels.join(QStringLiteral(" | ")));
    } else if (script_ == "ok") {
      QAbstractButton* ok = SetwiseOkButton();
      if (!ok) return;
      ok->click();
      Finish(ok->window()->isVisible() ? QStringLiteral("window open")
                                       : QStringLiteral("window closed"));
    } else {
      Say("dialog: no script " + QString::fromStdString(script_));
      QCoreApplication::exit(2);
    }
  }

  void Finish(const QString& state) {
    Say("alive: " + state);
    steps_.stop();
    QCoreApplication::exit(0);
  }

  std::string script_;
  QTimer answers_, steps_;
};

void StartDriver() {
  if (const char* script = std::getenv("BRAMBLE_DRIVE")) new Driver(script);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
