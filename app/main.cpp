#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  dezuzo::Form1 window;
  window.show();
  return application.exec();
}
