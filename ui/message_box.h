#ifndef DEZUZO_UI_MESSAGE_BOX_H
#define DEZUZO_UI_MESSAGE_BOX_H

#include <QString>

class QWidget;

namespace dezuzo {

// Shows the rules' message box owned by the window and waits until the user dismisses it: the
// text and one OK button centred under the title "DEZuzo", no icon, modal to the whole
// program. The box is wide enough for the window manager to write the whole title beside its
// buttons, as a system message box widens to its caption. A screen reader says `description`
// after the text; it is never shown.
void RunMessageBox(QWidget& owner, const QString& text, const QString& description = {});

}  // namespace dezuzo

#endif  // DEZUZO_UI_MESSAGE_BOX_H
