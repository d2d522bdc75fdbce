#include "game/match_state.h"
#include "game/messages.h"

namespace dezuzo {

// The computer opened with cards 0 to 2 and plays the first side. Its later moves are a fixed
// script that never looks at the board and never ends the game.
void ComputerTurnFirst(Match& match) {
  MatchState& state = match.state;
  ToggleTurn(match);
  if (state.secondToMove == 1) {
    return;
  }
  if (state.computerStage == 0) {
    match.window.ShowMessage(text::kWhatShallIDo);
    match.window.FlipCardRange(3, 6);
    state.computerStage = 1;
  } else {
    match.window.ShowMessage(text::kITurnThese);
    match.window.FlipCardRange(8, 10);
  }
  HandBackToPlayer(match);
}

}  // namespace dezuzo
