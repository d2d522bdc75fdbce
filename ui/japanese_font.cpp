#include "ui/japanese_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace dezuzo {

namespace {

struct WindowFaces {
  QStringList families;
  // Whether the face in use is one of the two that hold every character the windows write.
  bool complete = false;
};

WindowFaces ChooseFaces() {
  // Gothic (sans-serif) faces first: the windows are drawn in a gothic face.
  WindowFaces faces;
  faces.families = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("IPAGothic"),       QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("VL PGothic"),      QStringLiteral("TakaoPGothic")};
  const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
  for (const QString& family : installed) {
    if (!faces.families.contains(family)) faces.families.append(family);
  }
  faces.complete = installed.contains(faces.families[0]) ||
                   installed.contains(QStringLiteral("MS PGothic")) ||
                   installed.contains(faces.families[1]);
  return faces;
}

const WindowFaces& Faces() {
  static const WindowFaces faces = ChooseFaces();
  return faces;
}

}  // namespace

QFont JapaneseFont(qreal pointSize, bool bold, bool italic) {
  QFont font;
  font.setFamilies(Faces().families);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setItalic(italic);
  // Merging lets Qt look in other faces, for every script of a text, for characters the face
  // might lack: for the fixed texts of a complete face that search finds nothing and only
  // slows the start.
  if (Faces().complete) font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

QFont JapaneseInputFont(qreal pointSize) {
  QFont font = JapaneseFont(pointSize);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

}  // namespace dezuzo
