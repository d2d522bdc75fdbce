/*
 * Lets the keyboard reach and play the cards. Enabling puts this object's event filter on each
 * card; the filter turns Enter into a click and an arrow into a focus move, whose target
 * CardTowards picks from card indices alone. Which cards are enabled is read afresh at each arrow
 * key, so a card turned in between is skipped.
 */
#include "ui/keyboard_play.h"

#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>

#include "ui/picture_box.h"

namespace dezuzo {

namespace {

// Rounded up, so a last row that is not full still counts: 12 cards in 4 columns give (12 + 3) / 4
// = 3.
constexpr int kRows = (kCardCount + kGridColumns - 1) / kGridColumns;

int RowOf(int card) { return card / kGridColumns; }
int ColumnOf(int card) { return card % kGridColumns; }

}  // namespace

int CardTowards(const std::array<bool, kCardCount>& available, int from, int key) {
  if (from < 0 || from >= kCardCount) return -1;
  const auto isAvailable = [&](int card) { return available[static_cast<std::size_t>(card)]; };
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    const int step = key == Qt::Key_Left ? -1 : 1;
    // Runs on over the row ends: Left from card 4 reaches card 3.
    for (int card = from + step; card >= 0 && card < kCardCount; card += step) {
      if (isAvailable(card)) return card;
    }
    return -1;
  }
  if (key != Qt::Key_Up && key != Qt::Key_Down) return -1;
  const int step = key == Qt::Key_Up ? -1 : 1;
  for (int row = RowOf(from) + step; row >= 0 && row < kRows; row += step) {
    int nearest = -1;
    for (int card = row * kGridColumns; card < (row + 1) * kGridColumns; ++card) {
      if (card >= kCardCount || !isAvailable(card)) continue;
      const int distance = std::abs(ColumnOf(card) - ColumnOf(from));
      // Strictly nearer, so the left card keeps a tie: Up from 5 with only 0 and 2 available gives
      // 0.
      if (nearest < 0 || distance < std::abs(ColumnOf(nearest) - ColumnOf(from))) nearest = card;
    }
    if (nearest >= 0) return nearest;
  }
  return -1;
}

KeyboardPlay::KeyboardPlay(QWidget* passButton, const CardRow& cards, QObject* parent)
    : QObject(parent), passButton_(passButton), cards_(cards) {
  QAccessible::installActivationObserver(this);
  // The observer hears only of later changes, so a state already active is picked up here.
  if (QAccessible::isActive()) Enable();
}

KeyboardPlay::~KeyboardPlay() { QAccessible::removeActivationObserver(this); }

void KeyboardPlay::accessibilityActiveChanged(bool active) {
  // Deactivation is ignored: once on, keyboard play stays on.
  if (active) Enable();
}

void KeyboardPlay::Enable() {
  if (enabled_) return;
  enabled_ = true;
  QWidget* previous = passButton_;
  for (PictureBox* card : cards_) {
    // Tab and the arrow keys give a card the focus; a click leaves the focus where it was.
    card->setFocusPolicy(Qt::TabFocus);
    card->installEventFilter(this);
    QWidget::setTabOrder(previous, card);
    previous = card;
  }
}

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Keypad keys carry KeypadModifier and still count; with Shift, Ctrl or Alt the key goes on to
  // the card.
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  // The cast holds because Enable puts the filter on cards only.
  auto* card = static_cast<PictureBox*>(watched);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      card->click();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      std::array<bool, kCardCount> available{};
      int from = -1;
      for (std::size_t index = 0; index < cards_.size(); ++index) {
        available[index] = cards_[index]->isEnabled();
        if (cards_[index] == card) from = static_cast<int>(index);
      }
      const int next = CardTowards(available, from, key->key());
      if (next >= 0) cards_[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
      return true;  // the arrows never leave the cards
    }
    default:
      return false;
  }
}

}  // namespace dezuzo
