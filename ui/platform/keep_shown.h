#ifndef DEZUZO_UI_PLATFORM_KEEP_SHOWN_H
#define DEZUZO_UI_PLATFORM_KEEP_SHOWN_H

class QWidget;

namespace dezuzo {

// Keeps a top-level window shown as it was loaded for as long as it lives: a window manager's
// minimise, maximise or full screen is undone at once (window managers that ignore the window's
// hints still offer them). A roll-up (shade) is left to the player to undo: the rolled-up
// window keeps its title bar on the screen.
void KeepShown(QWidget& window);

// Shows the window as it was loaded, in front and active, also out of a minimised state.
void BringBack(QWidget& window);

}  // namespace dezuzo

#endif  // DEZUZO_UI_PLATFORM_KEEP_SHOWN_H
