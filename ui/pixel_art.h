#ifndef DEZUZO_UI_PIXEL_ART_H
#define DEZUZO_UI_PIXEL_ART_H

#include <QPixmap>

namespace dezuzo {

// The whole number of screen pixels that one picture pixel takes at a device pixel ratio: the
// ratio itself when whole, else the largest whole number below it, and at least 1. So the
// pixel art keeps a regular grid and never outgrows the place that the window gives it.
int PixelArtScale(qreal devicePixelRatio);

// The picture enlarged by PixelArtScale(devicePixelRatio) with nearest-neighbour sampling,
// tagged with that device pixel ratio, so a painter on such a device draws it pixel for pixel:
// every picture pixel becomes a square block of one colour, never a blend of neighbours.
QPixmap PixelArtFor(const QPixmap& picture, qreal devicePixelRatio);

}  // namespace dezuzo

#endif  // DEZUZO_UI_PIXEL_ART_H
