#include "ui/picture_box.h"

#include <QPainter>
#include <QPen>

namespace dezuzo {

namespace {
constexpr int kFocusMarkWidth = 2;
}  // namespace

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  // A click on a disabled picture must reach nothing else, not even the window beneath it.
  setAttribute(Qt::WA_NoMousePropagation);
  setPicture(picture);
}

void PictureBox::setPicture(const QPixmap& picture) {
  picture_ = picture;
  setFixedSize(sizeHint());
  update();
}

QSize PictureBox::sizeHint() const { return picture_.deviceIndependentSize().toSize(); }

void PictureBox::paintEvent(QPaintEvent*) {
  // A button would grey a disabled picture or draw a bevel; a flipped card keeps its colours.
  // The painter enlarges the picture for a high-density screen with nearest neighbours (no
  // smooth-transform hint is set), so no pixel is a blend of two.
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  if (hasFocus()) {
    // A frame of the selection colour inside the edge: the window's style may draw no focus
    // mark at all when the focus did not come by Tab.
    painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusMarkWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = kFocusMarkWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
  }
}

}  // namespace dezuzo
