#include "ui/japanese_font.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QRawFont>
#include <QResource>
#include <QStringList>

namespace dezuzo {

namespace {

// One character of each kind the windows write: ASCII, full-width digits, kana, half-width
// katakana with its sound marks, and kanji.
constexpr char16_t kWrittenKinds[] =
    u"DEZuzo()0１２あそぶひっくり返しゴシックｹﾞｰﾑﾊﾞｼﾞｮﾝ情報先手後人数";

// The program's own texts' face, cut from IPAPGothic to the characters they use
// (tools/subset_face.py): a small file instead of pages of a 6 MB one. Absent from a build
// made with DEZUZO_CUT_FACE=OFF, which uses the installed face instead.
constexpr char kCutFacePath[] = ":/dezuzo/fonts/dezuzo_gothic.ttf";

struct WindowFaces {
  QStringList families;
  // For a box the user types into: the same faces without the cut one, which lacks most
  // characters a user may type.
  QStringList inputFamilies;
  // Whether the face in use holds every character the windows write.
  bool complete = false;
  bool installedJapanese = false;
  bool ownTextFace = false;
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

// Registers the cut face from the resources, without copying it (the resource is stored
// uncompressed); returns its family, or nothing where the build carries none.
QString RegisterCutFace() {
  const QResource resource(QString::fromLatin1(kCutFacePath));
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
    return {};
  }
  const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
      reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  return families.isEmpty() ? QString() : families.first();
}

WindowFaces ChooseFaces() {
  const QString cutFace = RegisterCutFace();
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
    if (family == cutFace) continue;
    faces.installedJapanese = true;
    if (!faces.families.contains(family)) faces.families.append(family);
  }
  faces.ownTextFace = !cutFace.isEmpty();
  faces.inputFamilies = faces.families;
  // The cut face right after "ＭＳ Ｐゴシック" where that is installed, else first.
  if (!cutFace.isEmpty()) {
    const bool msFirst = faces.families.value(0) == QStringLiteral("ＭＳ Ｐゴシック");
    faces.families.insert(msFirst ? 1 : 0, cutFace);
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
  font.setFamilies(Faces().inputFamilies);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

bool HasInstalledJapaneseFace() { return Faces().installedJapanese; }

bool CarriesOwnTextFace() { return Faces().ownTextFace; }

}  // namespace dezuzo
