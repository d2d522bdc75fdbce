#include <QApplication>

#include <cstdio>

#include "app/display_check.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  if (!dezuzo::HasGraphicalDisplay()) {
    std::fprintf(stderr, "%s\n", dezuzo::kNoDisplayMessage);
    return 1;
  }
  QApplication application(argc, argv);
  dezuzo::Form1 window;
  window.show();
  return application.exec();
}
