#ifndef DEZUZO_GAME_MATCH_STATE_H
#define DEZUZO_GAME_MATCH_STATE_H

#include <cstdint>

#include "game/card.h"
#include "game/game_window.h"
#include "game/random_source.h"

namespace dezuzo {

// The whole state of a game. Nothing ever resets it: a new game is a new run of the program.
struct MatchState {
  std::int16_t flipsThisTurn = 0;
  std::int16_t secondToMove = 0;  // 0: the first player ("先手") moves, 1: the second ("後手")
  bool vsComputer = false;
  std::int16_t computerStage = 0;  // shared by both computer strategies
  std::int16_t flippedTotal = 0;   // counts flips, not distinct cards, over the whole run
  std::int16_t randomTarget = 0;   // last card of the computer's latest random move
  std::int16_t computerFirst = 0;  // 0: ComputerTurnSecond answers a pass, else ComputerTurnFirst
};

struct Match {
  MatchState state;
  GameWindow& window;
  RandomSource& random;
};

void StartWindow(Match&);                // the window start, before it is first shown
void ClickCard(Match&, CardIndex card);  // a click on a face-up ordinary card
void ClickLosingCard(Match&);            // a click on the losing card
void PassTurn(Match&);
void HandBackToPlayer(Match&);
void ToggleTurn(Match&);
void ChoosePlayMode(Match&, std::int16_t index);
void ComputerTurnFirst(Match&);
void ComputerTurnSecond(Match&);

}  // namespace dezuzo

#endif  // DEZUZO_GAME_MATCH_STATE_H
