#ifndef DEZUZO_UI_PRESS_ON_ENTER_H
#define DEZUZO_UI_PRESS_ON_ENTER_H

class QAbstractButton;

namespace dezuzo {

// Lets Enter and the keypad's Enter press the button while it has the focus, as Space does and
// as system buttons do, without making it a default button: Enter elsewhere stays unbound.
void PressOnEnter(QAbstractButton& button);

}  // namespace dezuzo

#endif  // DEZUZO_UI_PRESS_ON_ENTER_H
