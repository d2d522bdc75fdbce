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

struct WindowFonts {
  QStringList families;
  // Whether the font in use holds every character the windows write.
  bool complete = false;
  // Whether any installed font can write Japanese.
  bool anyJapanese = false;
};

QFont FontOf(const QStringList& families) {
  QFont font;
  font.setFamilies(families);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

// Whether the font the families resolve to writes every kind of character, whatever name it
// goes by in the current locale ("IPAPGothic", "IPA Pゴシック").
bool WritesEveryKind(const QStringList& families) {
  const QRawFont font = QRawFont::fromFont(FontOf(families));
  if (!font.isValid()) return false;
  for (const char16_t character : kWrittenKinds) {
    if (character != u'\0' && !font.supportsCharacter(QChar(character))) return false;
  }
  return true;
}

WindowFonts ChooseFonts() {
  // Gothic (sans-serif) fonts first: the windows are drawn in a gothic font. Proportional ones
  // before the fixed-pitch IPAGothic, which would stretch the texts.
  WindowFonts fonts;
  fonts.families = {QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("IPAPGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                    QStringLiteral("TakaoPGothic"),     QStringLiteral("IPAGothic")};
  // The list starts with an installed font: for a missing first font Qt would search for a
  // substitute. Qt stops at the first font it finds, so the fonts after it are never looked
  // for, and checking them too would cost more than it saves. isSmoothlyScalable finds a font
  // by any of its names ("IPAPGothic", "IPA Pゴシック") in the fonts Qt has already read;
  // hasFamily would first have fontconfig resolve the name and then list every font again.
  while (!fonts.families.isEmpty() && !QFontDatabase::isSmoothlyScalable(fonts.families.first())) {
    fonts.families.removeFirst();
  }
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  fonts.anyJapanese = !japanese.isEmpty();
  for (const QString& family : japanese) {
    if (!fonts.families.contains(family)) fonts.families.append(family);
  }
  fonts.complete = WritesEveryKind(fonts.families);
  return fonts;
}

const WindowFonts& Fonts() {
  static const WindowFonts fonts = ChooseFonts();
  return fonts;
}

}  // namespace

QFont JapaneseFont(qreal pointSize, bool bold, bool italic) {
  QFont font;
  font.setFamilies(Fonts().families);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setItalic(italic);
  // Merging lets Qt look in other fonts, for every script of a text, for characters the font
  // might lack: for the fixed texts of a complete font that search finds nothing and only
  // slows the start.
  if (Fonts().complete) font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

bool JapaneseFontInstalled() { return Fonts().anyJapanese; }

QFont JapaneseInputFont(qreal pointSize) {
  QFont font = JapaneseFont(pointSize);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

}  // namespace dezuzo
