#include "ui/pictures.h"

#include "embedded_pictures.h"  // written at build time from ui/pictures/

namespace dezuzo {

namespace {

// The sizes the window is laid out for: a picture drawn at another size stops the build.
static_assert(pictures::kCard.width() == 64 && pictures::kCard.height() == 64);
static_assert(pictures::kFlipped.width() == 64 && pictures::kFlipped.height() == 64);
static_assert(pictures::kLosing.width() == 64 && pictures::kLosing.height() == 53);
static_assert(pictures::kIcon16.width() == 16 && pictures::kIcon16.height() == 16);
static_assert(pictures::kIcon32.width() == 32 && pictures::kIcon32.height() == 32);

QPixmap PixmapOf(const EmbeddedPicture& picture) { return QPixmap::fromImage(picture.image()); }

}  // namespace

QPixmap OrdinaryCardPicture() { return PixmapOf(pictures::kCard); }

QPixmap FlippedFacePicture() { return PixmapOf(pictures::kFlipped); }

QPixmap LosingCardPicture() { return PixmapOf(pictures::kLosing); }

QIcon ProgramIcon() {
  // The 16-colour images of the icon group; the 2-colour one is for displays without colour.
  QIcon icon;
  icon.addPixmap(PixmapOf(pictures::kIcon16));
  icon.addPixmap(PixmapOf(pictures::kIcon32));
  return icon;
}

}  // namespace dezuzo
