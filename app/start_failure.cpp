#include "app/start_failure.h"

#include <QLatin1StringView>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace dezuzo {

namespace {

QtMessageHandler qtHandler = nullptr;
// Qt may write from its other threads while it starts.
QMutex heldLock;
// Each message as Qt's own handler would write it.
QStringList held;
// The texts of Qt's warnings: why the start failed, where it does.
QStringList causes;
bool pluginMissing = false;

// A message of Qt as part of the line: without the trailing space or full stop.
QString Clause(const QString& text) {
  QString clause = text.trimmed();
  if (clause.endsWith(u'.')) clause.chop(1);
  return clause;
}

QString WhatToDo(const QString& fatal) {
  if (pluginMissing) {
    // Qt's fatal message ends with the plugins it has, where it has any.
    constexpr QLatin1StringView kInstalled("Available platform plugins are: ");
    const qsizetype at = fatal.indexOf(kInstalled);
    if (at < 0) {
      return QStringLiteral("install Qt's platform plugins (Debian: libqt6gui6, qt6-qpa-plugins)");
    }
    return QStringLiteral("name an installed one (%1) in QT_QPA_PLATFORM or -platform")
        .arg(Clause(fatal.sliced(at + kInstalled.size())));
  }
  QString advice = QStringLiteral(
      "start the game inside a desktop session, or point DISPLAY or WAYLAND_DISPLAY at a running "
      "one");
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    advice += QStringLiteral(", or unset QT_QPA_PLATFORM");
  }
  return advice;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const QMutexLocker locker(&heldLock);
  if (type != QtFatalMsg) {
    held.append(qFormatLogMessage(type, context, text));
    if (type == QtWarningMsg || type == QtCriticalMsg) causes.append(Clause(text));
    // Qt warns of a platform plugin it cannot find; of one it found and could not start, it
    // only informs.
    if (type == QtWarningMsg && qstrcmp(context.category, "qt.qpa.plugin") == 0) {
      pluginMissing = true;
    }
    return;
  }
  const QString cause =
      causes.isEmpty() ? Clause(text.section(u'\n', 0, 0)) : causes.join(QStringLiteral(", and "));
  std::fprintf(stderr, "dezuzo: cannot open a window: %s; %s\n", qPrintable(cause),
               qPrintable(WhatToDo(text)));
  // Ending here, instead of in Qt's abort, leaves no core file.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

void HoldStartMessages() { qtHandler = qInstallMessageHandler(Hold); }

void ReleaseStartMessages() {
  qInstallMessageHandler(qtHandler);
  const QMutexLocker locker(&heldLock);
  for (const QString& message : std::as_const(held)) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
  held.clear();
  causes.clear();
}

}  // namespace dezuzo
