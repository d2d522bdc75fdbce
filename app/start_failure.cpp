#include "app/start_failure.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

#if __has_include(<unistd.h>)
#include <unistd.h>
#else
#include <io.h>
#endif

#if defined(DEZUZO_HAVE_XCB)
#include <xcb/xcb.h>
#endif

namespace dezuzo {

namespace {

constexpr int kStandardErrorFile = 2;

// Standard error while Qt starts, held in a file: libxcb writes an X server's refusal there
// itself, past Qt's message handler, and a failed start shows one line only.
struct HeldStandardError {
  std::FILE* file = nullptr;
  int original = -1;
};
HeldStandardError held;

QStringList& QtMessages() {
  static QStringList messages;
  return messages;
}

QtMessageHandler previousHandler = nullptr;

void HoldStandardError() {
  held.file = std::tmpfile();
  if (held.file == nullptr) return;
  std::fflush(stderr);
  held.original = dup(kStandardErrorFile);
  dup2(fileno(held.file), kStandardErrorFile);
}

// How much has been written to standard error since it was held.
long HeldLength() { return held.file != nullptr ? lseek(kStandardErrorFile, 0, SEEK_CUR) : 0; }

// Gives standard error back; returns what was written to it meanwhile.
std::string ReleaseStandardError() {
  if (held.file == nullptr) return {};
  std::fflush(stderr);
  dup2(held.original, kStandardErrorFile);
  close(held.original);
  std::string written;
  std::rewind(held.file);
  char buffer[4096];
  for (std::size_t length; (length = std::fread(buffer, 1, sizeof buffer, held.file)) > 0;) {
    written.append(buffer, length);
  }
  std::fclose(held.file);
  held = {};
  return written;
}

enum class XAnswer { kNone, kRefused, kNoSuchScreen, kNoDisplayName };

// Asks the X server at the display once more, for why Qt could not connect: libxcb tells a
// screen the server lacks and a name it cannot read, and writes a server's refusal to standard
// error (held here), where a server that is not there writes nothing.
XAnswer AskXServer([[maybe_unused]] const QString& display) {
#if defined(DEZUZO_HAVE_XCB)
  const long before = HeldLength();
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), &screen);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error == XCB_CONN_CLOSED_INVALID_SCREEN) return XAnswer::kNoSuchScreen;
  if (error == XCB_CONN_CLOSED_PARSE_ERR) return XAnswer::kNoDisplayName;
  // libxcb speaks the protocol every X server takes, so a server refuses it only for its
  // access control.
  if (error != 0 && HeldLength() > before) return XAnswer::kRefused;
#endif
  return XAnswer::kNone;
}

// What failed, and what to do about it.
struct Cause {
  QString what;
  QString advice;
};

QString SessionAdvice() {
  QString advice = QStringLiteral(
      "start the game inside a desktop session, or point DISPLAY or WAYLAND_DISPLAY at a running "
      "one");
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    advice += QStringLiteral(", or unset QT_QPA_PLATFORM");
  }
  return advice;
}

// Qt's X11 plugin names the display it tried, from DISPLAY or from -display.
Cause FromX11(const QRegularExpressionMatch& match, const QString&) {
  const QString display = match.captured(1);
  if (display.isEmpty()) return {QStringLiteral("DISPLAY is not set for X11"), SessionAdvice()};
  const QString named = display == qEnvironmentVariable("DISPLAY")
                            ? QStringLiteral("DISPLAY=") + display
                            : QStringLiteral("-display ") + display;
  switch (AskXServer(display)) {
    case XAnswer::kRefused:
      return {QStringLiteral("the X server at %1 refused: not authorised").arg(named),
              QStringLiteral("start the game as the user of that desktop session, or point "
                             "XAUTHORITY at its cookie file")};
    case XAnswer::kNoSuchScreen:
      return {QStringLiteral("the X server at %1 has no such screen").arg(named),
              QStringLiteral("name one it has, such as %1.0")
                  .arg(display.left(display.lastIndexOf(u'.')))};
    case XAnswer::kNoDisplayName:
      return {QStringLiteral("%1 is not an X display name").arg(named), SessionAdvice()};
    case XAnswer::kNone:
      break;
  }
  return {QStringLiteral("no X server answers at %1").arg(named), SessionAdvice()};
}

Cause FromWayland(const QRegularExpressionMatch&, const QString&) {
  const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  return {QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY=%1")
              .arg(display.isEmpty() ? QStringLiteral("wayland-0") : display),
          SessionAdvice()};
}

