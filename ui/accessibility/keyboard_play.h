#ifndef DEZUZO_UI_ACCESSIBILITY_KEYBOARD_PLAY_H
#define DEZUZO_UI_ACCESSIBILITY_KEYBOARD_PLAY_H

#include <QObject>

#include <array>

#include "game/card.h"

class QWidget;

namespace dezuzo {

// The twelve cards in card-index order, the losing card last.
using CardRow = std::array<QWidget*, kCardCount>;

// Which card an arrow key moves to from card `from` when only the cards marked available may
// take the focus: Left and Right go to the previous and next available card in reading order,
// Up and Down to the nearest available card of the closest row above or below that holds one
// (the left one of two as near). -1 when there is none that way; any other key gives -1 too.
int CardTowards(const std::array<bool, kCardCount>& available, int from, int key);

// Playing the cards from the keyboard, off until turned on. Once on, the cards follow the pass
// button in the tab order and take the focus from the keyboard only, never from a click; the
// arrow keys move among the face-up cards and the losing card, and Space or Enter (see
// PressOnEnter) turns the focused one. Tab and Shift+Tab go round the same ring both ways, the
// losing card included. The focus never goes to the losing card by itself: only an arrow key, Tab
// or Shift+Tab moves it there. It turns itself on when a screen reader is on (see ScreenReader),
// at the start or later.
class KeyboardPlay : public QObject {
 public:
  // `passButton` is the control after which the cards come in the tab order.
  KeyboardPlay(QWidget* passButton, const CardRow& cards, QObject* parent);
  void Enable();

  // For the window's focusNextPrevChild: moves the focus where Qt's next control in the tab order
  // would be the wrong one, and says whether it did. Qt moves the focus on from a card that is
  // disabled while it has it (a turned card), which could reach the losing card; that move goes
  // to the next face-up ordinary card instead (see FocusAfter).
  bool MoveFocus(bool next);

  // After a message box: the focus does not come back to the losing card but goes to the first
  // face-up ordinary card (the one after it, wrapping), or to the pass button.
  void KeepFocusOffLosingCard();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<bool, kCardCount> Available() const;
  // The face-up ordinary card after card `from` in reading order, wrapping from the last card to
  // the first (so the focus stays among the cards while any is left), or the pass button when
  // none is left.
  QWidget* FocusAfter(int from) const;

  QWidget* passButton_;
  CardRow cards_;
  bool enabled_ = false;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_ACCESSIBILITY_KEYBOARD_PLAY_H
