#ifndef DEZUZO_UI_PIXEL_ART_H
#define DEZUZO_UI_PIXEL_ART_H

#include <QPixmap>

namespace dezuzo {

// The whole number of screen pixels that one picture pixel takes at a device pixel ratio: the
// ratio itself when whole, else the largest whole number below it, and at least 1.
int PixelArtScale(qreal devicePixelRatio);

// The picture enlarged by PixelArtScale(devicePixelRatio) with nearest-neighbour sampling and
// tagged with that scale, so it keeps its size in the window's own pixels. At a whole ratio a
// painter draws it pixel for pixel, every picture pixel a square block of one colour; at a
// fractional one the painter's own nearest-neighbour step fills the rest, so the picture still
// fills its place and no pixel is a blend of neighbours.
QPixmap PixelArtFor(const QPixmap& picture, qreal devicePixelRatio);

}  // namespace dezuzo

#endif  // DEZUZO_UI_PIXEL_ART_H
