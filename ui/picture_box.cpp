#include "ui/picture_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "ui/pixel_art.h"

namespace dezuzo {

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
  // On a high-density screen the pixel art is enlarged by whole pixels rather than left to the
  // painter's scaling.
  QPainter painter(this);
  painter.drawPixmap(0, 0, PixelArtFor(picture_, devicePixelRatioF()));
  if (hasFocus()) {
    QStyleOptionFocusRect focusMark;
    focusMark.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focusMark, &painter, this);
  }
}

}  // namespace dezuzo
