#include "ui/menu_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyleOptionMenuItem>

#include <utility>

namespace dezuzo {

MenuBar::MenuBar(QWidget* window) : QMenuBar(window) {
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), window);
  menuKey->setObjectName(QStringLiteral("menuKey"));
  connect(menuKey, &QShortcut::activated, this, &MenuBar::OpenFirstMenu);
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
