#include "ui/application_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/accessibility/screen_reader.h"
#include "ui/japanese_font.h"

namespace dezuzo {

void SetUpApplication() {
  ScreenReader::Instance();
  // Wayland shows no icon without it.
  QGuiApplication::setDesktopFileName(QStringLiteral(DEZUZO_APP_ID));
  QApplication::setFont(JapaneseFont(9));
  auto* translator = new QTranslator(QCoreApplication::instance());
  // By file name rather than by locale: the program is Japanese on every system.
  if (translator->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace dezuzo
