#ifndef DEZUZO_UI_ACCESSIBILITY_H
#define DEZUZO_UI_ACCESSIBILITY_H

class QWidget;

namespace dezuzo {

// Tells Qt how the program's windows and controls appear to screen readers where Qt's own
// interfaces cannot say it: the About dialog is a dialog, and a picture marked by ShowAsPicture
// is a picture. Call it before any of them is first shown; calling it again does nothing.
void InstallAccessibleInterfaces();

// Makes a picture box that takes no part in play a mere picture for screen readers, with no
// press action, and out of sight while it lies beyond its window's edge. Call it as soon as the
// box is made: Qt settles how a widget appears the first time anything asks, and setting an
// accessible name or description asks.
void ShowAsPicture(QWidget& pictureBox);

}  // namespace dezuzo

#endif  // DEZUZO_UI_ACCESSIBILITY_H
