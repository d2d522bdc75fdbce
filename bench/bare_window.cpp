// The floor the game's start is measured against: a Qt main window with one menu and one
// label, of the game window's size, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setObjectName(QStringLiteral("bareWindow"));
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Menu"));
  menu->setObjectName(QStringLiteral("bareMenu"));
  menu->addAction(QStringLiteral("Quit"), &application, &QApplication::quit);
  auto* label = new QLabel(QStringLiteral("Label"), &window);
  label->setObjectName(QStringLiteral("bareLabel"));
  window.setCentralWidget(label);
  window.resize(369, 374 + window.menuBar()->sizeHint().height());
  window.show();
  return application.exec();
}
