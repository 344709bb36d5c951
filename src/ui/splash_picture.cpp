#include "ui/splash_picture.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = kSplashPictureWidth;
constexpr int kHeight = kSplashPictureHeight;

// One drupelet of the berry: a shaded sphere with a small highlight.
void DrawDrupelet(QPainter& painter, QPointF centre, qreal radius) {
  QRadialGradient shade(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.3);
  shade.setColorAt(0.0, QColor(0x9b, 0x5c, 0xb0));
  shade.setColorAt(0.45, QColor(0x4a, 0x16, 0x5a));
  shade.setColorAt(1.0, QColor(0x16, 0x04, 0x1c));
  painter.setPen(QPen(QColor(0x12, 0x03, 0x16), 1.0));
  painter.setBrush(shade);
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 150));
  painter.drawEllipse(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 0.22,
                      radius * 0.16);
}

void DrawLeaf(QPainter& painter, QPointF base, qreal length, qreal angle_degrees, QColor colour) {
  painter.save();
  painter.translate(base);
  painter.rotate(angle_degrees);
  QPainterPath leaf;
  leaf.moveTo(0, 0);
  leaf.cubicTo(length * 0.3, -length * 0.38, length * 0.75, -length * 0.3, length, 0);
  leaf.cubicTo(length * 0.75, length * 0.3, length * 0.3, length * 0.38, 0, 0);
  QLinearGradient fill(0, -length * 0.3, 0, length * 0.3);
  fill.setColorAt(0, colour.lighter(135));
  fill.setColorAt(1, colour.darker(140));
  painter.setPen(QPen(colour.darker(170), 1.2));
  painter.setBrush(fill);
  painter.drawPath(leaf);
  // The midrib and a few veins.
  painter.setPen(QPen(colour.lighter(160), 1.0));
  painter.drawLine(QPointF(2, 0), QPointF(length * 0.95, 0));
  for (qreal t = 0.25; t < 0.9; t += 0.2) {
    painter.drawLine(QPointF(length * t, 0), QPointF(length * (t + 0.12), -length * 0.16));
    painter.drawLine(QPointF(length * t, 0), QPointF(length * (t + 0.12), length * 0.16));
  }
  painter.restore();
}

// The family at the largest pixel size up to largest at which text fits
// into room (9 when none does). Each size is a font of its own to open, so
// the search starts where the width at the largest size says, as a text's
// width grows with its size, and opens two or three instead of every size
// down from the largest.
QFont FittingFont(const QString& family, bool bold, int largest, const QString& text, int room) {
  constexpr int kSmallest = 9;
  QFont font(family);
  font.setBold(bold);
  const auto width_at = [&](int size) {
    font.setPixelSize(size);
    return QFontMetrics(font).horizontalAdvance(text);
  };
  const int widest = width_at(largest);
  if (widest <= room || largest <= kSmallest) return font;
  int size = std::clamp(largest * room / std::max(widest, 1), kSmallest, largest - 1);
  if (width_at(size) <= room) {
    while (size + 1 < largest && width_at(size + 1) <= room) ++size;
  } else {
    while (size > kSmallest && width_at(--size) > room) {
    }
  }
  font.setPixelSize(size);
  return font;
}

}  // namespace

