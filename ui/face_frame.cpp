#include "ui/face_frame.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <vector>

namespace dezuzo {

namespace {

// Clears the area of one colour around the start point (four-way neighbours), so what lies
// behind shows through there. Colours compare as QImage::pixel gives them, unpremultiplied.
// It fills whole runs of a row at a time, straight in memory: a call of pixel() and setPixel()
// per pixel of the frame cost the start more than the rest of the window's first frame.
void ClearArea(QImage& image, QPoint start) {
  Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
  if (!image.rect().contains(start)) return;
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  const auto at = [&](int x, int y) -> QRgb& { return pixels[y * stride + x]; };
  const QRgb raw = at(start.x(), start.y());
  const QRgb shade = qUnpremultiply(raw);
  if (qAlpha(shade) == 0) return;
  const auto inArea = [&](int x, int y) {
    const QRgb pixel = at(x, y);
    return pixel == raw || (pixel != 0 && qUnpremultiply(pixel) == shade);
  };
  const int width = image.width();
  const int height = image.height();
  std::vector<QPoint> todo{start};
  while (!todo.empty()) {
    const QPoint point = todo.back();
    todo.pop_back();
    const int y = point.y();
    if (!inArea(point.x(), y)) continue;
    int left = point.x();
    int right = point.x();
    while (left > 0 && inArea(left - 1, y)) --left;
    while (right + 1 < width && inArea(right + 1, y)) ++right;
    for (int x = left; x <= right; ++x) at(x, y) = qRgba(0, 0, 0, 0);
    // One start for each run of the area in the rows above and below.
    for (const int next : {y - 1, y + 1}) {
      if (next < 0 || next >= height) continue;
      for (int x = left; x <= right; ++x) {
        if (inArea(x, next) && (x == left || !inArea(x - 1, next))) todo.emplace_back(x, next);
      }
    }
  }
}

}  // namespace

FaceFrame::FaceFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void FaceFrame::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  const Look look{size(),           ratio,  title(), palette().cacheKey(), isEnabled(),
                  isActiveWindow(), style()};
  // The frame is drawn again for every repaint of the controls over it: keep what it drew.
  if (!(look == drawnLook_)) {
    drawn_ = Draw(ratio);
    drawnLook_ = look;
  }
  QPainter(this).drawImage(QPoint(0, 0), drawn_);
}

QImage FaceFrame::Draw(qreal ratio) const {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  QImage drawn(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  drawn.setDevicePixelRatio(ratio);
  drawn.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
  }
  // Whatever shade the style lays over the inside goes; its lines and the caption stay.
  const QRect inside =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
  ClearArea(drawn, (QPointF(inside.center()) * ratio).toPoint());
  return drawn;
}

}  // namespace dezuzo
