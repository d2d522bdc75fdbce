/*
 * Judges from environment variables alone, without connecting, so a display that is named but dead
 * still counts.
 */
#include "app/display_check.h"

#include <QtGlobal>

namespace dezuzo {

bool HasGraphicalDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace dezuzo
