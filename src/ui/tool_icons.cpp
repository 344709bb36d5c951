/*
 * Supplies the toolbar's icons, from the desktop theme where it has them and otherwise painted
 * here. ToolIcon asks the theme by the row's icon name and falls back to DrawnToolIcon, which
 * finds the row's hint in kGlyphs and wraps that entry's drawing function in a GlyphIconEngine.
 * The engine has Render run the function on a painter scaled to the grid, first for the smallest
 * size and later for all three. Drawing functions and their helpers leave pen and brush changed,
 * so later shapes set what they need.
 */
#include "ui/tool_icons.hpp"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cstring>

namespace {

// Glyphs are drawn on a 16 by 16 grid and scaled to each pixmap size.
constexpr int kGrid = 16;
const QColor kInk(64, 64, 64);

// Draws a sheet with its top right corner cut off and folded. Callers mostly pass edges at half
// units: a pen one unit wide centred on x = 3.5 covers 3 to 4, which is exactly one pixel column
// at size 16.
void Page(QPainter& p, QRectF r) {
  const qreal fold = 3;
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// Rules count lines across a sheet, the first 4 units below its top and the rest 2 apart. For the
// sheet in DrawPaste, with its top at 5.5, three lines fall at 9.5, 11.5 and 13.5. Nothing clips
// them, so the count has to suit the height.
void Lines(QPainter& p, QRectF r, int count) {
  p.setPen(QPen(QColor(120, 140, 180), 1));
  for (int i = 0; i < count; ++i) {
    const qreal y = r.top() + 4 + i * 2;
    p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
  }
}

void DrawNew(QPainter& p) {
  Page(p, {3.5, 1.5, 10, 13});
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 200, 30));
  p.drawEllipse(QPointF(4, 3), 2.5, 2.5);
}

void DrawOpen(QPainter& p) {
  p.setPen(QPen(QColor(150, 110, 20), 1));
  p.setBrush(QColor(220, 170, 50));
  p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
  // The front flap comes second because it overlaps the back panel; the two share their bottom
  // corners.
  p.setBrush(QColor(250, 210, 90));
  p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
}

void DrawSave(QPainter& p) {
  p.setPen(QPen(QColor(20, 40, 110), 1));
  p.setBrush(QColor(50, 90, 180));
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 2, 8, 5));
  p.setBrush(QColor(200, 200, 210));
  p.drawRect(QRectF(5, 10, 6, 4.5));
  p.setBrush(QColor(50, 90, 180));
  p.drawRect(QRectF(6, 11, 1.5, 2.5));
}

void DrawPrint(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(QColor(170, 170, 170));
  p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
  // Drawn after the body, so this sheet seems to come out in front of it.
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 10.5, 7, 4));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 180, 60));
  p.drawRect(QRectF(11.5, 8, 1.5, 1.5));
}

void DrawUndo(QPainter& p) {
  QPainterPath arc;
  arc.moveTo(13, 13);
  arc.cubicTo(14, 6, 9, 3.5, 5, 6.5);
  p.setPen(QPen(QColor(40, 80, 170), 2, Qt::SolidLine, Qt::RoundCap));
  // Without this, a brush would fill the open curve as if its ends were joined.
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 80, 170));
  p.drawPolygon(QPolygonF({{1.5, 8.5}, {4.5, 2.5}, {7.5, 8.5}}));
}

