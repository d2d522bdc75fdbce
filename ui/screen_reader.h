#ifndef DEZUZO_UI_SCREEN_READER_H
#define DEZUZO_UI_SCREEN_READER_H

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace dezuzo {

// Lets a screen reader that is switched on after the program starts reach its windows. Qt 6.4
// asks the accessibility bus whether a screen reader is on only when its accessibility bridge is
// made and never again, so without this the windows stay off the bus until the program starts
// again. Where the windows are on a desktop (X11 or Wayland) and the desktop's accessibility bus
// already runs, it keeps Qt's bridge on that bus from the start, through Qt's own switch
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON, unless the user set that; it never starts the bus itself.
// Call once, after the QApplication exists and before anything asks about accessibility.
void KeepReachableByLaterScreenReaders();

// Qt's bridge drops what the windows do before it is on the accessibility bus, and it joins the
// bus only once the bus has answered, after the window is shown. When the answer comes after the
// window was activated (a busy desktop), a screen reader already running would hear nothing of
// the program until the player acts. This has the bridge then tell the active window's
// activation and its focus, as Qt tells them when a window comes to the front; when the bridge
// is on first, Qt tells them itself and this says nothing. Call once, before the first window
// is shown.
void RetellTheActiveWindowToALateBridge();

// Whether KeepReachableByLaterScreenReaders kept Qt's bridge on: then Qt's accessibility being
// active says nothing about a screen reader running, and ScreenReaderStatus tells it instead.
bool BridgeKeptOnForLaterScreenReaders();

// Tells when the accessibility bus says that a screen reader is on: its org.a11y.Status
// property IsEnabled or ScreenReaderEnabled true, read as it is made and whenever it changes.
class ScreenReaderStatus : public QObject {
  Q_OBJECT

 public:
  explicit ScreenReaderStatus(QObject* parent);

 signals:
  // Each time the bus says a screen reader is on, the first answer included.
  void switchedOn();

 private slots:
  void propertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& invalidated);

 private:
  void Take(const QVariantMap& status);
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_SCREEN_READER_H
