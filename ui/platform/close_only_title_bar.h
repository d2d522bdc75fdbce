#ifndef DEZUZO_UI_PLATFORM_CLOSE_ONLY_TITLE_BAR_H
#define DEZUZO_UI_PLATFORM_CLOSE_ONLY_TITLE_BAR_H

#include <QMargins>
#include <QWidget>

class QAbstractButton;

namespace dezuzo {

// A title bar that a frameless window draws itself: the window's icon, its title and a close
// button, nothing else, in the colours, font and places of Qt's own Wayland title bars beside
// it. For the platforms whose decorations always offer minimise and maximise (Qt's own on
// Wayland). Dragging it does not move the window.
class CloseOnlyTitleBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 30;
  // What a window with this title bar keeps around its own contents, as Qt's decorations do:
  // the bar above, a border of the window's colour on the other sides.
  static constexpr QMargins kFrame{3, kHeight, 3, 3};

  // Lies across the top of the window, also once it is resized; the cross closes it.
  explicit CloseOnlyTitleBar(QWidget& window);

  // Whether windows on this platform need their own title bar to show only a close button.
  static bool Needed();

  QAbstractButton* closeButton() const { return closeButton_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QAbstractButton* closeButton_;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_PLATFORM_CLOSE_ONLY_TITLE_BAR_H
