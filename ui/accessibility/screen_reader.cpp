#include "ui/accessibility/screen_reader.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <QWidget>

namespace dezuzo {

namespace {

const QString kBus = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The platforms whose Qt integration carries the accessibility bridge to the desktop's bus.
bool OnADesktop() {
  const QString platform = QGuiApplication::platformName();
  return platform.startsWith(QLatin1String("xcb")) || platform.startsWith(QLatin1String("wayland"));
}

// Keeps Qt's bridge on the desktop's accessibility bus from the start, and says whether it did.
bool KeepBridgeOn() {
  constexpr char kAlwaysOn[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
  if (qEnvironmentVariableIsSet(kAlwaysOn) || !OnADesktop()) return false;
  // Asking whether the bus runs does not start it, as a call to it would.
  const QDBusConnectionInterface* session = QDBusConnection::sessionBus().interface();
  if (session == nullptr || !session->isServiceRegistered(kBus)) return false;
  // Qt reads it once, when its bridge first looks at the bus.
  qputenv(kAlwaysOn, QByteArrayLiteral("1"));
  return true;
}

// What Qt tells when a window comes to the front, for a bridge that came on after it did.
void RetellTheActiveWindow() {
  QWidget* window = QApplication::activeWindow();
  if (window == nullptr) return;
  QAccessible::State active;
  active.active = true;
  QAccessibleStateChangeEvent activated(window, active);
  QAccessible::updateAccessibility(&activated);
  if (QWidget* focus = QApplication::focusWidget()) {
    QAccessibleEvent focused(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
  }
}

}  // namespace

ScreenReader& ScreenReader::Instance() {
  static ScreenReader* const instance = new ScreenReader(QCoreApplication::instance());
  return *instance;
}

ScreenReader::ScreenReader(QObject* parent) : QObject(parent), bridgeKeptOn_(KeepBridgeOn()) {
  QAccessible::installActivationObserver(this);
  if (bridgeKeptOn_) WatchTheBus();
}

ScreenReader::~ScreenReader() { QAccessible::removeActivationObserver(this); }

bool ScreenReader::isOn() const {
  if (!bridgeKeptOn_) return QAccessible::isActive();
  return busStatus_.value(QStringLiteral("IsEnabled")).toBool() ||
         busStatus_.value(QStringLiteral("ScreenReaderEnabled")).toBool();
}

void ScreenReader::accessibilityActiveChanged(bool active) {
  if (!active) return;
  // The bridge tells its observers before it joins the bus, so the telling waits for the event
  // loop. When the bridge is on first, Qt tells the activation itself and there is none to retell.
  if (QApplication::activeWindow() != nullptr) QTimer::singleShot(0, this, &RetellTheActiveWindow);
  if (!bridgeKeptOn_) emit switchedOn();
}

void ScreenReader::WatchTheBus() {
  QDBusConnection session = QDBusConnection::sessionBus();
  // Followed before the first answer, so that no change between the two is missed.
  session.connect(kBus, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
  QDBusMessage getAll =
      QDBusMessage::createMethodCall(kBus, kPath, kProperties, QStringLiteral("GetAll"));
  getAll << kStatus;
  getAll.setAutoStartService(false);
  auto* answer = new QDBusPendingCallWatcher(session.asyncCall(getAll), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QVariantMap> reply = *call;
    if (reply.isValid()) TakeStatus(reply.value());
    call->deleteLater();
  });
}

void ScreenReader::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                     const QStringList& /*invalidated*/) {
  if (interface == kStatus) TakeStatus(changed);
}

void ScreenReader::TakeStatus(const QVariantMap& changed) {
  busStatus_.insert(changed);
  if (isOn()) emit switchedOn();
}

}  // namespace dezuzo
