/*
 * Paints the icon as vector shapes in one 32-unit coordinate system, so the same numbers serve
 * every size. BrambleIcon collects six pixmaps from BrambleIconPixmap, which scales the painter
 * and then runs the stem, leaf and berry steps; their order decides what covers what. The painter
 * carries its pen and brush from one step to the next, so each step sets those it needs.
 */
#include "ui/app_icon.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

namespace {

// The berry's drupelets on a 32-unit square: centre x, centre y, radius,
// drawn back to front so the lower ones overlap those above.
struct Drupelet {
  qreal x, y, r;
};
constexpr std::array<Drupelet, 12> kDrupelets = {{
    {13.0, 13.5, 3.4},
    {18.0, 12.8, 3.4},
    {22.4, 15.0, 3.2},
    {10.4, 18.0, 3.4},
    {15.4, 17.6, 3.6},
    {20.6, 18.6, 3.6},
    {12.6, 22.6, 3.5},
    {17.8, 22.8, 3.6},
    {22.4, 22.6, 3.0},
    {15.0, 26.6, 3.3},
    {19.8, 26.4, 3.1},
    {17.4, 29.0, 2.4},
}};

void DrawLeaf(QPainter& painter) {
  QPainterPath leaf;
  leaf.moveTo(16.5, 9.5);
  leaf.cubicTo(19.0, 2.0, 26.5, 1.0, 30.5, 2.5);
  // This curve ends at the starting point, which closes the outline.
  leaf.cubicTo(28.5, 8.5, 23.0, 11.5, 16.5, 9.5);
  QLinearGradient green(16.5, 9.5, 30.5, 2.5);
  green.setColorAt(0, QColor(46, 125, 50));
  green.setColorAt(1, QColor(124, 179, 66));
  painter.setPen(QPen(QColor(27, 94, 32), 0.8));
  painter.setBrush(green);
  painter.drawPath(leaf);
  // The leaf's middle vein.
  painter.setPen(QPen(QColor(200, 230, 160), 0.6));
  painter.drawLine(QPointF(17.5, 9.0), QPointF(28.5, 3.2));
}

void DrawStem(QPainter& painter) {
  painter.setPen(QPen(QColor(85, 107, 47), 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(15.8, 10.8), QPointF(12.5, 3.0));
  // The green cap where the berry hangs from the stem.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(85, 139, 47));
  QPainterPath cap;
  cap.moveTo(11.0, 11.2);
  cap.lineTo(15.6, 8.6);
  cap.lineTo(20.8, 10.6);
  cap.lineTo(16.0, 12.0);
  cap.closeSubpath();
  painter.drawPath(cap);
}

void DrawBerry(QPainter& painter) {
  for (const Drupelet& d : kDrupelets) {
    // Light from the upper left: a glint on each drupelet.
    QRadialGradient shade(QPointF(d.x - d.r * 0.35, d.y - d.r * 0.4), d.r * 1.3);
    // The gradient's centre lies about 0.53 radii from the drupelet's, so the far rim is about
    // 1.53 radii away; beyond 1.3 the default spread continues the last, darkest colour.
    shade.setColorAt(0.0, QColor(150, 110, 190));
    shade.setColorAt(0.45, QColor(74, 20, 110));
    shade.setColorAt(1.0, QColor(30, 6, 48));
    painter.setPen(QPen(QColor(24, 4, 38), 0.5));
    painter.setBrush(shade);
    painter.drawEllipse(QPointF(d.x, d.y), d.r, d.r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(QPointF(d.x - d.r * 0.38, d.y - d.r * 0.42), d.r * 0.22, d.r * 0.22);
  }
}

}  // namespace

QPixmap BrambleIconPixmap(int side, qreal ratio) {
  // Side 16 at ratio 2 allocates 32 x 32 pixels. Once the ratio is set the painter works in
  // device-independent units, so the scale below needs side alone: 16 / 32 = 0.5.
  QPixmap pixmap(QSize(side, side) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap's contents are undefined; the fill makes the uncovered background transparent.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(side / 32.0, side / 32.0);
  DrawStem(painter);
  DrawLeaf(painter);
  DrawBerry(painter);
  return pixmap;
}

QIcon BrambleIcon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64, 128}) icon.addPixmap(BrambleIconPixmap(side));
  return icon;
}
