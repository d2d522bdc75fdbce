/*
 * Draws floats in [0, 1) from an engine that can be reseeded from the clock.
 */
#include "game/clock_random_source.h"

#include <chrono>

namespace dezuzo {

float UnitFloatFromBits(std::uint32_t bits) {
  constexpr float kTwoToMinus24 = 1.0f / 16777216.0f;
  // For example, 0x80000000 shifts to 8388608, which scales to 0.5.
  return static_cast<float>(bits >> 8) * kTwoToMinus24;
}

void ClockRandomSource::ReseedFromClock() {
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // seed_seq works on 32-bit values, so the 64-bit tick count goes in as two halves.
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
  engine_.seed(seed);
}

float ClockRandomSource::Draw() { return UnitFloatFromBits(static_cast<std::uint32_t>(engine_())); }

}  // namespace dezuzo
