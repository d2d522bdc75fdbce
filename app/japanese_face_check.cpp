#include "app/japanese_face_check.h"

#include "ui/japanese_font.h"

namespace dezuzo {

const char* MissingJapaneseFaceMessage() {
  if (HasInstalledJapaneseFace()) return nullptr;
  return CarriesOwnTextFace() ? kNoFaceForTypedTextMessage : kNoJapaneseFaceMessage;
}

}  // namespace dezuzo
