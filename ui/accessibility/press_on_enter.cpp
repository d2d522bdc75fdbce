#include "ui/accessibility/press_on_enter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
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
    // The button (or card) that the key came to, not one that it would propagate to.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // A repeat stops where it would press something once more: a button (or the one that the
    // focus moved on to, or the OK of the message box that the first press opened), a dialog's
    // default button (which presses itself on every Enter, with any modifier too), a menu's
    // highlighted entry (the first press on a menu title opened the menu). Elsewhere a held key
    // types or moves as held keys do.
    if (IsRepeat(*key)) {
      return button != nullptr || qobject_cast<QDialog*>(watched) != nullptr ||
             qobject_cast<QMenu*>(watched) != nullptr;
    }
    if (!enter || button == nullptr || button->window()->focusWidget() != button) return false;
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
