#ifndef DEZUZO_UI_JAPANESE_FONT_H
#define DEZUZO_UI_JAPANESE_FONT_H

#include <QFont>

namespace dezuzo {

// The windows' face "ＭＳ Ｐゴシック" at the given size. Where it is missing, the metric-compatible
// IPAPGothic stands in, and after it any installed face that can write Japanese.
QFont JapaneseFont(qreal pointSize, bool bold = false, bool italic = false);

}  // namespace dezuzo

#endif  // DEZUZO_UI_JAPANESE_FONT_H
