#include "ui/unshaded_frame_style.h"

#include <QColor>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

namespace dezuzo {

namespace {

// Fusion draws a group box's frame from a picture of Qt's (Qt 6.4): two lines a pixel wide,
// which soften into round corners, around a faint shade. These are the picture's lines, in its
// colours. A corner is four by four pixels, its rows along the top or bottom line, counted from
// the corner, and its columns along the side; zero marks the inside, where the shade was. The
// bottom-right corner is the top-left one turned half round, the bottom-left the top-right one.
constexpr QRgb kOuterLine = 0x32757575;
constexpr QRgb kInnerLine = 0x07000000;

using Corner = QRgb[4][4];
constexpr Corner kTopLeftCorner = {{0x0d272727, 0x345d5d5d, 0x346c6c6c, kOuterLine},
                                   {0x39626262, 0x1f5a5a5a, 0x0a000000, 0x08000000},
                                   {0x346c6c6c, 0x09000000, 0, 0},
                                   {kOuterLine, 0x08000000, 0, 0}};
constexpr Corner kTopRightCorner = {{0x0c151515, 0x37666666, 0x346c6c6c, kOuterLine},
                                    {0x355b5b5b, 0x1e5e5e5e, 0x0a000000, 0x08000000},
                                    {0x346c6c6c, 0x09000000, 0, 0},
                                    {kOuterLine, 0x08000000, 0, 0}};

// Fusion's frame starts below the title, and its picture keeps a transparent pixel along its
// top and left edges only.
void DrawFusionFrame(const QStyle& style, const QStyleOption& option, QPainter& painter,
                     const QWidget* widget) {
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  const bool titled = box == nullptr || box->isCheckable() || !box->title().isEmpty();
  const int top =
      3 + (titled ? qMax(style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, widget),
                         option.fontMetrics.height())
                  : 0);
  const QRect frame = option.rect.adjusted(1, top + 1, 0, 0);
  const int left = frame.left(), right = frame.right(), upper = frame.top(), lower = frame.bottom();
  const int width = frame.width(), height = frame.height();

  painter.save();
  // Whole pixels, as the picture's, also where the device has more than one per point.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const auto fill = [&painter](const QRect& rect, QRgb colour) {
    painter.fillRect(rect, QColor::fromRgba(colour));
  };
  // The lines between the corners.
  for (const int y : {upper, lower}) {
    fill(QRect(left + 4, y, width - 8, 1), kOuterLine);
    fill(QRect(left + 4, y == upper ? y + 1 : y - 1, width - 8, 1), kInnerLine);
  }
  for (const int x : {left, right}) {
    fill(QRect(x, upper + 4, 1, height - 8), kOuterLine);
    fill(QRect(x == left ? x + 1 : x - 1, upper + 4, 1, height - 8), kInnerLine);
  }
  struct Placed {
    const Corner& corner;
    QPoint origin;
    int toward;  // the direction across: 1 right, -1 left
    int down;    // the direction along the side: 1 down, -1 up
  };
  const Placed corners[] = {{kTopLeftCorner, {left, upper}, 1, 1},
                            {kTopRightCorner, {right, upper}, -1, 1},
                            {kTopRightCorner, {left, lower}, 1, -1},
                            {kTopLeftCorner, {right, lower}, -1, -1}};
  for (const Placed& placed : corners) {
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        if (const QRgb colour = placed.corner[row][column]; colour != 0) {
          fill(QRect(placed.origin.x() + placed.toward * column,
                     placed.origin.y() + placed.down * row, 1, 1),
               colour);
        }
      }
    }
  }
  painter.restore();
}

}  // namespace

UnshadedFrameStyle::UnshadedFrameStyle(QObject* parent) { setParent(parent); }

void UnshadedFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
  if (element == PE_FrameGroupBox && !option->rect.isEmpty() &&
      baseStyle()->name() == QLatin1String("fusion")) {
    DrawFusionFrame(*baseStyle(), *option, *painter, widget);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace dezuzo