void DrawCut(QPainter& p) {
  p.setPen(QPen(kInk, 1.4));
  p.drawLine(QPointF(5.5, 10), QPointF(11, 1.5));
  p.drawLine(QPointF(10.5, 10), QPointF(5, 1.5));
  p.setPen(QPen(QColor(190, 30, 30), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(4.5, 12.5), 2.3, 2.3);
  p.drawEllipse(QPointF(11.5, 12.5), 2.3, 2.3);
}

void DrawCopy(QPainter& p) {
  Page(p, {1.5, 1.5, 8, 10});
  // The second sheet's white fill hides the part of the first that lies under it.
  Page(p, {6.5, 4.5, 8, 10});
  Lines(p, {6.5, 4.5, 8, 10}, 4);
}

void DrawPaste(QPainter& p) {
  p.setPen(QPen(QColor(110, 70, 30), 1));
  p.setBrush(QColor(180, 120, 60));
  p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
  p.setBrush(QColor(170, 170, 170));
  p.drawRect(QRectF(4, 1, 5, 3));
  Page(p, {6.5, 5.5, 8, 9.5});
  Lines(p, {6.5, 5.5, 8, 9.5}, 3);
}

void DrawDelete(QPainter& p) {
  p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void Magnifier(QPainter& p, QPointF centre, qreal radius) {
  p.setPen(QPen(QColor(130, 80, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
  // 0.7 is close to the cosine of 45 degrees, so the handle starts about on the rim. With centre
  // 6.5 and radius 4.5 it runs from 9.65 to 13.65 on both axes. The lens is painted afterwards and
  // covers the handle's rounded inner end.
  const qreal reach = radius * 0.7;
  p.drawLine(centre + QPointF(reach, reach), centre + QPointF(reach + 4, reach + 4));
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(QColor(190, 220, 250));
  p.drawEllipse(centre, radius, radius);
}

void DrawFind(QPainter& p) { Magnifier(p, {6.5, 6.5}, 4.5); }

void DrawFindNext(QPainter& p) {
  Magnifier(p, {8.5, 6}, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 160, 60));
  p.drawPolygon(QPolygonF({{0.5, 9.5}, {0.5, 15.5}, {5.5, 12.5}}));
}

void Arrow(QPainter& p, bool up) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 160, 60));
  // The two shapes mirror each other about the middle of the grid, y becoming 16 - y: the tip at
  // 4.5 turns into 11.5. A change to one needs the same change in the other.
  if (up) {
    p.drawRect(QRectF(3, 1.5, 10, 2));
    p.drawPolygon(QPolygonF({{8, 4.5}, {14, 11}, {10, 11}, {10, 15}, {6, 15}, {6, 11}, {2, 11}}));
  } else {
    p.drawRect(QRectF(3, 12.5, 10, 2));
    p.drawPolygon(QPolygonF({{8, 11.5}, {14, 5}, {10, 5}, {10, 1}, {6, 1}, {6, 5}, {2, 5}}));
  }
}

void DrawPreviousMethod(QPainter& p) { Arrow(p, true); }
void DrawNextMethod(QPainter& p) { Arrow(p, false); }

void DrawCompile(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 110, 120));
  p.save();
  // Moves the origin to the centre so that each rotation turns about it. Eight teeth at 45 degrees
  // make the full circle.
  p.translate(8, 8);
  for (int tooth = 0; tooth < 8; ++tooth) {
    p.drawRect(QRectF(-1.5, -7.5, 3, 4));
    p.rotate(45);
  }
  // The discs below use plain grid coordinates again. The larger one, of radius 5, covers the
  // inner ends of the teeth, which reach in to 3.5.
  p.restore();
  p.drawEllipse(QPointF(8, 8), 5, 5);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 8), 2, 2);
}

void DrawRun(QPainter& p) {
  p.setPen(QPen(QColor(20, 110, 40), 1));
  p.setBrush(QColor(50, 180, 70));
  p.drawPolygon(QPolygonF({{3.5, 1.5}, {14, 8}, {3.5, 14.5}}));
}

void DrawCalculator(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(200, 200, 205));
  p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1, 1);
  p.setBrush(QColor(170, 210, 170));
  p.drawRect(QRectF(4, 2, 8, 3));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Keys are 2 units wide with gaps of 1: columns start at 4, 7 and 10, rows at 6.5, 9.5 and
      // 12.5.
      p.drawRect(QRectF(4 + column * 3, 6.5 + row * 3, 2, 2));
    }
  }
}

void DrawAbout(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 90, 190));
  p.drawEllipse(QPointF(8, 8), 7, 7);
  QFont font = p.font();
  font.setBold(true);
  // The size is in grid units, because the painter is already scaled: 12 comes out as 24 pixels in
  // a 32 pixel icon.
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawExit(QPainter& p) {
  p.setPen(QPen(QColor(90, 60, 30), 1));
  p.setBrush(QColor(150, 100, 50));
  p.drawRect(QRectF(1.5, 1.5, 8, 13));
  p.setBrush(QColor(230, 230, 230));
  p.drawRect(QRectF(3, 3, 5, 10));
  p.setPen(QPen(QColor(200, 30, 30), 2));
  p.drawLine(QPointF(6, 8), QPointF(12, 8));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 30, 30));
  p.drawPolygon(QPolygonF({{11, 4.5}, {15.5, 8}, {11, 11.5}}));
}