QImage DrawSplashPicture() {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  // Dusk behind a hedge: plum above, deep green below.
  QLinearGradient sky(0, 0, kWidth * 0.4, kHeight);
  sky.setColorAt(0.0, QColor(0x3b, 0x14, 0x44));
  sky.setColorAt(0.55, QColor(0x22, 0x18, 0x36));
  sky.setColorAt(1.0, QColor(0x0d, 0x2a, 0x1a));
  painter.fillRect(picture.rect(), sky);

  // A thorny cane sweeping across the foot of the picture.
  QPainterPath cane;
  cane.moveTo(-10, kHeight - 40);
  cane.cubicTo(120, kHeight - 110, 300, kHeight - 10, kWidth + 10, kHeight - 70);
  painter.setPen(QPen(QColor(0x5e, 0x2a, 0x2a), 6, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(cane);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x7a, 0x3a, 0x32));
  for (qreal t = 0.06; t < 1.0; t += 0.085) {
    const QPointF at = cane.pointAtPercent(t);
    const qreal angle = cane.angleAtPercent(t) * M_PI / 180.0;
    const QPointF along(std::cos(angle), -std::sin(angle));
    const QPointF normal(-along.y(), along.x());
    const qreal side = (static_cast<int>(t * 100) % 2 == 0) ? 1.0 : -1.0;
    QPolygonF thorn;
    thorn << at - along * 4 << at + along * 4 << at + normal * side * 10 - along * 3;
    painter.drawPolygon(thorn);
  }

  DrawLeaf(painter, QPointF(60, 188), 80, -28, QColor(0x2f, 0x7a, 0x3c));
  DrawLeaf(painter, QPointF(92, 200), 70, 22, QColor(0x3c, 0x8a, 0x44));
  DrawLeaf(painter, QPointF(330, 262), 60, -150, QColor(0x2a, 0x6e, 0x36));

  // The berry: drupelets packed in rings, the back ones drawn first.
  const QPointF berry(118, 132);
  struct Ring {
    int count;
    qreal distance, radius, turn;
  };
  const Ring rings[] = {{12, 34, 13, 0.0}, {7, 19, 12.5, 0.3}, {1, 0, 12.5, 0.0}};
  for (const Ring& ring : rings) {
    for (int i = 0; i < ring.count; ++i) {
      const qreal angle = ring.turn + 2 * M_PI * i / ring.count;
      DrawDrupelet(
          painter,
          berry + QPointF(std::cos(angle) * ring.distance, std::sin(angle) * ring.distance * 1.08),
          ring.radius);
    }
  }
  // The calyx on top of the berry.
  painter.setPen(QPen(QColor(0x1f, 0x55, 0x28), 1));
  painter.setBrush(QColor(0x3e, 0x8c, 0x46));
  for (int i = 0; i < 5; ++i) {
    painter.save();
    painter.translate(berry + QPointF(0, -44));
    painter.rotate(-60 + i * 30);
    painter.drawEllipse(QPointF(0, -9), 3.5, 10);
    painter.restore();
  }
  painter.setPen(QPen(QColor(0x3e, 0x6b, 0x2e), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(berry + QPointF(0, -46), berry + QPointF(10, -74));

  // The name and what it is, each as large as fits right of the berry
  // in whatever font the system gives for the family.
  constexpr qreal kTextLeft = 200;
  const int text_room = kWidth - static_cast<int>(kTextLeft) - 18;
  const QFont title =
      FittingFont(QStringLiteral("DejaVu Serif"), true, 56, QStringLiteral("Bramble"), text_room);
  painter.setFont(title);
  painter.setPen(QColor(0, 0, 0, 110));
  painter.drawText(QPointF(kTextLeft + 3, 145), QStringLiteral("Bramble"));
  painter.setPen(QColor(0xf4, 0xea, 0xf6));
  painter.drawText(QPointF(kTextLeft, 142), QStringLiteral("Bramble"));
  const QFont subtitle = FittingFont(QStringLiteral("DejaVu Sans"), false, 17,
                                     QStringLiteral("Java applets, written and run"), text_room);
  painter.setFont(subtitle);
  painter.setPen(QColor(0xc9, 0xe6, 0xc4));
  painter.drawText(QPointF(kTextLeft + 3, 174), QStringLiteral("Java applets, written and run"));
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(11);
  painter.setFont(small);
  painter.setPen(QColor(0xb8, 0xa8, 0xc0));
  painter.drawText(QRectF(0, kHeight - 24, kWidth - 14, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Starting\u2026"));

  // A thin edge, since the window has no frame of its own.
  painter.setPen(QPen(QColor(0x8a, 0x6a, 0x94), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
  return picture;
}
