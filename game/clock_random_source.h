#ifndef DEZUZO_GAME_CLOCK_RANDOM_SOURCE_H
#define DEZUZO_GAME_CLOCK_RANDOM_SOURCE_H

#include <cstdint>
#include <random>

#include "game/random_source.h"

namespace dezuzo {

// Maps 32 random bits onto [0, 1) using their top 24 bits, which a float holds exactly, so the
// largest value is 1 - 2^-24 and never rounds up to 1.
float UnitFloatFromBits(std::uint32_t bits);

// The computer's dice: a Mersenne Twister reseeded from the high-resolution clock on request.
class ClockRandomSource : public RandomSource {
 public:
  void ReseedFromClock() override;
  float Draw() override;

 private:
  std::mt19937 engine_;
};

}  // namespace dezuzo

#endif  // DEZUZO_GAME_CLOCK_RANDOM_SOURCE_H
