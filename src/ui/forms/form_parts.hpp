#pragma once
// What the small command forms share: the frame of a dialog box and the
// width its title needs, named buttons, the OK / Cancel row, and the place
// of a fixed dialog over the main window.
#include <QString>
#include <Qt>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The frame of a dialog box: a title and a close box, nothing else. A box
// whose size never changes offers no maximise button.
Qt::WindowFlags FixedDialogFrame();
// The frame of a fixed window of its own that a person may tuck away: a
// title, the minimise and the close box, no maximise button.
Qt::WindowFlags FixedWindowFrame();

// The least width at which a window manager shows title whole in a window's
// title bar. Qt cannot ask the window manager for its title font, so this
// is a measure on the safe side: the title in the application's font, bold
// and a tenth larger (title bars draw a bold face of about the desktop's
// size, some a little larger), plus eight of that font's line heights for
// the window's icon, the minimise, maximise and close buttons and the
// padding around them.
int TitleBarWidth(const QString& title);

// Gives window its frame and keeps it at least as wide as its title bar
// needs (TitleBarWidth of its title), whatever its content asks for. Call
// once the title is set and the top-level layout (a column or a grid) is
// built; the layout's own constraint still decides whether the size is
// fixed (Qt's message boxes fix theirs when shown).
void FitTitleBar(QWidget& window, Qt::WindowFlags frame = FixedDialogFrame());

// A button whose object name is its component's name, so tests find it.
QPushButton* FormButton(const char* name, const char* text);

// OK (the default button, accepting) and Cancel (rejecting), right-aligned.
QHBoxLayout* OkCancelRow(QDialog& dialog, const char* ok_text = "OK",
                         const char* cancel_text = "Cancel");

// Centres the dialog's inside on parent's (nothing without a parent). move()
// would place the frame, which is off by its border.
void CentreOnParent(QDialog& dialog, QWidget* parent);
