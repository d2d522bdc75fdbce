#include "ui/pixel_art.h"

#include <algorithm>
#include <cmath>

namespace dezuzo {

int PixelArtScale(qreal devicePixelRatio) {
  // A ratio a rounding error below a whole number is that number.
  constexpr qreal kTolerance = 1e-6;
  return std::max(1, static_cast<int>(std::floor(devicePixelRatio + kTolerance)));
}

QPixmap PixelArtFor(const QPixmap& picture, qreal devicePixelRatio) {
  const int scale = PixelArtScale(devicePixelRatio);
  QPixmap drawn = scale == 1 ? picture
                             : picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio,
                                              Qt::FastTransformation);
  drawn.setDevicePixelRatio(scale);
  return drawn;
}

}  // namespace dezuzo
