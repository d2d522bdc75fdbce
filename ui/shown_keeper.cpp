#include "ui/shown_keeper.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace dezuzo {

namespace {

constexpr Qt::WindowStates kForbiddenStates =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Undoes what the window manager does to the window it watches, as Qt reports it: a minimise,
// maximise or full screen.
class ShownKeeper : public QObject {
 public:
  explicit ShownKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // After Qt has finished taking the new state in.
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        (window_.windowState() & kForbiddenStates)) {
      QMetaObject::invokeMethod(
          &window_, [window = &window_] { BringBack(*window); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void KeepShown(QWidget& window) { new ShownKeeper(window); }

void BringBack(QWidget& window) {
  window.setWindowState(window.windowState() & ~kForbiddenStates);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace dezuzo
