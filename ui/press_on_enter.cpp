#include "ui/press_on_enter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace dezuzo {

namespace {

// On the application, so it also meets the keys that reach message boxes and menus.
class EnterPresses : public QObject {
 public:
  explicit EnterPresses(QObject& owner) : QObject(&owner) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter && key->key() != Qt::Key_Space) return false;
    if (event->type() == QEvent::KeyRelease) {
      lastRelease_ = {key->key(), key->timestamp()};
      return false;
    }
    // A push button that is a message box's default presses itself on every Enter, repeats
    // included (with any modifier too), so the repeats stop here whatever has the focus.
    if (IsRepeat(*key)) return true;
    if (!enter) return false;
    // The button that the key came to, not one that it would propagate to.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || button->window()->focusWidget() != button) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    button->click();
    return true;
  }

 private:
  // Qt on X takes a release for a repeat's only when the repeat's press is the next event in
  // its queue; when another event came between (a repaint's, about once a second while a key
  // is held), both look like a real release and a new press. X gives the two events of a
  // repeat one time stamp, which no release and new press by hand share.
  bool IsRepeat(const QKeyEvent& press) const {
    return press.isAutoRepeat() ||
           (press.timestamp() != 0 && lastRelease_ == std::pair(press.key(), press.timestamp()));
  }

  std::pair<int, quint64> lastRelease_{Qt::Key_unknown, 0};
};

}  // namespace

void PressOnEnter(QObject& owner) { new EnterPresses(owner); }

}  // namespace dezuzo
