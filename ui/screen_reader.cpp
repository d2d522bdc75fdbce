#include "ui/screen_reader.h"

#include <QAccessible>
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

bool keptOn = false;

// Lives as long as the application, whose child it is.
class ActivationRetelling : public QObject, public QAccessible::ActivationObserver {
 public:
  explicit ActivationRetelling(QObject* parent) : QObject(parent) {
    QAccessible::installActivationObserver(this);
  }
  ~ActivationRetelling() override { QAccessible::removeActivationObserver(this); }

  void accessibilityActiveChanged(bool active) override {
    if (!active || QApplication::activeWindow() == nullptr) return;
    // The bridge tells its observers before it joins the bus, so the telling waits for the
    // event loop. What it tells is what Qt tells when a window comes to the front.
    QTimer::singleShot(0, this, [] {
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
    });
  }
};

// The platforms whose Qt integration carries the accessibility bridge to the desktop's bus.
bool OnADesktop() {
  const QString platform = QGuiApplication::platformName();
  return platform.startsWith(QLatin1String("xcb")) || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

void KeepReachableByLaterScreenReaders() {
  constexpr char kAlwaysOn[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
  if (keptOn || qEnvironmentVariableIsSet(kAlwaysOn) || !OnADesktop()) return;
  // Asking whether the bus runs does not start it, as a call to it would.
  const QDBusConnectionInterface* session = QDBusConnection::sessionBus().interface();
  if (session == nullptr || !session->isServiceRegistered(kBus)) return;
  // Qt reads it once, when its bridge first looks at the bus.
  qputenv(kAlwaysOn, QByteArrayLiteral("1"));
  keptOn = true;
}

void RetellTheActiveWindowToALateBridge() { new ActivationRetelling(QCoreApplication::instance()); }

bool BridgeKeptOnForLaterScreenReaders() { return keptOn; }

ScreenReaderStatus::ScreenReaderStatus(QObject* parent) : QObject(parent) {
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
    if (reply.isValid()) Take(reply.value());
    call->deleteLater();
  });
}

void ScreenReaderStatus::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                           const QStringList& /*invalidated*/) {
  if (interface == kStatus) Take(changed);
}

void ScreenReaderStatus::Take(const QVariantMap& status) {
  if (status.value(QStringLiteral("IsEnabled")).toBool() ||
      status.value(QStringLiteral("ScreenReaderEnabled")).toBool()) {
    emit switchedOn();
  }
}

}  // namespace dezuzo
