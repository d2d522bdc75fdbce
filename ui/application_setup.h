#ifndef DEZUZO_UI_APPLICATION_SETUP_H
#define DEZUZO_UI_APPLICATION_SETUP_H

namespace dezuzo {

// Sets up the running application for the program's windows: the name desktops find its entry
// and icon by, the window face "ＭＳ Ｐゴシック" at 9 pt as the default font (the frame caption,
// the pass button, the menus and the message boxes take it from there, and no control first
// sets itself up in another face), and Qt's own texts (the count box's context menu, for one)
// in Japanese from Qt's translations, whatever the system's locale; where those are not
// installed Qt's texts stay English; and what the program knows of a screen reader (see
// ScreenReader), so that one switched on later finds the windows and one already on hears them.
// Call once, after the QApplication exists and before the first window is made.
void SetUpApplication();

}  // namespace dezuzo

#endif  // DEZUZO_UI_APPLICATION_SETUP_H
