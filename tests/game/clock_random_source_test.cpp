/*
 * Tests the range of the clock-seeded draws at both ends, from raw bits and by sampling, because a
 * draw of 1 would make a move of four cards.
 */
#include "game/clock_random_source.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

namespace dezuzo {
namespace {

// Turns a draw into 1 to 3 cards, computed in double: 0.5 gives 2.5, floored to 2.
int MoveSize(float u) { return static_cast<int>(std::floor(static_cast<double>(u) * 3.0f + 1.0f)); }

TEST(UnitFloatFromBits, StaysBelowOneForTheLargestBits) {
  const float largest = UnitFloatFromBits(0xFFFFFFFFu);
  EXPECT_LT(largest, 1.0f);
  EXPECT_EQ(MoveSize(largest), 3) << "the largest draw must still make a move of three cards";
}

TEST(UnitFloatFromBits, StartsAtZero) { EXPECT_EQ(UnitFloatFromBits(0u), 0.0f); }

TEST(ClockRandomSource, DrawsStayInTheUnitIntervalAndReachEveryMoveSize) {
  ClockRandomSource source;
  int seen[4] = {};
  for (int i = 0; i < 3000; ++i) {
    if (i % 100 == 0) source.ReseedFromClock();
    const float u = source.Draw();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    // The two assertions above keep this index within 1 to 3.
    ++seen[MoveSize(u)];
  }
  EXPECT_EQ(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
}

}  // namespace
}  // namespace dezuzo
