#include "ui/menu_bar.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QShortcut>
#include <QStyleOptionMenuItem>

#include <utility>

namespace dezuzo {

namespace {

// Qt's menu bar keeps the keyboard after Alt, F10 or an Escape out of one of its menus until a
// control that takes the focus is clicked; a click on a card or elsewhere in the window would
// leave its title marked and the count box without its caret. Such a click hands the keyboard
// back as Escape does. On the application, as the clicks reach the window's controls; not on
// the bar, which installs and removes itself there for Alt.
class ClickLeavesMenuBar : public QObject {
 public:
  explicit ClickLeavesMenuBar(QMenuBar& bar) : QObject(&bar), bar_(bar) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !bar_.hasFocus() || !watched->isWidgetType()) {
      return false;
    }
    const auto* clicked = static_cast<QWidget*>(watched);
    if (clicked->window() == bar_.window() && clicked != &bar_ && !bar_.isAncestorOf(clicked)) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&bar_, &escape);
    }
    return false;
  }

 private:
  QMenuBar& bar_;
};

}  // namespace

MenuBar::MenuBar(QWidget* window) : QMenuBar(window) {
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), window);
  menuKey->setObjectName(QStringLiteral("menuKey"));
  connect(menuKey, &QShortcut::activated, this, &MenuBar::OpenFirstMenu);
  new ClickLeavesMenuBar(*this);
}

void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenuBar::initStyleOption(option, action);
  if (hasFocus() && (option->state & QStyle::State_Selected)) {
    option->state |= QStyle::State_Sunken;
  }
}

void MenuBar::OpenFirstMenu() {
  // A tap of Alt and then Down, through the menu bar's own keyboard handling: opened any other
  // way, the menus are not in the menu bar's keyboard mode, and Right to the next menu moved a
  // screen reader's focus back to the window. The tap goes where a real one would.
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : this;
  const std::pair<QEvent::Type, Qt::KeyboardModifiers> tap[] = {
      {QEvent::ShortcutOverride, Qt::AltModifier},
      {QEvent::KeyPress, Qt::AltModifier},
      {QEvent::KeyRelease, Qt::NoModifier}};
  for (const auto& [type, modifiers] : tap) {
    QKeyEvent alt(type, Qt::Key_Alt, modifiers);
    QApplication::sendEvent(target, &alt);
  }
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(this, &down);
}

}  // namespace dezuzo
