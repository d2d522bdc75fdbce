#include "ui/japanese_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace dezuzo {

namespace {

QStringList JapaneseFamilies() {
  // Gothic (sans-serif) faces first: the windows are drawn in a gothic face.
  QStringList families = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                          QStringLiteral("IPAGothic"),       QStringLiteral("Noto Sans CJK JP"),
                          QStringLiteral("VL PGothic"),      QStringLiteral("TakaoPGothic")};
  const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
  for (const QString& family : installed) {
    if (!families.contains(family)) families.append(family);
  }
  return families;
}

}  // namespace

QFont JapaneseFont(qreal pointSize, bool bold, bool italic) {
  static const QStringList families = JapaneseFamilies();
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace dezuzo
