#include "game/counter.h"
#include "game/match_state.h"
#include "game/messages.h"

namespace dezuzo {

void StartWindow(Match& match) { match.state.vsComputer = false; }

void ClickCard(Match& match, CardIndex card) {
  MatchState& state = match.state;
  Increment(state.flippedTotal);
  // A count left at 3 by a computer reply that only gave the turn back opens a new turn at 1.
  if (state.flipsThisTurn >= 3) {
    state.flipsThisTurn = 1;
  } else {
    Increment(state.flipsThisTurn);
  }
  match.window.ShowTurnFlips(state.flipsThisTurn);
  match.window.FlipCard(card);
  // The card is counted and shown flipped before the third flip passes the turn.
  if (state.flipsThisTurn == 3) {
    PassTurn(match);
  }
}

void ClickLosingCard(Match& match) {
  match.window.ShowMessage(text::kYouLose);
  match.window.EndProgram();
}

void PassTurn(Match& match) {
  MatchState& state = match.state;
  if (state.vsComputer) {
    // The computer's reply toggles, announces and resets the count itself.
    if (state.computerFirst == 0) {
      ComputerTurnSecond(match);
    } else {
      ComputerTurnFirst(match);
    }
    return;
  }
  ToggleTurn(match);
  match.window.ShowMessage(match.window.GetTurnLabel() + text::kTurnSuffix);
  state.flipsThisTurn = 0;
  match.window.ShowTurnFlips(state.flipsThisTurn);
}

void HandBackToPlayer(Match& match) {
  match.window.ShowMessage(text::kYourTurn);
  match.state.flipsThisTurn = 0;
  match.window.ShowTurnFlips(match.state.flipsThisTurn);
  // In computer play this starts the same reply once more, nested; that call finds the turn on
  // the computer's side, toggles it to the player and returns.
  PassTurn(match);
}

void ToggleTurn(Match& match) {
  MatchState& state = match.state;
  if (state.secondToMove == 0) {
    match.window.SetTurnLabel(text::kSecondPlayer);
    state.secondToMove = 1;
  } else {
    match.window.SetTurnLabel(text::kFirstPlayer);
    state.secondToMove = 0;
  }
}

}  // namespace dezuzo
