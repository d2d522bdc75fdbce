#ifndef DEZUZO_UI_KEYBOARD_PLAY_H
#define DEZUZO_UI_KEYBOARD_PLAY_H

#include <QAccessible>
#include <QObject>

#include <array>

#include "game/card.h"

class QWidget;

namespace dezuzo {

class PictureBox;

// The twelve cards in card-index order, the losing card last.
using CardRow = std::array<PictureBox*, kCardCount>;

// Which card an arrow key moves to from card `from` when only the cards marked available may
// take the focus: Left and Right go to the previous and next available card in reading order,
// Up and Down to the nearest available card of the closest row above or below that holds one
// (the left one of two as near). -1 when there is none that way; any other key gives -1 too.
int CardTowards(const std::array<bool, kCardCount>& available, int from, int key);

// Playing the cards from the keyboard, off until turned on. Once on, the cards follow the pass
// button in the tab order and take the focus from the keyboard only, never from a click; the
// arrow keys move among the face-up cards and the losing card, and Space or Enter turns the
// focused one. It turns itself on when an assistive technology becomes active.
class KeyboardPlay : public QObject, public QAccessible::ActivationObserver {
 public:
  // `passButton` is the control after which the cards come in the tab order.
  KeyboardPlay(QWidget* passButton, const CardRow& cards, QObject* parent);
  ~KeyboardPlay() override;

  void Enable();
  bool enabled() const { return enabled_; }

  void accessibilityActiveChanged(bool active) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* passButton_;
  CardRow cards_;
  bool enabled_ = false;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_KEYBOARD_PLAY_H
