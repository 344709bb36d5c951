// The toolbar's drawn glyphs: each answers every size, density and mode as
// an icon holding its three drawn sizes would, although only the smallest
// is drawn before some other size is asked for.
#include "ui/tool_icons.hpp"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "shell/toolbar_table.hpp"

namespace {

QImage ImageOf(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return true;
    }
  }
  return false;
}

TEST(ToolIconsTest, EachGlyphAnswersAsAnIconOfItsThreeDrawnSizes) {
  struct Request {
    int side;
    qreal density;
  };
  // The toolbar's own size, the other drawn sizes, one between them and the
  // toolbar's size on a screen of twice the density.
  const Request requests[] = {{16, 1}, {24, 1}, {32, 1}, {20, 1}, {16, 2}};
  for (const bramble::ToolButtonRow& row : bramble::BuiltInToolbarTable()) {
    const QIcon drawn = DrawnToolIcon(row.hint);
    ASSERT_FALSE(drawn.isNull()) << row.hint;
    // Asked for in this order, the larger sizes come after the smallest
    // alone was drawn.
    QIcon all_three;
    for (const int side : {16, 24, 32}) {
      const QPixmap pixmap = drawn.pixmap(QSize(side, side));
      ASSERT_EQ(pixmap.size(), QSize(side, side)) << row.hint;
      EXPECT_TRUE(HasInk(ImageOf(pixmap))) << row.hint << " " << side;
      all_three.addPixmap(pixmap);
    }
    for (const Request& request : requests) {
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QSize size(request.side, request.side);
        const QImage got = ImageOf(DrawnToolIcon(row.hint).pixmap(size, request.density, mode));
        const QImage want = ImageOf(all_three.pixmap(size, request.density, mode));
        EXPECT_EQ(got.size(), want.size()) << row.hint << " " << request.side;
        EXPECT_TRUE(got == want) << row.hint << " " << request.side << "@" << request.density
                                 << " mode " << mode;
      }
    }
  }
}

}  // namespace
