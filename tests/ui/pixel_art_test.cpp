#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <cmath>

#include <gtest/gtest.h>

#include "ui/picture_box.h"

namespace dezuzo::test {
namespace {

// Pixel art with no two neighbours alike and a transparent corner.
QImage Art() {
  QImage image(7, 5, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y,
                     x == 0 && y == 0 ? qRgba(255, 255, 255, 0)
                                      : qRgb(30 * x + 20, 50 * y, (x + y) % 2 ? 255 : 0));
    }
  }
  return image;
}

// Whether every screen pixel shows the one picture pixel it belongs to at the whole scale
// (transparent pixels may lose their colour).
::testing::AssertionResult InWholeBlocks(const QImage& shown, const QImage& art, int scale) {
  if (shown.width() < art.width() * scale || shown.height() < art.height() * scale) {
    return ::testing::AssertionFailure() << "shown only " << shown.width() << "x" << shown.height();
  }
  for (int y = 0; y < art.height() * scale; ++y) {
    for (int x = 0; x < art.width() * scale; ++x) {
      const QRgb seen = shown.pixel(x, y);
      const QRgb meant = art.pixel(x / scale, y / scale);
      if (seen != meant && (qAlpha(seen) != 0 || qAlpha(meant) != 0)) {
        return ::testing::AssertionFailure()
               << "screen pixel " << x << "," << y << " is " << std::hex << shown.pixel(x, y)
               << " instead of " << art.pixel(x / scale, y / scale);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether every screen pixel shows one of the picture's own colours, none a blend of two.
::testing::AssertionResult UnblendedColours(const QImage& shown, const QImage& art) {
  QSet<QRgb> colours;
  for (int y = 0; y < art.height(); ++y) {
    for (int x = 0; x < art.width(); ++x) colours.insert(art.pixel(x, y));
  }
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (!colours.contains(shown.pixel(x, y))) {
        return ::testing::AssertionFailure() << "screen pixel " << x << "," << y
                                             << " is a blend: " << std::hex << shown.pixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Also run with QT_SCALE_FACTOR=2 and 1.5: the picture control on the screen's own ratio.
TEST(PixelArt, APictureControlFillsItsPlaceUnblendedAtTheScreensRatio) {
  QWidget window;
  window.setAttribute(Qt::WA_TranslucentBackground);
  QImage art = Art();
  art.setPixel(0, 0, qRgb(1, 2, 3));  // opaque, so the grab holds the picture alone
  PictureBox box(QPixmap::fromImage(art), &window);
  window.resize(40, 30);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const qreal ratio = box.devicePixelRatioF();
  const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(box.size(), art.size()) << "the control keeps its size in the window's pixels";
  EXPECT_EQ(shown.size(), art.size() * ratio) << "the grab has the screen's pixels";
  EXPECT_TRUE(UnblendedColours(shown, art)) << "ratio " << ratio;
  if (std::floor(ratio) == ratio) {
    EXPECT_TRUE(InWholeBlocks(shown, art, static_cast<int>(ratio))) << "ratio " << ratio;
  }
}

}  // namespace
}  // namespace dezuzo::test