Cause FromMissingPlugin(const QRegularExpressionMatch& match, const QString& installed) {
  const QString plugin = match.captured(1);
  QString advice;
  if (plugin.startsWith(QLatin1String("wayland"))) {
    advice = QStringLiteral("install Qt's Wayland plugin (Debian: qt6-wayland)");
  } else if (!installed.isEmpty()) {
    advice =
        QStringLiteral("name an installed one (%1) in QT_QPA_PLATFORM or -platform").arg(installed);
  } else {
    advice = QStringLiteral("install Qt's platform plugins (Debian: libqt6gui6, qt6-qpa-plugins)");
  }
  return {QStringLiteral("there is no Qt platform plugin \"%1\"").arg(plugin), advice};
}

Cause FromNoFrameBuffer(const QRegularExpressionMatch&, const QString&) {
  return {QStringLiteral("the Qt platform \"linuxfb\" finds no frame buffer device"),
          SessionAdvice()};
}

Cause FromFrameBuffer(const QRegularExpressionMatch& match, const QString&) {
  return {QStringLiteral("the Qt platform \"linuxfb\" cannot open the frame buffer %1 (%2)")
              .arg(match.captured(1), match.captured(2)),
          SessionAdvice()};
}

// Qt's messages that tell why no window can open, each with what it means to the user. The
// second argument of each is the list of installed platform plugins from Qt's last message.
struct Row {
  const char* message;
  Cause (*cause)(const QRegularExpressionMatch&, const QString& installed);
};
constexpr Row kRows[] = {
    {R"re(^could not connect to display (.*)$)re", FromX11},
    {R"re(^Failed to create wl_display \()re", FromWayland},
    {R"re(^Could not find the Qt platform plugin "([^"]*)")re", FromMissingPlugin},
    {R"re(^Unable to figure out framebuffer device)re", FromNoFrameBuffer},
    {R"re(^Failed to open framebuffer (.*) \(([^()]*)\)$)re", FromFrameBuffer},
};

// The one line for a start that failed: what was tried, why it failed and what to do.
QString Describe(const QString& otherwise) {
  static const QRegularExpression available(
      QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$"));
  QString installed;
  for (const QString& message : QtMessages()) {
    if (const QRegularExpressionMatch match = available.match(message); match.hasMatch()) {
      installed = match.captured(1);
    }
  }
  QStringList failed;
  QStringList advice;
  for (const QString& message : QtMessages()) {
    for (const Row& row : kRows) {
      const QRegularExpressionMatch match =
          QRegularExpression(QLatin1String(row.message)).match(message);
      if (!match.hasMatch()) continue;
      const Cause cause = row.cause(match, installed);
      if (!failed.contains(cause.what)) failed.append(cause.what);
      if (!advice.contains(cause.advice)) advice.append(cause.advice);
    }
  }
  if (failed.isEmpty()) {
    failed.append(otherwise);
    advice.append(SessionAdvice());
  }
  return QStringLiteral("dezuzo: cannot open a window: %1; %2")
      .arg(failed.join(QStringLiteral(", and ")), advice.join(QStringLiteral(", or ")));
}

[[noreturn]] void Fail(const QString& otherwise) {
  // Described while standard error is still held: asking the X server may write to it.
  const QString line = Describe(otherwise);
  ReleaseStandardError();
  std::fprintf(stderr, "%s\n", qPrintable(line));
  std::fflush(stderr);
  // Ending here, instead of returning to Qt's abort, leaves no core file.
  std::_Exit(EXIT_FAILURE);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  QtMessages().append(text);
  if (type == QtFatalMsg) Fail(QStringLiteral("Qt found no window system"));
  // Into the held standard error, in order with what the libraries write there.
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

StartFailureGuard::StartFailureGuard() {
  HoldStandardError();
  previousHandler = qInstallMessageHandler(Hold);
}

StartFailureGuard::~StartFailureGuard() {
  qInstallMessageHandler(previousHandler);
  const std::string written = ReleaseStandardError();
  std::fwrite(written.data(), 1, written.size(), stderr);
  QtMessages().clear();
}

void StartFailureGuard::RequireScreen() const {
  if (QGuiApplication::primaryScreen() == nullptr) {
    Fail(QStringLiteral("the Qt platform \"%1\" has no screen")
             .arg(QGuiApplication::platformName()));
  }
}

}  // namespace dezuzo
