#ifndef DEZUZO_UI_INPUT_FONT_H
#define DEZUZO_UI_INPUT_FONT_H

#include <QtGlobal>

class QWidget;

namespace dezuzo {

// Sets the box the window's font at the given size, and switches it to the font that also
// takes characters from other fonts (JapaneseInputFont) as soon as the user may put text in:
// the first key press, input-method text, context menu, drag or middle-button paste. Until
// then the box shows only the program's own digits, which the font holds, and preparing the
// other fonts would only slow the start; the user's first text is drawn in the input font.
void UseInputFontFromFirstInput(QWidget& box, qreal pointSize);

}  // namespace dezuzo

#endif  // DEZUZO_UI_INPUT_FONT_H
