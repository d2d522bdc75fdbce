#include <QApplication>

#include <cstdio>

#include "app/display_check.h"
#include "ui/japanese_font.h"
#include "ui/main_window.h"
#include "ui/qt_japanese_texts.h"

int main(int argc, char* argv[]) {
  if (!dezuzo::HasGraphicalDisplay()) {
    std::fprintf(stderr, "%s\n", dezuzo::kNoDisplayMessage);
    return 1;
  }
  QApplication application(argc, argv);
  // Desktops find the program's entry and icon by this name (Wayland shows no icon without it).
  QGuiApplication::setDesktopFileName(QStringLiteral(DEZUZO_APP_ID));
  // The windows' face as the default of every control, so none first sets itself up in another
  // face only to be given the Japanese one: that costs start-up time and memory.
  QApplication::setFont(dezuzo::JapaneseFont(9));
  dezuzo::LoadQtJapaneseTexts();
  dezuzo::Form1 window;
  window.show();
  return application.exec();
}
