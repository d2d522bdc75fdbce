/*
 * Flips a run of cards through virtual FlipCard; first above last flips none.
 */
#include "game/game_window.h"

namespace dezuzo {

void GameWindow::FlipCardRange(CardIndex first, CardIndex last) {
  for (int card = first; card <= last; ++card) {
    FlipCard(static_cast<CardIndex>(card));
  }
}

}  // namespace dezuzo
