#ifndef DEZUZO_UI_JAPANESE_FONT_H
#define DEZUZO_UI_JAPANESE_FONT_H

#include <QFont>

namespace dezuzo {

// The windows' font "ＭＳ Ｐゴシック" at the given size. Where it is missing, the metric-compatible
// IPAPGothic stands in, and after it any installed font that can write Japanese; the font's
// first family is always an installed one. Meant for the program's own texts: where the font
// holds every kind of character the windows write, characters it lacks are not looked for in
// other fonts.
QFont JapaneseFont(qreal pointSize, bool bold = false, bool italic = false);

// The same font for a box the user types into: characters it lacks come from other fonts.
QFont JapaneseInputFont(qreal pointSize);

// Whether any installed font can write Japanese. Needs the QGuiApplication.
bool JapaneseFontInstalled();

}  // namespace dezuzo

#endif  // DEZUZO_UI_JAPANESE_FONT_H
