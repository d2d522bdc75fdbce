// The bare window again, now writing the game window's first texts in the game's Japanese
// fonts, each of them, and nothing else: what the texts alone cost a window that shows them.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "ui/japanese_font.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // As the game window does: its font as the program's default font.
  QApplication::setFont(dezuzo::JapaneseFont(9));
  QMainWindow window;
  window.setObjectName(QStringLiteral("fontsWindow"));
  for (const QString& title : {QStringLiteral("ｹﾞｰﾑ"), QStringLiteral("ﾍﾙﾌﾟ")}) {
    QMenu* menu = window.menuBar()->addMenu(title);
    menu->addAction(QStringLiteral("Quit"), &application, &QApplication::quit);
  }

  struct Caption {
    const char* text;
    QFont font;
  };
  const Caption captions[] = {{"DEZuzo 次の人へ", window.font()},
                              {"先手", dezuzo::JapaneseFont(15.75, true)},
                              {"ひっくり返した数", dezuzo::JapaneseFont(14.25, true)},
                              {"0", dezuzo::JapaneseFont(15.75)}};
  auto* client = new QWidget(&window);
  client->setObjectName(QStringLiteral("fontsClient"));
  auto* layout = new QVBoxLayout(client);
  for (const Caption& caption : captions) {
    auto* label = new QLabel(QString::fromUtf8(caption.text), client);
    label->setObjectName(QStringLiteral("fontsLabel"));
    label->setFont(caption.font);
    layout->addWidget(label);
  }
  window.setCentralWidget(client);
  window.resize(369, 374 + window.menuBar()->sizeHint().height());
  window.show();
  return application.exec();
}
