#ifndef DEZUZO_APP_DISPLAY_CHECK_H
#define DEZUZO_APP_DISPLAY_CHECK_H

namespace dezuzo {

// What the program prints, alone on one line, when it finds no display to open its window on.
inline constexpr char kNoDisplayMessage[] =
    "dezuzo: a graphical display is needed (DISPLAY or WAYLAND_DISPLAY is not set)";

// Whether the environment names a display for the toolkit: DISPLAY, WAYLAND_DISPLAY or an
// explicit QT_QPA_PLATFORM, set and not empty. Without one Qt would abort with a core dump.
// Always true on systems whose windows need no such variable.
bool HasGraphicalDisplay();

}  // namespace dezuzo

#endif  // DEZUZO_APP_DISPLAY_CHECK_H
