#include "app/japanese_font_check.h"

#include <QFontDatabase>
#include <QStringList>

#include "ui/japanese_font.h"

namespace dezuzo {

const char* MissingJapaneseFontMessage() {
  // A platform without fonts of its own (Qt's minimal one) lists none at all: there is nothing
  // to tell.
  if (QFontDatabase::families().isEmpty()) return nullptr;
  return JapaneseFontInstalled() ? nullptr : kNoJapaneseFontMessage;
}

}  // namespace dezuzo