// Pairs a button's hint with the function that draws its picture. The hint is the lookup key, so
// it must match the toolbar row's text exactly, including case.
struct Glyph {
  const char* hint;
  void (*draw)(QPainter&);
};

constexpr Glyph kGlyphs[] = {
    {"New", DrawNew},
    {"Open", DrawOpen},
    {"Save", DrawSave},
    {"Print", DrawPrint},
    {"Undo", DrawUndo},
    {"Cut", DrawCut},
    {"Copy", DrawCopy},
    {"Paste", DrawPaste},
    {"Delete", DrawDelete},
    {"Find", DrawFind},
    {"Find Next", DrawFindNext},
    {"Previous Method", DrawPreviousMethod},
    {"Next Method", DrawNextMethod},
    {"Compile", DrawCompile},
    {"Run", DrawRun},
    {"Calculator", DrawCalculator},
    {"About", DrawAbout},
    {"Exit", DrawExit},
};

QPixmap Render(void (*draw)(QPainter&), int size) {
  QPixmap pixmap(size, size);
  // A new pixmap's content is undefined, and the glyphs leave parts of the grid unpainted.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // One grid unit becomes size / 16 pixels, for example 1.5 at size 24. The cast keeps the
  // division from dropping the fraction.
  painter.scale(static_cast<qreal>(size) / kGrid, static_cast<qreal>(size) / kGrid);
  draw(painter);
  return pixmap;
}

// A glyph's icon in the three sizes it is drawn at. The toolbar asks for
// the smallest alone on a screen of ordinary density, so that one is drawn
// at once and the other two only when some other size is asked for: the
// answer to each request is the one an icon holding all three gives.
class GlyphIconEngine : public QIconEngine {
 public:
  explicit GlyphIconEngine(void (*draw)(QPainter&)) : draw_(draw) {
    smallest_.addPixmap(Render(draw_, kSizes[0]));
  }
  // The copy takes only the drawing function: it renders its own smallest pixmap and starts
  // without the full set.
  QIconEngine* clone() const override { return new GlyphIconEngine(draw_); }
  QString key() const override { return QStringLiteral("BrambleGlyph"); }
  // Names all three sizes even while only the smallest has been drawn.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int side : kSizes) sizes.append(QSize(side, side));
    return sizes;
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return IconFor(size, 1).actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return IconFor(size, 1).pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return IconFor(size, scale).pixmap(size, scale, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // Uses the target device's pixel ratio, so that a dense screen gets the full set even for a 16
    // by 16 rectangle.
    IconFor(rect.size(), painter->device()->devicePixelRatio())
        .paint(painter, rect, Qt::AlignCenter, mode, state);
  }

 private:
  static constexpr int kSizes[] = {16, 24, 32};
  const QIcon& IconFor(const QSize& size, qreal scale) {
    // Only an exact 16 by 16 request at scale 1 is met by the single pixmap. The same size at
    // scale 2 needs 32 pixels, so it goes to the full set.
    if (size == QSize(kSizes[0], kSizes[0]) && scale == 1) return smallest_;
    // Filled on the first request that needs it and kept from then on.
    if (all_.isNull()) {
      for (const int side : kSizes) all_.addPixmap(Render(draw_, side));
    }
    return all_;
  }

  void (*draw_)(QPainter&);
  QIcon smallest_;
  QIcon all_;
};

// A desktop that names no theme of its own leaves Qt with the freedesktop
// fallback, which holds programs' icons and none of the actions: a lookup
// there finds nothing, after looking in each of its many folders for each
// name (about a millisecond a button at start-up).
bool ThemeMayHoldActions() {
  const QString theme = QIcon::themeName();
  return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

}  // namespace

// Compares the hint with each entry in turn; one that matches none gives a null icon. The QIcon
// takes ownership of the new engine.
QIcon DrawnToolIcon(const char* hint) {
  for (const Glyph& glyph : kGlyphs) {
    if (std::strcmp(glyph.hint, hint) == 0) return QIcon(new GlyphIconEngine(glyph.draw));
  }
  return {};
}

QIcon ToolIcon(const bramble::ToolButtonRow& row) {
  if (!ThemeMayHoldActions()) return DrawnToolIcon(row.hint);
  QIcon themed = QIcon::fromTheme(QString::fromLatin1(row.icon));
  // A theme without an icon of this name gives a null one, and the drawn glyph takes its place.
  if (!themed.isNull()) return themed;
  return DrawnToolIcon(row.hint);
}
