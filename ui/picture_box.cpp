#include "ui/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/pixel_art.h"

namespace dezuzo {

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // A click on a disabled picture must reach nothing else, not even the window beneath it.
  setAttribute(Qt::WA_NoMousePropagation);
  setPicture(picture);
}

void PictureBox::setPicture(const QPixmap& picture) {
  picture_ = picture;
  setFixedSize(picture_.deviceIndependentSize().toSize());
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  // QLabel would grey a disabled pixmap; a flipped card must keep its colours. On a high-density
  // screen the pixel art is enlarged by whole pixels rather than left to the painter's scaling.
  QPainter painter(this);
  painter.drawPixmap(0, 0, PixelArtFor(picture_, devicePixelRatioF()));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint()) && isEnabled();
  if (event->button() == Qt::LeftButton) pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

void PictureBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) pressed_ = false;
  QWidget::changeEvent(event);
}

}  // namespace dezuzo
