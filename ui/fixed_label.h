#ifndef DEZUZO_UI_FIXED_LABEL_H
#define DEZUZO_UI_FIXED_LABEL_H

#include <QRect>
#include <Qt>

class QLabel;

namespace dezuzo {

// Sets up a label of the windows' fixed layouts: named, at its place in its parent, its text
// plain, on one line, at the top with the horizontal alignment given, drawn over an opaque
// background of the window's colour.
void SetUpFixedLabel(QLabel& label, const char* name, const QRect& place, Qt::Alignment alignment);

}  // namespace dezuzo

#endif  // DEZUZO_UI_FIXED_LABEL_H
