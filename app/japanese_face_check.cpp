#include "app/japanese_face_check.h"

#include <QFontDatabase>
#include <QStringList>

namespace dezuzo {

const char* MissingJapaneseFaceMessage() {
  // A platform without fonts of its own (Qt's minimal one) lists none at all: there is nothing
  // to tell.
  if (QFontDatabase::families().isEmpty()) return nullptr;
  return QFontDatabase::families(QFontDatabase::Japanese).isEmpty() ? kNoJapaneseFaceMessage
                                                                     : nullptr;
}

}  // namespace dezuzo
