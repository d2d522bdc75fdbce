/*
 * Feeds SpreadOf samples in mixed order, with duplicates and of odd and even size, and expects the
 * exact minimum, median and maximum; an empty sample must throw.
 */
#include "bench/summary.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace dezuzo::bench {
namespace {

TEST(SpreadOf, GivesMinimumMedianAndMaximumOfAnyOrder) {
  struct Case {
    std::vector<double> sample;
    Spread spread;
  };
  const Case cases[] = {
      {{7.0}, {7.0, 7.0, 7.0}},
      {{3.0, 1.0, 2.0}, {1.0, 2.0, 3.0}},
      {{4.0, 1.0, 3.0, 2.0}, {1.0, 2.5, 4.0}},  // an even count: the mean of the middle two
      {{5.0, 5.0, 1.0, 9.0, 5.0}, {1.0, 5.0, 9.0}},
  };
  for (const Case& c : cases) {
    const Spread spread = SpreadOf(c.sample);
    // Exact equality works because these values, 2.5 included, have exact binary forms.
    EXPECT_EQ(spread.min, c.spread.min);
    EXPECT_EQ(spread.median, c.spread.median);
    EXPECT_EQ(spread.max, c.spread.max);
  }
  EXPECT_THROW(SpreadOf({}), std::invalid_argument);
}

}  // namespace
}  // namespace dezuzo::bench
