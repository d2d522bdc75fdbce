#include "ui/platform/keep_shown.h"

#include <QEvent>
#include <QObject>
#include <QRect>
#include <QWidget>

#include <optional>

namespace dezuzo {

namespace {

constexpr Qt::WindowStates kForbiddenStates =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Undoes what the window manager does to the window it watches, as Qt reports it: a minimise,
// maximise or full screen. After a maximise or full screen it also takes the window back to
// its place: openbox and fluxbox move a fixed-size window that is to fill the screen to the
// screen's corner, its title bar above the screen, and leave it there when the state goes.
// That move may reach Qt before or after the undo, so the window goes back at whichever comes
// later, and again at each move until it stands in its place.
class ShownKeeper : public QObject {
 public:
  explicit ShownKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    const bool forbidden(window_.windowState() & kForbiddenStates);
    if (event->type() == QEvent::WindowStateChange && forbidden) {
      // Qt keeps the geometry of before a maximise or full screen as the normal one; while the
      // window is on its way back, its place is the one kept already.
      if ((window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
          !place_.has_value()) {
        place_ = window_.normalGeometry();
      }
      // After Qt has finished taking the new state in.
      QMetaObject::invokeMethod(
          this,
          [this] {
            BringBack(window_);
            ReturnToPlace();
          },
          Qt::QueuedConnection);
    } else if (event->type() == QEvent::Move && !forbidden && place_.has_value()) {
      if (window_.geometry() == *place_) {
        place_.reset();
      } else {
        ReturnToPlace();
      }
    }
    return false;
  }

 private:
  void ReturnToPlace() {
    if (place_.has_value() && window_.geometry() != *place_) window_.setGeometry(*place_);
  }

  QWidget& window_;
  // Where the window stood before a maximise or full screen, until it stands there again.
  std::optional<QRect> place_;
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
