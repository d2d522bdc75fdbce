#ifndef DEZUZO_UI_CLOSE_ONLY_WINDOW_H
#define DEZUZO_UI_CLOSE_ONLY_WINDOW_H

class QWidget;

namespace dezuzo {

// Tells the X11 window manager, through the window's Motif hints, that the user may only close
// this top-level window: not move, resize, minimise or maximise it. No Qt window flag forbids
// moving. Other platforms (the offscreen one has no usable connection) are left alone. Call it
// once the native window exists and again whenever Qt may have rewritten the hints (a change
// of window flags), e.g. on every show.
void AllowOnlyClosing(QWidget* window);

// Keeps a top-level window shown as it was loaded for as long as it lives: a window manager's
// minimise, maximise or full screen is undone at once. Window managers that ignore the hints
// above still offer them. A roll-up (shade) is left to the player to undo: the rolled-up
// window keeps its title bar on the screen.
void KeepShown(QWidget& window);

// Shows the window as it was loaded, in front and active, also out of a minimised state.
void BringBack(QWidget& window);

}  // namespace dezuzo

#endif  // DEZUZO_UI_CLOSE_ONLY_WINDOW_H
