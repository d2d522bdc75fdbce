#ifndef DEZUZO_UI_ACCESSIBILITY_ACCESSIBLE_ROLES_H
#define DEZUZO_UI_ACCESSIBILITY_ACCESSIBLE_ROLES_H

class QWidget;

namespace dezuzo {

// Tells Qt how the program's windows and controls appear to screen readers where Qt's own
// interfaces cannot say it: a window marked by ShowAsDialog is a dialog, and a picture marked by
// ShowAsPicture is a picture. Call it before any of them is first shown; calling it again does
// nothing.
void InstallAccessibleInterfaces();

// Makes a picture box that takes no part in play a mere picture for screen readers, with no
// press action, and out of sight while it lies beyond its window's edge. Call it as soon as the
// box is made: Qt settles how a widget appears the first time anything asks, and setting an
// accessible name or description asks.
void ShowAsPicture(QWidget& pictureBox);

// Makes a top-level window a dialog for screen readers, whose texts they read out as it opens:
// a plain top-level widget would be a "filler", of which they say only the title. Call it as
// soon as the window is made, as ShowAsPicture.
void ShowAsDialog(QWidget& window);

// Tells screen readers that the focus is on the window now, for a window in which nothing takes
// the focus: they would hear of it only once the window manager has activated it.
void TellTheFocusIsOn(QWidget& window);

}  // namespace dezuzo

#endif  // DEZUZO_UI_ACCESSIBILITY_ACCESSIBLE_ROLES_H
