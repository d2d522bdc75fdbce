#include "ui/press_on_enter.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

namespace dezuzo {

namespace {

class EnterPresses : public QObject {
 public:
  explicit EnterPresses(QAbstractButton& button) : QObject(&button), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &button_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!key->isAutoRepeat()) button_.click();
    return true;
  }

 private:
  QAbstractButton& button_;
};

}  // namespace

void PressOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterPresses(button)); }

}  // namespace dezuzo
