/*
 * Reduces a set of measurements to its smallest, middle and largest value.
 */
#include "summary.h"

#include <algorithm>
#include <stdexcept>

namespace dezuzo::bench {

Spread SpreadOf(std::vector<double> sample) {
  if (sample.empty()) throw std::invalid_argument("no measurement");
  std::sort(sample.begin(), sample.end());
  const std::size_t middle = sample.size() / 2;
  // For 4, 1, 3, 2 the sorted middle is index 2, giving (2 + 3) / 2 = 2.5.
  const double median =
      sample.size() % 2 == 1 ? sample[middle] : (sample[middle - 1] + sample[middle]) / 2;
  return Spread{sample.front(), median, sample.back()};
}

}  // namespace dezuzo::bench
