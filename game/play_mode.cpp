#include "game/match_state.h"
#include "game/messages.h"

namespace dezuzo {

// A choice changes the mode only: the board, the turn and the counters stay as they are.
void ChoosePlayMode(Match& match, std::int16_t index) {
  MatchState& state = match.state;
  switch (index) {
    case 0:
      match.window.ShowMessage(text::kYouBegin);
      state.vsComputer = true;
      state.computerFirst = 0;
      break;
    case 1:
      match.window.ShowMessage(text::kComputerBegins);
      // The computer's opening is not counted anywhere.
      match.window.FlipCardRange(0, 2);
      state.vsComputer = true;
      state.computerFirst = 1;
      match.window.ShowMessage(text::kYourTurnAfterOpening);
      PassTurn(match);
      break;
    case 2:
      state.vsComputer = false;
      break;
    default:
      break;
  }
}

}  // namespace dezuzo
