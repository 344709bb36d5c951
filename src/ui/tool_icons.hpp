#pragma once
// Toolbar images: the desktop theme's icon where it has one, else a small
// glyph drawn here, so the toolbar reads the same without any theme.
#include <QIcon>

#include "common/toolbar_model.hpp"

QIcon ToolIcon(const bramble::ToolButtonRow& row);
// The drawn glyph alone (null for a hint without one).
QIcon DrawnToolIcon(const char* hint);
