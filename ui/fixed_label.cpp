/*
 * Gives a label one uniform setup; AlignTop is added to the caller's flags, so callers pass only
 * the horizontal alignment.
 */
#include "ui/fixed_label.h"

#include <QLabel>

namespace dezuzo {

void SetUpFixedLabel(QLabel& label, const char* name, const QRect& place, Qt::Alignment alignment) {
  label.setObjectName(QLatin1String(name));
  label.setGeometry(place);
  label.setAlignment(alignment | Qt::AlignTop);
  label.setTextFormat(Qt::PlainText);
  label.setWordWrap(false);
  label.setAutoFillBackground(true);
}

}  // namespace dezuzo
