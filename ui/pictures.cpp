#include "ui/pictures.h"

#include <QString>

namespace dezuzo {

QPixmap OrdinaryCardPicture() { return QPixmap(QStringLiteral(":/pictures/card.png")); }

QPixmap BackPicture() { return QPixmap(QStringLiteral(":/pictures/flipped.png")); }

QPixmap LosingCardPicture() { return QPixmap(QStringLiteral(":/pictures/losing.png")); }

QIcon ProgramIcon() {
  // The 16-colour images of the icon group; the 2-colour one is for displays without colour.
  QIcon icon;
  icon.addFile(QStringLiteral(":/pictures/icon-16.png"));
  icon.addFile(QStringLiteral(":/pictures/icon-32.png"));
  return icon;
}

}  // namespace dezuzo
