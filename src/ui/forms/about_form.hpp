#pragma once
// "About": the program's icon, name, version, notice, links and thanks,
// and a panel of free system resources that either bottom corner button
// unfolds. The box holds the state; this shows it.
#include "tools/about.hpp"

class QWidget;

// Shows the box modal to parent, centred on it, until OK or the close box
// ends it; it is built for this one showing and freed afterwards.
void ShowAboutForm(QWidget* parent, bramble::tools::AboutBox& box);
