#ifndef DEZUZO_UI_PLATFORM_ALLOW_ONLY_CLOSING_H
#define DEZUZO_UI_PLATFORM_ALLOW_ONLY_CLOSING_H

class QWidget;

namespace dezuzo {

// Tells the X11 window manager, through the window's Motif hints, that the user may only close
// this top-level window: not move, resize, minimise or maximise it. No Qt window flag forbids
// moving. Other platforms (the offscreen one has no usable connection) are left alone. Call it
// once the native window exists and again whenever Qt may have rewritten the hints (a change
// of window flags), e.g. on every show.
void AllowOnlyClosing(QWidget* window);

}  // namespace dezuzo

#endif  // DEZUZO_UI_PLATFORM_ALLOW_ONLY_CLOSING_H
