#include "app/start_failure.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dezuzo {

namespace {

// What a QMessageLogContext holds, which cannot be copied; its strings are Qt's literals.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> held;
  return held;
}

QtMessageHandler previousHandler = nullptr;

QString Variable(const char* name) { return qEnvironmentVariable(name); }

// The platform plugins Qt tried, from its own warnings, each with whether it was installed.
struct Attempt {
  QString plugin;
  bool installed;
};

std::vector<Attempt> Attempts() {
  static const QRegularExpression pattern(
      QStringLiteral("Could not (find|load) the Qt platform plugin \"([^\"]*)\""));
  std::vector<Attempt> attempts;
  for (const HeldMessage& message : Held()) {
    const QRegularExpressionMatch match = pattern.match(message.text);
    if (match.hasMatch()) {
      attempts.push_back({match.captured(2), match.captured(1) == QLatin1String("load")});
    }
  }
  return attempts;
}

QString WhatFailed(const Attempt& attempt) {
  if (!attempt.installed) {
    return QStringLiteral("there is no Qt platform plugin \"%1\"").arg(attempt.plugin);
  }
  if (attempt.plugin == QLatin1String("xcb")) {
    const QString display = Variable("DISPLAY");
    return display.isEmpty() ? QStringLiteral("DISPLAY is not set for X11")
                             : QStringLiteral("no X server answers at DISPLAY=%1").arg(display);
  }
  if (attempt.plugin.startsWith(QLatin1String("wayland"))) {
    const QString display = Variable("WAYLAND_DISPLAY");
    return QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY=%1")
        .arg(display.isEmpty() ? QStringLiteral("wayland-0") : display);
  }
  return QStringLiteral("the Qt platform \"%1\" could not start").arg(attempt.plugin);
}

// The one line for a platform that could not start: what was tried and what to do.
QString Describe(const QString& fatal) {
  QStringList failed;
  bool missing = false;
  bool missingWayland = false;
  for (const Attempt& attempt : Attempts()) {
    const QString what = WhatFailed(attempt);
    if (!failed.contains(what)) failed.append(what);
    missing = missing || !attempt.installed;
    missingWayland = missingWayland ||
                     (!attempt.installed && attempt.plugin.startsWith(QLatin1String("wayland")));
  }
  if (failed.isEmpty()) failed.append(QStringLiteral("Qt found no window system"));

  static const QRegularExpression available(
      QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$"));
  const QRegularExpressionMatch plugins = available.match(fatal);
  QString advice;
  if (missingWayland) {
    advice = QStringLiteral("install Qt's Wayland plugin (Debian: qt6-wayland)");
  } else if (missing && plugins.hasMatch()) {
    advice = QStringLiteral("name an installed one (%1) in QT_QPA_PLATFORM or -platform")
                 .arg(plugins.captured(1));
  } else if (missing) {
    advice = QStringLiteral("install Qt's platform plugins (Debian: libqt6gui6, qt6-qpa-plugins)");
  } else {
    advice = QStringLiteral(
        "start the game inside a desktop session, or point DISPLAY or WAYLAND_DISPLAY at a "
        "running one");
    if (!Variable("QT_QPA_PLATFORM").isEmpty())
      advice += QStringLiteral(", or unset QT_QPA_PLATFORM");
  }
  return QStringLiteral("dezuzo: cannot open a window: %1; %2")
      .arg(failed.join(QStringLiteral(", and ")), advice);
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(Describe(text)));
    std::fflush(stderr);
    // Qt aborts once the handler returns; ending here ends without a core file.
    std::_Exit(EXIT_FAILURE);
  }
  Held().push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

StartFailureGuard::StartFailureGuard() { previousHandler = qInstallMessageHandler(HoldOrFail); }

StartFailureGuard::~StartFailureGuard() {
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& message : Held()) {
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    if (previousHandler != nullptr) {
      previousHandler(message.type, context, message.text);
    } else {
      std::fprintf(stderr, "%s\n",
                   qPrintable(qFormatLogMessage(message.type, context, message.text)));
    }
  }
  Held().clear();
}

}  // namespace dezuzo
