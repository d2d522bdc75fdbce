#include <QGroupBox>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "ui/main_window.h"

namespace dezuzo::test {
namespace {

// The frame as the program drew it before it drew the lines itself: the style's whole frame
// rendered into a picture of its own, every pixel of the shade's colour (the colour at the
// picture's centre) then made transparent.
class ShadeRemovedFromPicture : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_FrameGroupBox || option->rect.isEmpty()) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    QImage frame(option->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    {
      QPainter framePainter(&frame);
      framePainter.translate(-option->rect.topLeft());
      QProxyStyle::drawPrimitive(element, option, &framePainter, widget);
    }
    const QRgb shade =
        reinterpret_cast<const QRgb*>(frame.constScanLine(frame.height() / 2))[frame.width() / 2];
    if (qAlpha(shade) != 0) {
      for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        std::replace(line, line + frame.width(), shade, QRgb{0});
      }
    }
    painter->drawImage(option->rect.topLeft(), frame);
  }
};

// Where two drawings first differ, and in how many pixels.
::testing::AssertionResult SamePixels(const QImage& drawn, const QImage& meant) {
  if (drawn.size() != meant.size()) return ::testing::AssertionFailure() << "another size";
  int differing = 0;
  QPoint first;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (drawn.pixel(x, y) != meant.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " pixels differ, the first at " << first.x() << "," << first.y() << ": "
         << std::hex << drawn.pixel(first) << " instead of " << meant.pixel(first);
}

// The status frame shows the style's own lines, pixel for pixel, and nothing of its shade,
// enabled or not. The test runs once more on screens of one and a half, two and three pixels
// per point.
TEST(UnshadedFrameStyle, DrawsTheStylesFrameLinesWithoutTheShade) {
  Form1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The runs on other screens set QT_SCALE_FACTOR; the window is drawn at that ratio.
  EXPECT_EQ(form.devicePixelRatio(), qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                         ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                         : 1.0);
  auto* frame1 = qobject_cast<QGroupBox*>(Control(form, QStringLiteral("Frame1")));
  ASSERT_NE(frame1, nullptr);
  QStyle* own = frame1->style();
  ShadeRemovedFromPicture reference;
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(testing::Message() << form.devicePixelRatio() << " pixels per point"
                                    << (enabled ? "" : ", disabled"));
    frame1->setEnabled(enabled);
    frame1->setStyle(&reference);
    const QImage meant = form.grab().toImage();
    frame1->setStyle(own);
    EXPECT_TRUE(SamePixels(form.grab().toImage(), meant));
  }
}

}  // namespace
}  // namespace dezuzo::test
