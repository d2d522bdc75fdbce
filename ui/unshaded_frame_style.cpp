#include "ui/unshaded_frame_style.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>

namespace dezuzo {

UnshadedFrameStyle::UnshadedFrameStyle(QObject* parent) { setParent(parent); }

void UnshadedFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameGroupBox || option->rect.isEmpty()) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // The style draws its frame as one picture, lines and shade together: drawn on its own, the
  // shade is the colour at the frame's centre, and those pixels are left out.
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
      auto* pixel = reinterpret_cast<QRgb*>(frame.scanLine(y));
      for (QRgb* end = pixel + frame.width(); pixel != end; ++pixel) {
        if (*pixel == shade) *pixel = 0;
      }
    }
  }
  painter->drawImage(option->rect.topLeft(), frame);
}

}  // namespace dezuzo
