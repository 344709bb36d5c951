#pragma once
// "Jar Maker": the class files of one Jar Maker session and the buttons
// that work on them; the session holds the list and does the work.
#include "toolchain/jar_maker.hpp"

class QWidget;

// Shows the dialog modal to parent, centred on it, until the person closes
// it; it is built for this one showing and freed afterwards.
bramble::toolchain::JarMakerResult ShowMakerForm(QWidget* parent,
                                                 bramble::toolchain::JarMakerSession& session);
