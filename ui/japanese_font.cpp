#include "ui/japanese_font.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

namespace dezuzo {

namespace {

// One character of each kind the windows write: ASCII, full-width digits, kana, half-width
// katakana with its sound marks, and kanji.
constexpr char16_t kWrittenKinds[] =
    u"DEZuzo()0１２あそぶひっくり返しゴシックｹﾞｰﾑﾊﾞｼﾞｮﾝ情報先手後人数";

struct WindowFaces {
  QStringList families;
  // Whether the face in use holds every character the windows write.
  bool complete = false;
};

QFont FontOf(const QStringList& families) {
  QFont font;
  font.setFamilies(families);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

// Whether the face the families resolve to writes every kind of character, whatever name it
// goes by in the current locale ("IPAPGothic", "IPA Pゴシック").
bool WritesEveryKind(const QStringList& families) {
  const QRawFont face = QRawFont::fromFont(FontOf(families));
  if (!face.isValid()) return false;
  for (const char16_t character : kWrittenKinds) {
    if (character != u'\0' && !face.supportsCharacter(QChar(character))) return false;
  }
  return true;
}

WindowFaces ChooseFaces() {
  // Gothic (sans-serif) faces first: the windows are drawn in a gothic face. Proportional ones
  // before the fixed-pitch IPAGothic, which would stretch the texts.
  WindowFaces faces;
  faces.families = {QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("IPAPGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                    QStringLiteral("TakaoPGothic"),     QStringLiteral("IPAGothic")};
  // The list starts with an installed face: for a missing first face Qt would search for a
  // substitute. Qt stops at the first face it finds, so the faces after it are never looked
  // for, and checking them too would cost more than it saves.
  while (!faces.families.isEmpty() && !QFontDatabase::hasFamily(faces.families.first())) {
    faces.families.removeFirst();
  }
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (!faces.families.contains(family)) faces.families.append(family);
  }
  faces.complete = WritesEveryKind(faces.families);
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
