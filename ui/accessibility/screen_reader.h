#ifndef DEZUZO_UI_ACCESSIBILITY_SCREEN_READER_H
#define DEZUZO_UI_ACCESSIBILITY_SCREEN_READER_H

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace dezuzo {

// What the program knows of a screen reader, for the whole application: whether one is on, and
// the moment one comes on, also long after the start.
//
// Qt 6.4 asks the accessibility bus whether a screen reader is on only when its accessibility
// bridge is made and never again, so a screen reader switched on after the start would never
// reach the windows. Where the windows are on a desktop (X11 or Wayland) and the desktop's
// accessibility bus already runs, this keeps Qt's bridge on that bus from the start, through
// Qt's own switch QT_LINUX_ACCESSIBILITY_ALWAYS_ON, unless the user set that; it never starts
// the bus itself. Then Qt's accessibility being active says nothing about a screen reader, and
// the bus's org.a11y.Status (IsEnabled or ScreenReaderEnabled) tells it instead; elsewhere, Qt's
// accessibility becoming active does.
//
// Qt's bridge also drops what the windows do before it is on the bus, and it joins the bus only
// once the bus has answered, after the window is shown. When that comes after the window was
// activated (a busy desktop), a screen reader already running would hear nothing until the
// player acts: so when the bridge comes on, this tells the active window's activation and its
// focus again, as Qt tells them when a window comes to the front.
class ScreenReader : public QObject, public QAccessible::ActivationObserver {
  Q_OBJECT

 public:
  // The application's one, a child of the application, made on the first call: call it once
  // after the QApplication exists and before anything asks about accessibility.
  static ScreenReader& Instance();

  ~ScreenReader() override;

  // Whether a screen reader is on now, as far as the program has heard.
  bool isOn() const;

  void accessibilityActiveChanged(bool active) override;

 signals:
  // Each time the program hears that a screen reader is on, from the bus's first answer on.
  void switchedOn();

 private slots:
  void propertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& invalidated);

 private:
  explicit ScreenReader(QObject* parent);

  void WatchTheBus();
  void TakeStatus(const QVariantMap& changed);

  bool bridgeKeptOn_ = false;
  // The bus's org.a11y.Status as last heard, where the bridge is kept on.
  QVariantMap busStatus_;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_ACCESSIBILITY_SCREEN_READER_H
