/*
 * Moves the keyboard focus among the cards, and does nothing until Enable() has run, either at
 * construction or on ScreenReader's switchedOn signal. Enable() chains the cards into the tab
 * order and filters their key presses. An arrow press then goes through eventFilter() to
 * CardTowards(), which may land on the losing card. MoveFocus() and KeepFocusOffLosingCard() use
 * FocusAfter() instead, which skips that card. Both paths work from a fresh Available() snapshot,
 * so the widgets' enabled state alone decides which cards count.
 */
#include "ui/accessibility/keyboard_play.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "ui/accessibility/screen_reader.h"

namespace dezuzo {

namespace {

// Rounded up, so a last row that is only partly filled still counts as a row.
constexpr int kRows = (kCardCount + kGridColumns - 1) / kGridColumns;

int RowOf(int card) { return card / kGridColumns; }
int ColumnOf(int card) { return card % kGridColumns; }

// The next ordinary card after `from` in reading order, wrapping, that is marked available; -1
// when there is none.
int OrdinaryCardAfter(const std::array<bool, kCardCount>& available, int from) {
  // Stops one short of a full circle, so `from` itself is never the answer. With twelve cards,
  // from 10 it passes over 11, the losing card, and goes on with 0.
  for (int distance = 1; distance < kCardCount; ++distance) {
    const int card = (from + distance) % kCardCount;
    if (card != kLosingCard && available[static_cast<std::size_t>(card)]) return card;
  }
  return -1;
}

}  // namespace

int CardTowards(const std::array<bool, kCardCount>& available, int from, int key) {
  // Also covers the index one past the last card, which a failed std::find yields.
  if (from < 0 || from >= kCardCount) return -1;
  const auto isAvailable = [&](int card) { return available[static_cast<std::size_t>(card)]; };
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    const int step = key == Qt::Key_Left ? -1 : 1;
    // Runs on across row ends but, unlike OrdinaryCardAfter(), does not wrap and does not skip the
    // losing card.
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
      // The last row may have fewer cards than columns, so the index is checked before the array
      // is read.
      if (card >= kCardCount || !isAvailable(card)) continue;
      const int distance = std::abs(ColumnOf(card) - ColumnOf(from));
      // Strictly less, so the left card wins a tie: from column 1, column 0 is found first and
      // column 2, also 1 away, does not replace it.
      if (nearest < 0 || distance < std::abs(ColumnOf(nearest) - ColumnOf(from))) nearest = card;
    }
    // A row without an available card falls through to the next one in the same direction.
    if (nearest >= 0) return nearest;
  }
  return -1;
}

KeyboardPlay::KeyboardPlay(QWidget* passButton, const CardRow& cards, QObject* parent)
    : QObject(parent), passButton_(passButton), cards_(cards) {
  ScreenReader& screenReader = ScreenReader::Instance();
  // Connected as well as asked below, since a screen reader may come on later. The signal can come
  // repeatedly, which Enable() absorbs.
  connect(&screenReader, &ScreenReader::switchedOn, this, &KeyboardPlay::Enable);
  if (screenReader.isOn()) Enable();
}

void KeyboardPlay::Enable() {
  if (enabled_) return;
  enabled_ = true;
  QWidget* previous = passButton_;
  for (QWidget* card : cards_) {
    // Tab and the arrow keys give a card the focus; a click leaves the focus where it was.
    card->setFocusPolicy(Qt::TabFocus);
    card->installEventFilter(this);
    // Each card is chained to the one before, starting at the pass button, so tab order follows
    // card index.
    QWidget::setTabOrder(previous, card);
    previous = card;
  }
}

std::array<bool, kCardCount> KeyboardPlay::Available() const {
  std::array<bool, kCardCount> available{};
  for (std::size_t index = 0; index < cards_.size(); ++index) {
    available[index] = cards_[index]->isEnabled();
  }
  return available;
}

QWidget* KeyboardPlay::FocusAfter(int from) const {
  const int card = OrdinaryCardAfter(Available(), from);
  return card >= 0 ? cards_[static_cast<std::size_t>(card)] : passButton_;
}

bool KeyboardPlay::MoveFocus(bool next) {
  if (!enabled_) return false;
  // The window's own focus widget: a message box may have the application's focus.
  QWidget* focused = passButton_->window()->focusWidget();
  const auto card = std::find(cards_.begin(), cards_.end(), focused);
  // While the focused card is still enabled, or the focus is on no card, Qt's own step is right.
  if (card == cards_.end() || (*card)->isEnabled()) return false;
  // `next` changes only the reason given: Shift+Tab from a turned card also goes forward to the
  // following card.
  FocusAfter(static_cast<int>(card - cards_.begin()))
      ->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void KeyboardPlay::KeepFocusOffLosingCard() {
  if (passButton_->window()->focusWidget() == cards_[kLosingCard]) {
    FocusAfter(kLosingCard)->setFocus(Qt::OtherFocusReason);
  }
}

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                     key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
  // Arrows on the keypad carry KeypadModifier and count as plain ones; with any other modifier the
  // key goes on to the card.
  if (!arrow || (key->modifiers() & ~Qt::KeypadModifier)) return false;
  const auto from = std::find(cards_.begin(), cards_.end(), watched) - cards_.begin();
  const int next = CardTowards(Available(), static_cast<int>(from), key->key());
  if (next >= 0) cards_[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
  return true;  // the arrows never leave the cards
}

}  // namespace dezuzo
