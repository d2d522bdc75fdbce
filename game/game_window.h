#ifndef DEZUZO_GAME_GAME_WINDOW_H
#define DEZUZO_GAME_GAME_WINDOW_H

#include <cstdint>
#include <string>

#include "game/card.h"

namespace dezuzo {

// Everything the rules may do to the screen. The card states live in the window alone: the
// rules never ask which cards are flipped.
class GameWindow {
 public:
  virtual ~GameWindow() = default;
  virtual void SetTurnLabel(const std::string& text) = 0;  // UTF-8
  virtual std::string GetTurnLabel() const = 0;
  virtual void ShowTurnFlips(std::int16_t flipsThisTurn) = 0;
  virtual void FlipCard(CardIndex card) = 0;
  virtual void ShowMessage(const std::string& text) = 0;  // UTF-8, modal
  // May throw instead of returning; the rules never catch it and never continue after it.
  [[noreturn]] virtual void EndProgram() = 0;
  void FlipCardRange(CardIndex first, CardIndex last);  // FlipCard, ascending, bounds read once
};

}  // namespace dezuzo

#endif  // DEZUZO_GAME_GAME_WINDOW_H
