#ifndef DEZUZO_UI_ACCESSIBILITY_PRESS_ON_ENTER_H
#define DEZUZO_UI_ACCESSIBILITY_PRESS_ON_ENTER_H

class QObject;

namespace dezuzo {

// From now on, for as long as `owner` lives, Enter and the keypad's Enter press the button that
// has the focus (the pass button, a card, a message box's OK), as Space does and as system
// buttons do, without making any button a default button: Enter on another control does what
// that control does with it. A held Enter or Space acts once on a button, in a dialog or in a
// menu, on its first press: its auto-repeat neither presses the control the focus moved on to,
// nor dismisses the message box that the first press opened, nor chooses an entry of the menu
// that the first press opened. Elsewhere, as in the count box, it repeats as any held key does.
void PressOnEnter(QObject& owner);

}  // namespace dezuzo

#endif  // DEZUZO_UI_ACCESSIBILITY_PRESS_ON_ENTER_H
