#include "app/japanese_face_check.h"

#include <QFontDatabase>
#include <QStringList>

namespace dezuzo {

bool HasJapaneseFace() { return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty(); }

}  // namespace dezuzo
