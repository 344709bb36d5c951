#pragma once
// What the small command forms share: the frame of a fixed dialog, named
// buttons, the OK / Cancel row, and the place of a fixed dialog over the
// main window.
#include <Qt>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The frame of a fixed dialog box: a title and a close box, nothing else.
Qt::WindowFlags FixedDialogFrame();

// A button whose object name is its component's name, so tests find it.
QPushButton* FormButton(const char* name, const char* text);

// OK (the default button, accepting) and Cancel (rejecting), right-aligned.
QHBoxLayout* OkCancelRow(QDialog& dialog, const char* ok_text = "OK",
                         const char* cancel_text = "Cancel");

// Centres the dialog's inside on parent's (nothing without a parent). move()
// would place the frame, which is off by its border.
void CentreOnParent(QDialog& dialog, QWidget* parent);
