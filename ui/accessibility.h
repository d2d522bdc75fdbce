#ifndef DEZUZO_UI_ACCESSIBILITY_H
#define DEZUZO_UI_ACCESSIBILITY_H

class QLabel;
class QWidget;

namespace dezuzo {

// Gives the game window's controls Japanese names and descriptions for screen readers: each
// card its number and whether it is face up or turned over (Qt's button reports a turned card
// unavailable), the losing card, the pass button, the count box and the turn label, which
// names the side to move; the holder of the turned-over face is a mere picture, out of sight
// while it lies beyond the window's edge. Nothing on the screen changes. Call once the
// controls exist.
void DescribeForAccessibility(QWidget& form);

// Tells Qt how the program's own windows and pictures appear to screen readers (the About
// dialog as a dialog, the holder of the turned-over face as a picture). Call it before either
// is first shown; calling it again does nothing.
void InstallAccessibleInterfaces();

// Describes an ordinary card as turned over. Call it just before the card is disabled: a screen
// reader hears the change only while the card still has the focus, which a disabled card loses.
void DescribeTurnedCard(QWidget& card);

// Names the turn label after the side it shows ("手番 後手"); run after every change of its text.
void NameTurnLabel(QLabel& label2);

}  // namespace dezuzo

#endif  // DEZUZO_UI_ACCESSIBILITY_H
