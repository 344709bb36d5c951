// The floor of the editor's stack: the least a QScintilla program does to
// show a file, the window at the editor's first size. start_to_ready holds
// the editor's start against this one's.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QsciScintilla editor;
  if (argc > 1) {
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "bare_editor: cannot read %s\n", argv[1]);
      return 1;
    }
    editor.setText(QString::fromUtf8(file.readAll()));
  }
  editor.resize(535, 424);
  editor.show();
  return application.exec();
}
