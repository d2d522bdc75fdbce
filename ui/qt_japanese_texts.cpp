#include "ui/qt_japanese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace dezuzo {

bool LoadQtJapaneseTexts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  // By file name rather than by locale: the program is Japanese on every system.
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace dezuzo
