#include "ui/face_frame.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <vector>

namespace dezuzo {

namespace {

// Clears the area of one colour around the start point (four-way neighbours), so what lies
// behind shows through there.
void ClearArea(QImage& image, QPoint start) {
  if (!image.rect().contains(start)) return;
  const QRgb shade = image.pixel(start);
  if (qAlpha(shade) == 0) return;
  std::vector<QPoint> todo{start};
  while (!todo.empty()) {
    const QPoint point = todo.back();
    todo.pop_back();
    if (!image.rect().contains(point) || image.pixel(point) != shade) continue;
    image.setPixel(point, qRgba(0, 0, 0, 0));
    todo.insert(todo.end(), {point + QPoint(1, 0), point - QPoint(1, 0), point + QPoint(0, 1),
                             point - QPoint(0, 1)});
  }
}

}  // namespace

FaceFrame::FaceFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void FaceFrame::paintEvent(QPaintEvent*) {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const qreal ratio = devicePixelRatioF();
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
  QPainter(this).drawImage(QPoint(0, 0), drawn);
}

}  // namespace dezuzo
