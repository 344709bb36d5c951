#pragma once
// Bramble's own icon, drawn here rather than loaded: a blackberry on its
// stem with one leaf.
#include <QIcon>
#include <QPixmap>

// The icon at side x side device-independent pixels, sharp on the screen's
// pixel ratio when ratio is given.
QPixmap BrambleIconPixmap(int side, qreal ratio = 1.0);
// The icon in the usual sizes, for window icons.
QIcon BrambleIcon();
