/*
 * Gives a box one font to start with and, through an event filter that works once, another when
 * the first event that can carry text arrives.
 */
#include "ui/input_font.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include "ui/japanese_font.h"

namespace dezuzo {

namespace {

bool MayBringText(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
      return true;
    case QEvent::MouseButtonPress:
      return static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton;
    default:
      return false;
  }
}

class FirstInputWatch : public QObject {
 public:
  // The box is the parent, so a watch that never fires is deleted with it.
  FirstInputWatch(QWidget& box, qreal pointSize) : QObject(&box), pointSize_(pointSize) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!MayBringText(*event)) return false;
    auto* box = static_cast<QWidget*>(watched);
    box->removeEventFilter(this);
    // Before the box handles the event, so the text it brings is laid out in the new font.
    box->setFont(JapaneseInputFont(pointSize_));
    // Deletion waits for the event loop, as this method is still running on the object.
    deleteLater();
    return false;
  }

 private:
  qreal pointSize_;
};

}  // namespace

void UseInputFontFromFirstInput(QWidget& box, qreal pointSize) {
  box.setFont(JapaneseFont(pointSize));
  box.installEventFilter(new FirstInputWatch(box, pointSize));
}

}  // namespace dezuzo
