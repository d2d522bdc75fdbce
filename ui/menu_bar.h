#ifndef DEZUZO_UI_MENU_BAR_H
#define DEZUZO_UI_MENU_BAR_H

#include <QMenuBar>

class QStyleOptionMenuItem;

namespace dezuzo {

// The window's menu bar as a keyboard user meets it. F10 opens the first menu, as on the
// desktops the program runs on (Alt alone selects the first title, as Qt does, and Down opens
// it). While the bar has the keyboard's focus its selected title is drawn highlighted, as the
// title of an open menu is: the style shows nothing for it otherwise, and a sighted player
// would not see where the focus is. A click elsewhere in the window gives the keyboard back to
// the control that had it, as Escape does.
class MenuBar : public QMenuBar {
 public:
  explicit MenuBar(QWidget* window);

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

 private:
  void OpenFirstMenu();
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_MENU_BAR_H
