#ifndef DEZUZO_GAME_CARD_H
#define DEZUZO_GAME_CARD_H

#include <cstdint>

namespace dezuzo {

// Cards are numbered in reading order over the 4 x 3 grid; the computer's fixed moves name
// cards by these numbers, so the numbering is part of the rules.
using CardIndex = std::int16_t;  // 0..10 ordinary cards, 11 the losing card

inline constexpr CardIndex kFirstOrdinaryCard = 0;
inline constexpr CardIndex kLastOrdinaryCard = 10;
inline constexpr CardIndex kLosingCard = 11;
inline constexpr int kCardCount = 12;
inline constexpr int kGridColumns = 4;

constexpr bool IsOrdinaryCard(int card) {
  return card >= kFirstOrdinaryCard && card <= kLastOrdinaryCard;
}

}  // namespace dezuzo

#endif  // DEZUZO_GAME_CARD_H
