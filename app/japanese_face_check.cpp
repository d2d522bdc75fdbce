#include "app/japanese_face_check.h"

#include <QFontDatabase>
#include <QStringList>

#include "ui/japanese_font.h"

namespace dezuzo {

const char* MissingJapaneseFaceMessage() {
  if (HasInstalledJapaneseFace()) return nullptr;
  // A platform without fonts of its own (Qt's minimal one) lists none at all: there is nothing
  // to tell.
  if (QFontDatabase::families().isEmpty()) return nullptr;
  return CarriesOwnTextFace() ? kNoFaceForTypedTextMessage : kNoJapaneseFaceMessage;
}

}  // namespace dezuzo
